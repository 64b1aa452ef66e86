#include "shell/file_dialogs.h"

#include "shell/dialogs.h"
#include "shell/file_extensions.h"
#include "shell/file_naming.h"
#include "shell/strings.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <vector>

namespace {

// One entry of a dialog's filter list; the texts are the same in both languages.
struct FilterPair {
    QString description;
    QString patterns;  // separated by ';'
};

// The one filter of a kind of the program's own files.
FilterPair FilterOf(const char* name, QLatin1String extension)
{
    const QString pattern = QLatin1Char('*') + extension;
    return {QString::fromLatin1(name) + QStringLiteral(" (") + pattern + QLatin1Char(')'), pattern};
}

// The names of the pictures Qt's readers on this machine decode beyond the three of the first
// filters (PNG, WebP and TIFF among them when the image-format plugins are installed),
// separated by ';'. JPEG files also go by ".jpe", a name the readers do not list.
QString OtherPicturePatterns()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString name = QString::fromLatin1(format).toLower();
        const QString pattern = QStringLiteral("*.") + name;
        if (name == u"bmp" || name == u"jpg" || name == u"gif" || patterns.contains(pattern)) continue;
        patterns.append(pattern);
        if (name == u"jpeg") patterns.append(QStringLiteral("*.jpe"));
    }
    return patterns.join(u';');
}

std::vector<FilterPair> FiltersOf(FileKind kind, int languageOffset)
{
    switch (kind) {
    case FileKind::Pictures: {
        // The first four read as they always have; "All supported files" takes in the others too.
        const QString others = OtherPicturePatterns();
        const QString first = QStringLiteral("*.bmp;*.jpg;*.gif");
        std::vector<FilterPair> filters = {
            {QStringLiteral("All supported files (*.bmp, *.jpg, *.gif)"), others.isEmpty() ? first : first + u';' + others},
            {QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("*.bmp")},
            {QStringLiteral("JPEG (*.jpg)"), QStringLiteral("*.jpg")},
            {QStringLiteral("GIF (*.gif)"), QStringLiteral("*.gif")},
        };
        if (!others.isEmpty()) filters.push_back({LoadText(60, languageOffset), others});
        return filters;
    }
    case FileKind::Collections: return {FilterOf("Puzzle collection", kCollectionExtension)};
    case FileKind::Puzzles: return {FilterOf("Puzzle files", kPuzzleExtension)};
    }
    return {};
}

// The suffix a save dialog adds to a name typed without one: the extension without its dot.
QString DefaultSuffixOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Pictures: return QStringLiteral("bmp");
    case FileKind::Collections: return QString(kCollectionExtension).mid(1);
    case FileKind::Puzzles: return QString(kPuzzleExtension).mid(1);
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
QStringList QtNameFilters(FileKind kind, int languageOffset)
{
    QStringList filters;
    for (const FilterPair& pair : FiltersOf(kind, languageOffset)) {
        filters.append(pair.description + QStringLiteral(" (") + QString(pair.patterns).replace(u';', u' ') + u')');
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
    request.nameFilters = QtNameFilters(kind, languageOffset);
    request.hideFilterDetails = true;
    request.folder = folder;
    request.defaultSuffix = DefaultSuffixOf(kind);

    const QString path = host.RunFileDialog(request);
    if (path.isEmpty()) return {};
    // A link counts as what is there even when it leads nowhere: the save replaces it.
    const QFileInfo chosen(path);
    if (request.save && (chosen.exists() || chosen.isSymLink()) &&
        ShowMessage(host, owner, languageOffset, 57, 5, MessageButtons::YesNoCancel, MessageIcon::Question) !=
            MessageAnswer::Yes) {
        return {};
    }
    folder = SplitPath(path).folder;
    return path;
}
