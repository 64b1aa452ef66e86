// The main window's side of keeping a game safe: the question before a changed puzzle is
// thrown away, and the offer at start-up to resume the game the last session left unsaved.

#include "app/game.h"
#include "app/game_keeper.h"
#include "app/main_window.h"
#include "shell/autosave_policy.h"
#include "shell/command_effects.h"
#include "shell/dialogs.h"
#include "shell/settings_store.h"

#include <QFileInfo>

bool MainWindow::MayRun(int menuItem)
{
    // The piece a command puts down first is a move of play too.
    keeper_->AfterPlay(game_.play);
    return PuzzleEffectOf(menuItem) != PuzzleEffect::Discards || MayDiscardPuzzle();
}

void MainWindow::Ran(int menuItem)
{
    if (PuzzleEffectOf(menuItem) == PuzzleEffect::Changes) keeper_->Changed();
}

bool MainWindow::MayDiscardPuzzle()
{
    if (!keeper_->changed()) return true;
    switch (ShowMessage(dialogs_, this, game_.shell.languageOffset, 72, 73, MessageButtons::SaveDiscardCancel,
                        MessageIcon::Question)) {
    case MessageAnswer::Save:
        // As its menu item runs it; a save cancelled or failed keeps the puzzle in play.
        RunAsButton([this] { SavePuzzleCommand(); });
        return !keeper_->changed();
    case MessageAnswer::Discard: return true;
    default: return false;
    }
}

void MainWindow::OfferResume()
{
    const ResumeRecord found = ReadResumeRecord(store_);
    const QString& autosave = keeper_->path();
    if (ShouldOfferResume(found, QFileInfo(autosave).isFile()) &&
        ShowMessage(dialogs_, this, game_.shell.languageOffset, 74, 75, MessageButtons::YesNo,
                    MessageIcon::Question) == MessageAnswer::Yes &&
        ReadPuzzleFile(autosave) == 0) {
        // The autosave is never the file the player saves to.
        game_.puzzle.fileName = found.ownFile.toStdString();
        keeper_->Resumed();
    }
    keeper_->Start(found);
}
