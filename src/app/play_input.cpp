// The main window's ways of playing beyond click and click: dragging, taking a carry back with
// Escape, gathering the edge pieces into a tray, the guide picture and the piece style kept
// in the settings.

#include "app/board_view.h"
#include "app/game.h"
#include "app/game_keeper.h"
#include "app/main_window.h"
#include "app/progress_watch.h"
#include "app/tray_window.h"
#include "model/tray_contents.h"
#include "play/board_commands.h"
#include "play/carry.h"
#include "play/edge_pieces.h"
#include "shell/command_table.h"
#include "shell/settings_store.h"

#include <QAction>
#include <QMdiSubWindow>

void MainWindow::PlayStep(const std::function<void(PlayContext&)>& step)
{
    PlayContext play = Context();
    const bool wasCarrying = game_.play.carrying;
    step(play);
    progress_->PlayChanged();
    keeper_->AfterPlay(game_.play);
    // A put-down may take the last loose edge piece off the board.
    if (wasCarrying && !game_.play.carrying) UpdateCommandStates();
}

void MainWindow::PressIn(Holder& holder, QPoint at)
{
    PlayStep([&](PlayContext& play) { PressAt(play, holder, at.x(), at.y()); });
}

Holder* MainWindow::HolderUnder(QPoint global, QPoint& local)
{
    const QList<QMdiSubWindow*> trays = board_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = trays.rbegin(); it != trays.rend(); ++it) {
        auto* frame = qobject_cast<TrayFrame*>(*it);
        if (frame == nullptr || !frame->isVisible()) continue;
        const QWidget* client = frame->view().viewport();
        local = client->mapFromGlobal(global);
        if (client->rect().contains(local)) {
            if (FindTrayByWindow(game_.puzzle, &frame->view(), CursorMove::Yes) == 0) return nullptr;
            return game_.puzzle.currentTray;
        }
        // A tray's caption or border holds no pieces.
        if (frame->rect().contains(frame->mapFromGlobal(global))) return nullptr;
    }
    local = board_->viewport()->mapFromGlobal(global);
    // Beyond the window a piece put down could never be reached again.
    return board_->viewport()->rect().contains(local) ? &game_.puzzle.board : nullptr;
}

void MainWindow::ReleasedAt(QPoint global)
{
    QPoint local;
    Holder* holder = game_.play.dragging ? HolderUnder(global, local) : nullptr;
    PlayStep([&](PlayContext& play) { ReleaseAt(play, holder, local.x(), local.y()); });
}

void MainWindow::CreatePlayKeys()
{
    // Escape is no menu item: it only takes back a carry, and does nothing otherwise.
    auto* cancel = new QAction(this);
    cancel->setObjectName(QStringLiteral("cancelCarry"));
    cancel->setShortcut(Qt::Key_Escape);
    addAction(cancel);
    connect(cancel, &QAction::triggered, this, [this] { PlayStep([](PlayContext& play) { CancelCarry(play); }); });
}

void MainWindow::GatherEdgePiecesCommand()
{
    Puzzle& puzzle = game_.puzzle;
    const std::vector<int> edges = LooseEdgePiecesOnBoard(puzzle);
    if (!puzzle.made || edges.empty()) return;
    if (Tray* tray = AddTray()) GatherIntoTray(puzzle, *tray, edges);
    progress_->PlayChanged();
}

void MainWindow::ToggleGuidePicture()
{
    ShellState& shell = game_.shell;
    shell.guideShown = !shell.guideShown;
    menus_->SetChecked(cmd::kGuidePicture, shell.guideShown);
    store_.WriteNumber(SettingsKey::Options, QString(kGuidePictureValue), shell.guideShown ? 1 : 0);
    game_.puzzle.guideShown = shell.guideShown;
    if (game_.puzzle.made) RefreshPattern(game_.puzzle, PatternToggle::Keep);
}

void MainWindow::RememberPieceStyle(PieceStyle style)
{
    game_.shell.pieceStyle = style;
    store_.WriteNumber(SettingsKey::Options, QString(kPieceStyleValue), static_cast<int>(style));
}

void MainWindow::ReadPlayOptions()
{
    ShellState& shell = game_.shell;
    const int style = store_.ReadNumber(SettingsKey::Options, QString(kPieceStyleValue), QString(kPieceStyleDefault));
    // Anything but the rectangles' number is the classic pieces, the program's first choice.
    shell.pieceStyle = style == static_cast<int>(PieceStyle::Rectangles) ? PieceStyle::Rectangles : PieceStyle::Jigsaw;
    shell.guideShown =
        store_.ReadNumber(SettingsKey::Options, QString(kGuidePictureValue), QString(kGuidePictureDefault)) != 0;
    menus_->SetChecked(cmd::kGuidePicture, shell.guideShown);
}
