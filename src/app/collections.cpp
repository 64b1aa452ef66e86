// The main window's collection commands: new, open, save, close, adding, removing and
// updating pictures, stepping through them, and the default collection.

#include "app/board_view.h"
#include "app/game.h"
#include "app/main_window.h"
#include "collection/collection.h"
#include "model/dimensions.h"
#include "shell/command_table.h"
#include "shell/dialogs.h"
#include "shell/dimensions_dialog.h"
#include "shell/file_dialogs.h"
#include "shell/recent_files.h"
#include "shell/settings_store.h"
#include "shell/toolbar.h"

bool MainWindow::ShowCurrentEntry()
{
    ShellState& shell = game_.shell;
    CollectionEntry* entry = game_.collection.current();
    if (entry == nullptr) {
        if (game_.puzzle.made) game_.puzzle.Clear();
        FillRect(shell.boardSurface, Rect::fromSize(0, shell.boardTop, shell.previewMaxWidth, shell.previewMaxHeight),
                 kWhite);
        board_->viewport()->update();
        return true;
    }
    // The picture comes first: one that cannot be found leaves the puzzle in play and the
    // picture held as they were. One found elsewhere is the entry's from now on, and the next
    // save of the collection names it.
    const std::optional<QString> found = LoadPictureNamedBy(entry->picturePath, {game_.collection.fileName()});
    if (!found) return false;
    entry->picturePath = *found;
    if (game_.puzzle.made) game_.puzzle.Clear();
    PuzzleSettings& settings = game_.settings;
    settings.adjustToImage = entry->adjustToImage;
    settings.width = entry->adjustToImage ? game_.picture.pixelWidth : entry->width;
    settings.height = entry->adjustToImage ? game_.picture.pixelHeight : entry->height;
    settings.columns = entry->columns;
    settings.rows = entry->rows;
    settings.style = entry->style;
    board_->viewport()->update();
    return true;
}

void MainWindow::StepThroughCollection(CollectionStep step)
{
    Collection& collection = game_.collection;
    const bool moved = step == CollectionStep::Next ? collection.Next() : collection.Previous();
    // An entry whose picture cannot be found is not stepped onto.
    if (moved && !ShowCurrentEntry()) {
        if (step == CollectionStep::Next)
            static_cast<void>(collection.Previous());
        else
            static_cast<void>(collection.Next());
    }
}

bool MainWindow::OpenCollectionFile(const QString& path)
{
    ShellState& shell = game_.shell;
    // The file is read and checked before the puzzle in play is touched: one that fails
    // leaves the puzzle and the board as they were.
    switch (game_.collection.Load(path)) {
    case CollectionLoadResult::WrongVersion: ShowMessage(dialogs_, this, shell.languageOffset, 56, 5); return false;
    case CollectionLoadResult::CannotBeRead:
        ShowMessage(dialogs_, this, shell.languageOffset, 13, 5, MessageButtons::Ok, MessageIcon::None, path);
        return false;
    case CollectionLoadResult::Loaded: break;
    }
    ShowCurrentEntry();
    shell.collectionOpen = true;
    return true;
}

void MainWindow::ResetCollection(CollectionState after)
{
    ShellState& shell = game_.shell;
    game_.collection.Clear();
    if (game_.puzzle.made)
        game_.puzzle.Clear();
    else
        FillRect(shell.boardSurface, shell.boardSurface.rect(), kWhite);
    game_.picture.Blank();
    board_->viewport()->update();
    shell.collectionOpen = after == CollectionState::Open;
    UpdateCommandStates();
}

void MainWindow::OpenCollectionCommand()
{
    ShellState& shell = game_.shell;
    const QString path =
        ChooseFile(dialogs_, toolbar_, FileKind::Collections, FileAction::Open, shell.folders, shell.languageOffset);
    if (!path.isEmpty()) OpenCollection(path);
}

void MainWindow::SaveCollectionCommand()
{
    ShellState& shell = game_.shell;
    Collection& collection = game_.collection;
    if (collection.fileName().isEmpty()) {
        const QString path =
            ChooseFile(dialogs_, toolbar_, FileKind::Collections, FileAction::Save, shell.folders, shell.languageOffset);
        if (!path.isEmpty()) {
            collection.setFileName(path);
            AddRecentFile(RecentKind::Collections, path);
        }
    }
    if (collection.fileName().isEmpty()) return;
    if (!collection.Save()) ShowMessage(dialogs_, this, shell.languageOffset, 10, 5);
}

void MainWindow::SaveCollectionAsCommand()
{
    ShellState& shell = game_.shell;
    const QString path =
        ChooseFile(dialogs_, this, FileKind::Collections, FileAction::Save, shell.folders, shell.languageOffset);
    if (path.isEmpty()) return;
    game_.collection.setFileName(path);
    AddRecentFile(RecentKind::Collections, path);
    // Then saved as the Save Collection button saves.
    RunAsButton([this] { SaveCollectionCommand(); });
}

void MainWindow::AddImageCommand()
{
    ShellState& shell = game_.shell;
    const QString path = ChooseFile(dialogs_, this, FileKind::Pictures, FileAction::Open, shell.folders, shell.languageOffset);
    if (path.isEmpty()) return;
    // The size is asked of the picture being added, so it is loaded first; one that cannot
    // be read is reported and not added.
    if (const LoadResult result = LoadPictureQuietly(path); result != LoadResult::Loaded) {
        ReportUnreadablePicture(result, path);
        return;
    }
    game_.settings.style = shell.pieceStyle;
    RunDimensions(DimensionsMode::Size);
    RunDimensions(DimensionsMode::Pieces);
    game_.collection.AddEntry(path, game_.settings);
    ShowCurrentEntry();
}

void MainWindow::UpdateImageCommand()
{
    CollectionEntry* entry = game_.collection.current();
    if (entry == nullptr) return;
    const PuzzleSettings& settings = game_.settings;
    entry->width = settings.width;
    entry->height = settings.height;
    entry->columns = settings.columns;
    entry->rows = settings.rows;
    entry->style = settings.style;
    entry->adjustToImage = settings.adjustToImage;
}

void MainWindow::SetAsDefaultCommand()
{
    const QString& path = game_.collection.fileName();
    // A collection without a file would store no default at all, silently: the player is told
    // to save it first, and the default stays as it was.
    if (path.isEmpty()) {
        ShowMessage(dialogs_, this, game_.shell.languageOffset, 70, 71);
        return;
    }
    SetDefaultCollection(path);
}

void MainWindow::SetDefaultCollection(const QString& path)
{
    game_.shell.defaultCollectionPath = path;
    store_.WriteText(SettingsKey::Options, QString(kDefaultCollectionValue), path);
}
