#include "app_fixture.h"

#include "app/tray_window.h"
#include "play/carry.h"
#include "play/render.h"
#include "shell/help.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// A made 3 x 2 jigsaw puzzle played with the real pointer and keys through the window system.
struct DragApp : AppFixture {
    DragApp()
    {
        StartWithPuzzle(240, 160, 3, 2);
        EXPECT_TRUE(game->puzzle.made);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    Puzzle& puzzle() const { return game->puzzle; }
    Piece& piece(int i) const { return puzzle().piece(i); }
    QWidget* board() const { return window->board().viewport(); }

    QPoint OnWindow(QWidget* client, QPoint p) const { return client->mapTo(window.get(), p); }
    void MoveTo(QWidget* client, QPoint p) { QTest::mouseMove(window->windowHandle(), OnWindow(client, p)); }
    void Press(QWidget* client, QPoint p)
    {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, OnWindow(client, p));
    }
    void Release(QWidget* client, QPoint p)
    {
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, OnWindow(client, p));
    }
    void ClickOn(QWidget* client, QPoint p)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, OnWindow(client, p));
    }
    // Presses at `from`, moves with the button held in two steps to `to`, and lets go there.
    void Drag(QWidget* fromClient, QPoint from, QWidget* toClient, QPoint to)
    {
        MoveTo(fromClient, from);
        Press(fromClient, from);
        const QPoint start = OnWindow(fromClient, from);
        const QPoint end = OnWindow(toClient, to);
        QTest::mouseMove(window->windowHandle(), (start + end) / 2);
        MoveTo(toClient, to);
        Release(toClient, to);
    }

    QPoint Centre(int i) const
    {
        const Rect core = piece(i).GetBounds({.atPosition = true, .withoutKnobs = true});
        return {(core.left + core.right) / 2, (core.top + core.bottom) / 2};
    }
    // Where the pointer goes for piece i's box to land with its top-left at `to`, when grabbed
    // by its centre.
    QPoint PointerFor(int i, QPoint to) const
    {
        return to + Centre(i) - QPoint(piece(i).x, piece(i).y);
    }
    // Lays piece i alone at `at` of the board, on top of the others, and shows the board so.
    void LayOnTop(int i, QPoint at)
    {
        piece(i).MoveTo(at.x(), at.y(), Redraw::No);
        BringToTop(puzzle(), i);
        RedrawArea(puzzle(), {0, 0, puzzle().board.visibleWidth, puzzle().board.visibleHeight}, puzzle().board,
                   Refresh::Now);
    }
    // Opens a tray whose client area is 220 wide and drags piece i from the board's top right
    // into it, its box's top-left to `to`; answers the tray's client area.
    QWidget* DragIntoNewTray(int i, QPoint to)
    {
        QTest::mouseClick(button(1008), Qt::LeftButton);
        QCoreApplication::processEvents();
        auto& tray = *static_cast<TrayFrame*>(window->board().subWindowList(QMdiArea::CreationOrder).back());
        tray.resize(tray.width() + 220 - tray.view().viewport()->width(), tray.height());
        QCoreApplication::processEvents();
        LayOnTop(i, {puzzle().board.visibleWidth - 150, 60});
        Drag(board(), Centre(i), tray.view().viewport(), PointerFor(i, to));
        return tray.view().viewport();
    }
};

