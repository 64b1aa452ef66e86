#include "shell/file_dialogs.h"

#include "shell/dialogs.h"
#include "shell/file_naming.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <span>

namespace {

// One entry of a dialog's filter list; the texts are the same in both languages.
struct FilterPair {
    const char* description;
    const char* patterns;  // separated by ';'
};

constexpr std::array kPictureFilters{
    FilterPair{"All supported files (*.bmp, *.jpg, *.gif)", "*.bmp;*.jpg;*.gif"},
    FilterPair{"Bitmap (*.bmp)", "*.bmp"},
    FilterPair{"JPEG (*.jpg)", "*.jpg"},
    FilterPair{"GIF (*.gif)", "*.gif"},
};
constexpr std::array kCollectionFilters{FilterPair{"Puzzle collection (*.fpc)", "*.fpc"}};
constexpr std::array kPuzzleFilters{FilterPair{"Puzzle files (*.fpp)", "*.fpp"}};

std::span<const FilterPair> FiltersOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Pictures: return kPictureFilters;
    case FileKind::Collections: return kCollectionFilters;
    case FileKind::Puzzles: return kPuzzleFilters;
    }
    return {};
}

QString DefaultSuffixOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Pictures: return QStringLiteral("bmp");
    case FileKind::Collections: return QStringLiteral("fpc");
    case FileKind::Puzzles: return QStringLiteral("fpp");
    }
    return {};
}

QString& FolderOf(FileFolders& folders, FileKind kind)
{
    switch (kind) {
    case FileKind::Pictures: return folders.pictures;
    case FileKind::Collections: return folders.collections;
    case FileKind::Puzzles: break;
    }
    return folders.puzzles;
}

// Qt reads a filter's patterns from its last parenthesis, split at spaces, so the descriptions
// (whose parentheses hold "*.bmp, *.jpg" with commas) get the real patterns appended, and the
// dialog is told to hide that appended part: the player sees the description exactly.
QStringList QtNameFilters(FileKind kind)
{
    QStringList filters;
    for (const FilterPair& pair : FiltersOf(kind)) {
        filters.append(QString::fromLatin1(pair.description) + QStringLiteral(" (") +
                       QString::fromLatin1(pair.patterns).replace(u';', u' ') + u')');
    }
    return filters;
}

}  // namespace

QString ChooseFile(DialogHost& host, QWidget* owner, FileKind kind, FileAction action, FileFolders& folders,
                   int languageOffset)
{
    QString& folder = FolderOf(folders, kind);
    FileDialogRequest request;
    request.owner = owner;
    request.save = action == FileAction::Save;
    request.nameFilters = QtNameFilters(kind);
    request.hideFilterDetails = true;
    request.folder = folder;
    request.defaultSuffix = DefaultSuffixOf(kind);

    const QString path = host.RunFileDialog(request);
    if (path.isEmpty()) return {};
    if (request.save && QFileInfo::exists(path) &&
        ShowMessage(host, owner, languageOffset, 57, 5, MessageButtons::YesNoCancel, MessageIcon::Question) !=
            MessageAnswer::Yes) {
        return {};
    }
    folder = SplitPath(path).folder;
    return path;
}
