/*
 * Carries a run from its parsed arguments to a shown window with the requested file open.
 * LaunchMainWindow() sets the data folder, makes and shows the window, lets the pending events run
 * and then hands the file to OpenStartFile(), which chooses the window's command by the file's
 * extension. StoredLanguageOffset() serves the texts needed before there is a window, and
 * SavePuzzleInPlay() writes the puzzle of a run that ends without its event loop.
 */
#include "app/launch.h"

#include "app/game.h"
#include "app/main_window.h"
#include "model/puzzle_file.h"
#include "platform/replace_file.h"
#include "shell/file_extensions.h"
#include "shell/settings_store.h"
#include "shell/strings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

RecentKind KindOfFileToOpen(const QString& path)
{
    if (path.endsWith(kPuzzleExtension, Qt::CaseInsensitive)) return RecentKind::Puzzles;
    if (path.endsWith(kCollectionExtension, Qt::CaseInsensitive)) return RecentKind::Collections;
    return RecentKind::Pictures;
}

void OpenStartFile(MainWindow& window, const QString& path)
{
    // The recent lists keep whole paths, whatever folder the next run starts in.
    const QString whole = QFileInfo(path).absoluteFilePath();
    switch (KindOfFileToOpen(path)) {
    case RecentKind::Pictures: window.OpenPicture(whole); return;
    case RecentKind::Puzzles: window.OpenSavedPuzzle(whole); return;
    case RecentKind::Collections: window.OpenCollection(whole); return;
    }
}

int StoredLanguageOffset(const SettingsStore& store)
{
    QString language;
    store.ReadRawText(SettingsKey::Options, QString(kTextLanguageValue), language);
    // A stored number other than 1 gives English.
    return ParseDecimal(language) == 1 ? kSpanishOffset : kEnglishOffset;
}

std::unique_ptr<MainWindow> LaunchMainWindow(Game& game, DialogHost& dialogs, SettingsStore& store,
                                             const StartRequest& request)
{
    // AppDataLocation is built from the organization and application names, so both must be set
    // before this call. The folder is set ahead of the window because the window's constructor
    // already runs its start-up on this state.
    if (request.fromMenu)
        game.shell.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    auto window = std::make_unique<MainWindow>(game, dialogs, store);
    window->showMaximized();
    // The board takes its size as the window is shown; the file is laid out on it.
    QCoreApplication::processEvents();
    if (!request.file.isEmpty()) OpenStartFile(*window, request.file);
    return window;
}

bool SavePuzzleInPlay(const Puzzle& puzzle, const QString& path)
{
    // Without a made puzzle nothing is serialized and a file already at `path` is left alone.
    return puzzle.made && ReplaceFile(path, SerializePuzzle(puzzle));
}