TEST(Dragging, ReleasingAfterADragPutsDownAsASecondClickWould)
{
    const int drag = QApplication::startDragDistance();
    struct Case {
        const char* what;
        // Where piece 0's box is to end, from its home and from piece 1 at (150, 330).
        enum { Home, BesideNeighbour, Wiggle, BeyondTheWindow } target;
        int wiggle;  // for Wiggle: how far the pointer goes before it is let go
        bool stillCarried;
        bool set;
        bool joined;
    };
    const Case cases[] = {
        {"dragged to its home", Case::Home, 0, false, true, false},
        {"dragged beside its right neighbour", Case::BesideNeighbour, 0, false, false, true},
        {"pressed and let go in place", Case::Wiggle, 0, true, false, false},
        {"moved just the drag distance", Case::Wiggle, drag, true, false, false},
        {"moved one pixel beyond it", Case::Wiggle, drag + 1, false, false, false},
        // Put down there, the piece could never be reached again.
        {"let go beyond the window", Case::BeyondTheWindow, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragApp f;
        f.LayOnTop(1, {150, 330});
        f.LayOnTop(0, {300, 120});
        const Piece& p = f.piece(0);
        const QPoint grab = f.Centre(0);
        QPoint to;
        switch (c.target) {
        case Case::Home: to = f.PointerFor(0, {p.homeX + 2, p.homeY - 2}); break;
        case Case::BesideNeighbour:
            to = f.PointerFor(0, {150 + p.homeX - f.piece(1).homeX + 1, 330 + p.homeY - f.piece(1).homeY});
            break;
        case Case::Wiggle: to = grab + QPoint(c.wiggle, 0); break;
        case Case::BeyondTheWindow: to = QPoint(f.board()->width() + 40, grab.y()); break;
        }
        f.Drag(f.board(), grab, f.board(), to);
        EXPECT_EQ(f.game->play.carrying, c.stillCarried);
        EXPECT_EQ(p.set, c.set);
        EXPECT_EQ(p.grouped, c.joined);
        EXPECT_EQ(f.piece(1).grouped, c.joined);
        if (c.set) {
            EXPECT_EQ(QPoint(p.x, p.y), QPoint(p.homeX, p.homeY));
        }
        if (!c.stillCarried) {
            EXPECT_TRUE(f.puzzle().carry.imageDC.isNull());
            continue;
        }
        // A click it stayed: the piece follows the pointer and the next click puts it down.
        f.MoveTo(f.board(), QPoint(200, 200));
        EXPECT_EQ(QPoint(p.x, p.y), QPoint(200, 200) - grab + QPoint(300, 120));
        f.ClickOn(f.board(), QPoint(200, 200));
        EXPECT_FALSE(f.game->play.carrying);
        EXPECT_EQ(QPoint(p.x, p.y), QPoint(200, 200) - grab + QPoint(300, 120));
    }
}

TEST(Dragging, CarriesPiecesIntoATrayAndBackOut)
{
    DragApp f;
    QWidget* client = f.DragIntoNewTray(2, {20, 30});
    const Tray& tray = f.puzzle().trays.front();
    EXPECT_FALSE(f.game->play.carrying);
    EXPECT_EQ(f.piece(2).holder, &tray);
    EXPECT_EQ(QPoint(f.piece(2).x, f.piece(2).y), QPoint(20, 30));
    EXPECT_TRUE(tray.contents.Contains(2));

    const QPoint out(f.puzzle().board.visibleWidth - 200, 300);
    const QPoint grab = f.Centre(2);
    f.Drag(client, grab, f.board(), client->mapTo(f.board(), grab) + (out - client->mapTo(f.board(), QPoint(20, 30))));
    EXPECT_FALSE(f.game->play.carrying);
    EXPECT_EQ(f.piece(2).holder, &f.puzzle().board);
    EXPECT_EQ(QPoint(f.piece(2).x, f.piece(2).y), out);
    EXPECT_FALSE(tray.contents.Contains(2));
}

// What the records hold of every piece and tray, to compare before and after.
auto Records(const Puzzle& puzzle)
{
    std::vector<std::tuple<int, int, int, int, bool, bool>> pieces;
    for (const Piece& p : puzzle.pieces) pieces.emplace_back(p.x, p.y, p.holder->id, p.level, p.set, p.grouped);
    std::vector<std::vector<int>> trays;
    for (const Tray& t : puzzle.trays) trays.emplace_back(t.contents.begin(), t.contents.end());
    return std::tuple(pieces, puzzle.order, trays, puzzle.groupCount());
}

TEST(Escape, TakesACarryFromATrayBackAsIfItNeverMoved)
{
    DragApp f;
    QWidget* client = f.DragIntoNewTray(3, {30, 40});
    const Tray& tray = f.puzzle().trays.front();
    ASSERT_EQ(f.piece(3).holder, &tray);
    // Another piece goes on top, so the pick-up raises piece 3 and the take-back must lower it.
    f.LayOnTop(0, {f.puzzle().board.visibleWidth - 150, 60});
    QCoreApplication::processEvents();

    const auto records = Records(f.puzzle());
    const Surface boardSurface = f.game->shell.boardSurface;
    const Surface traySurface = tray.surfaceDC;
    // What the screen shows, not a fresh paint: the carried image floats only there.
    auto onScreen = [&] { return f.window->screen()->grabWindow(f.window->winId()).toImage(); };
    const QImage shown = onScreen();

    // Picked up in the tray and carried out over the board, over the frame.
    const QPoint grab = f.Centre(3);
    f.MoveTo(client, grab);
    f.ClickOn(client, grab);
    ASSERT_TRUE(f.game->play.carrying);
    const QPoint over(f.puzzle().originX + 40, f.puzzle().originY + 40);
    f.MoveTo(f.board(), (client->mapTo(f.board(), grab) + over) / 2);
    f.MoveTo(f.board(), over);
    ASSERT_NE(f.piece(3).x, 30);
    QTest::keyClick(f.window.get(), Qt::Key_Escape);

    EXPECT_FALSE(f.game->play.carrying);
    EXPECT_TRUE(f.puzzle().carry.imageDC.isNull());
    EXPECT_EQ(Records(f.puzzle()), records);
    EXPECT_EQ(f.game->shell.boardSurface, boardSurface);
    EXPECT_EQ(tray.surfaceDC, traySurface);
    EXPECT_EQ(onScreen(), shown);
    EXPECT_EQ(f.board()->cursor().shape(), Qt::BitmapCursor);
    // Without a carry Escape does nothing.
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    EXPECT_EQ(Records(f.puzzle()), records);
}

TEST(Keyboard, TheDesktopsKeysRunTheirCommands)
{
    DragApp f;
    const std::pair<int, QKeySequence::StandardKey> keys[] = {
        {cmd::kOpenImage, QKeySequence::Open},
        {cmd::kSavePuzzle, QKeySequence::Save},
        {cmd::kHelpTopics, QKeySequence::HelpContents},
        {cmd::kExit, QKeySequence::Quit},
    };
    // Each desktop has its own keys (some none for Quit); the items take whatever it has.
    for (const auto& [item, key] : keys) EXPECT_EQ(f.action(item)->shortcuts(), QKeySequence::keyBindings(key)) << item;
    EXPECT_FALSE(f.action(cmd::kHelpTopics)->shortcuts().isEmpty());
    // F1 opens the help, as Help Topics does.
    EXPECT_EQ(f.window->helpWindow(), nullptr);
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    EXPECT_NE(f.window->helpWindow(), nullptr);
}

}  // namespace
