#include "app_fixture.h"

#include "app/progress_watch.h"
#include "app/status_line.h"
#include "app/tray_window.h"
#include "model/grouping.h"
#include "model/tray_contents.h"
#include "play/board_commands.h"
#include "play/carry.h"
#include "play/render.h"
#include "shell/strings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <array>

#include <gtest/gtest.h>

namespace {

// A made 3 x 2 jigsaw puzzle, played with pointer events through the window system.
struct TrayApp : AppFixture {
    TrayApp()
    {
        StartWithPuzzle(240, 160, 3, 2);
        EXPECT_TRUE(game->puzzle.made);
    }

    Puzzle& puzzle() const { return game->puzzle; }
    Piece& piece(int i) const { return puzzle().piece(i); }
    QWidget* boardClient() const { return window->board().viewport(); }

    TrayFrame& AddTray()
    {
        QTest::mouseClick(button(1008), Qt::LeftButton);
        QCoreApplication::processEvents();  // the new window lays itself out
        return *static_cast<TrayFrame*>(window->board().subWindowList(QMdiArea::CreationOrder).back());
    }
    Tray& record(int id) const
    {
        for (Tray& t : puzzle().trays)
            if (t.id == id) return t;
        ADD_FAILURE() << "no tray " << id;
        return puzzle().trays.front();
    }

    // Pointer actions at a point of `client` (the board's or a tray's client area).
    QPoint OnWindow(QWidget* client, QPoint p) const { return client->mapTo(window.get(), p); }
    void MoveTo(QWidget* client, QPoint p) { QTest::mouseMove(window->windowHandle(), OnWindow(client, p)); }
    void ClickOn(QWidget* client, QPoint p)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, OnWindow(client, p));
    }
    QPoint Centre(int i) const
    {
        const Rect core = piece(i).GetBounds({.atPosition = true, .withoutKnobs = true});
        return {(core.left + core.right) / 2, (core.top + core.bottom) / 2};
    }

    // Carries piece i from the board into `tray` so that its box's top-left lies at `to`
    // (tray coordinates), and puts it down there.
    void DropInTray(int i, TrayFrame& tray, QPoint to)
    {
        // The piece is first laid alone and on top at the board's top right, clear of the tray.
        piece(i).MoveTo(puzzle().board.visibleWidth - 150, 40, Redraw::No);
        BringToTop(puzzle(), i);
        RedrawArea(puzzle(), {0, 0, puzzle().board.visibleWidth, puzzle().board.visibleHeight}, puzzle().board, Refresh::Now);
        const QPoint grab = Centre(i);
        const QPoint offset(grab.x() - piece(i).x, grab.y() - piece(i).y);
        MoveTo(boardClient(), grab);
        ClickOn(boardClient(), grab);
        QWidget* client = tray.view().viewport();
        MoveTo(client, (to + offset) / 2 + QPoint(5, 5));
        MoveTo(client, to + offset);
        ClickOn(client, to + offset);

    }

    // Joins pieces 0 and 1 as they lie at home, then carries the group from the board into
    // `tray` so that its right edge lies at `right` (tray coordinates), grabbing it by 0.
    const PieceGroup& CarryGroupIntoTray(TrayFrame& tray, int right)
    {
        Puzzle& p = puzzle();
        piece(0).MoveTo(p.board.visibleWidth - 300, 40, Redraw::No);
        piece(1).MoveTo(piece(0).x + piece(1).homeX - piece(0).homeX, piece(0).y + piece(1).homeY - piece(0).homeY,
                        Redraw::No);
        AddToGroup(p, p.CreateGroup(0, nullptr), std::array{0, 1});
        BringToTop(p, 0);
        BringToTop(p, 1);
        RedrawArea(p, {0, 0, p.board.visibleWidth, p.board.visibleHeight}, p.board, Refresh::Now);
        const PieceGroup& group = p.groups.front();
        const QPoint grab = Centre(0);
        const QPoint offset(grab.x() - group.x, grab.y() - group.y);
        MoveTo(boardClient(), grab);
        ClickOn(boardClient(), grab);
        const QPoint drop = QPoint(right - group.width, 120) + offset;
        EXPECT_LT(drop.x(), tray.view().viewport()->width()) << "the pointer must stay over the tray";
        MoveTo(tray.view().viewport(), drop);
        ClickOn(tray.view().viewport(), drop);
        return group;
    }

    // Drags with the left button held, through the window system, from `from` to `to`
    // (points of the main window): the pointer comes to `from`, presses, moves in two steps
    // and lets go.
    void Drag(QPoint from, QPoint to)
    {
        QWindow* w = window->windowHandle();
        QTest::mouseMove(w, from);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(w, (from + to) / 2);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Points of a tray's frame in main-window coordinates: on its caption, clear of the
    // caption's icon and buttons, and on its sizing border at the bottom-right corner.
    QPoint Caption(const TrayFrame& tray) const { return tray.mapTo(window.get(), QPoint(tray.width() / 3, 8)); }
    QPoint Corner(const TrayFrame& tray) const
    {
        return tray.mapTo(window.get(), QPoint(tray.width() - 2, tray.height() - 2));
    }

    // Sizes a tray so that its client area is w x h.
    void SizeClient(TrayFrame& tray, int w, int h)
    {
        const QSize client = tray.view().viewport()->size();
        tray.resize(tray.width() + w - client.width(), tray.height() + h - client.height());
        QCoreApplication::processEvents();
    }
};

TEST(Trays, NewTraysAreNumberedTitledAndStackedBelowThePreview)
{
    TrayApp f;
    TrayFrame& one = f.AddTray();
    TrayFrame& two = f.AddTray();
    TrayFrame& three = f.AddTray();
    EXPECT_EQ(one.windowTitle(), QStringLiteral("Tray  1"));
    EXPECT_EQ(two.windowTitle(), QStringLiteral("Tray  2"));
    EXPECT_EQ(three.windowTitle(), QStringLiteral("Tray  3"));
    const Puzzle& p = f.puzzle();
    for (TrayFrame* t : {&one, &two, &three}) {
        EXPECT_EQ(t->geometry(), QRect(p.previewX, p.previewY + p.previewHeight, p.previewWidth,
                                       p.board.visibleHeight - p.previewY - p.previewHeight));
        // The caption shows the tray's button icon, one drawing shared by every tray.
        EXPECT_FALSE(t->windowIcon().pixmap(16, 16).isNull());
        EXPECT_EQ(t->windowIcon().cacheKey(), one.windowIcon().cacheKey());
        EXPECT_NE(t->windowIcon().cacheKey(), f.window->windowIcon().cacheKey());
    }
    const auto stack = f.window->board().subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(stack.back(), &three);
    EXPECT_EQ(f.puzzle().trayCount(), 3);

    // Closing the empty tray 3 does not give its id back.
    EXPECT_TRUE(three.close());
    TrayFrame& four = f.AddTray();
    EXPECT_EQ(four.windowTitle(), QStringLiteral("Tray  4"));
    EXPECT_EQ(f.puzzle().lastTrayId, 4);
    EXPECT_EQ(f.puzzle().trayCount(), 3);
}

TEST(Trays, SpanishTitle)
{
    EXPECT_EQ(TrayTitle(1, kSpanishOffset), QStringLiteral("Bandeja 1"));
    EXPECT_EQ(TrayTitle(12, kEnglishOffset), QStringLiteral("Tray  12"));
}

TEST(Trays, APieceCarriedIntoATrayKeepsItsPlaceAndLeavesNoTrace)
{
    TrayApp f;
    TrayFrame& tray = f.AddTray();
    f.SizeClient(tray, 200, tray.view().viewport()->height());
    f.DropInTray(4, tray, QPoint(20, 30));
    const Piece& p = f.piece(4);
    const Tray& record = f.record(1);
    EXPECT_EQ(p.holder, &record);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 30);
    EXPECT_TRUE(record.contents.Contains(4));
    EXPECT_FALSE(p.set);
    // Neither surface keeps a trace: both equal a fresh rebuild.
    const Surface board = f.game->shell.boardSurface;
    const Surface traySurface = record.surfaceDC;
    RedrawArea(f.puzzle(), {0, 0, f.puzzle().board.visibleWidth, f.puzzle().board.visibleHeight}, f.puzzle().board, Refresh::Later);
    EXPECT_EQ(f.game->shell.boardSurface, board);
    RedrawArea(f.puzzle(), {0, 0, record.visibleWidth, record.visibleHeight}, f.record(1), Refresh::Later);
    EXPECT_EQ(f.record(1).surfaceDC, traySurface);

    // A tray holding a piece does not close: not by its button, its menu, nor a double click.
    EXPECT_FALSE(tray.close());
    for (QAction* a : tray.systemMenu()->actions())
        if (a->text().contains(QStringLiteral("Close"))) a->trigger();
    QTest::mouseDClick(&tray, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(f.puzzle().trayCount(), 1);
    EXPECT_TRUE(tray.isVisible());
}

TEST(Trays, ContentGrowsForPiecesPutDownAcrossItsEdges)
{
    TrayApp f;
    TrayFrame& tray = f.AddTray();
    f.SizeClient(tray, 200, tray.view().viewport()->height());
    const int w = f.piece(1).width;
    f.DropInTray(1, tray, QPoint(200 + 30 - w, 40));
    const Tray& t = f.record(1);
    EXPECT_EQ(t.contentWidth, 230);
    EXPECT_TRUE(t.hScrollShown);
    QScrollBar* bar = tray.view().horizontalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    // Range 0..230 with the visible width as its page.
    EXPECT_EQ(bar->pageStep(), t.visibleWidth);
    EXPECT_EQ(bar->maximum() + bar->pageStep(), 230);

    // Past the left edge: the content gains a strip there and the scroll position counts it.
    f.DropInTray(2, tray, QPoint(-20, 60));
    EXPECT_EQ(t.contentLeft, -20);
    EXPECT_EQ(t.scrollX, 20);
    EXPECT_EQ(t.appliedScrollX, 20);
    EXPECT_EQ(f.piece(2).x, -20);
}

TEST(Trays, ScrollingMovesEverythingInTheTrayAndGrowingGivesItBack)
{
    TrayApp f;
    TrayFrame& tray = f.AddTray();
    f.SizeClient(tray, 200, tray.view().viewport()->height());
    f.DropInTray(3, tray, QPoint(10, 20));
    // A group of 0 and 1 carried in so that it reaches 50 pixels past the tray's right edge.
    const PieceGroup& group = f.CarryGroupIntoTray(tray, 250);
    const Tray& t = f.record(1);
    ASSERT_EQ(group.holder, &t);
    ASSERT_EQ(t.contentWidth, 250);

    const int x3 = f.piece(3).x;
    const int x0 = f.piece(0).x;
    const int groupX = group.x;
    QScrollBar* bar = tray.view().horizontalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(50);
    bar->setSliderDown(false);
    EXPECT_EQ(t.scrollX, 50);
    EXPECT_EQ(t.contentLeft, -50);
    EXPECT_EQ(t.contentWidth, 250);
    EXPECT_EQ(f.piece(3).x, x3 - 50);
    EXPECT_EQ(f.piece(0).x, x0 - 50);
    EXPECT_EQ(group.x, groupX - 50);
    EXPECT_EQ(bar->value(), 50);

    // Made wide enough to hold it all, the tray drops its scroll and everything comes back.
    f.SizeClient(tray, 300, tray.view().viewport()->height());
    EXPECT_FALSE(t.hScrollShown);
    EXPECT_EQ(t.scrollX, 0);
    EXPECT_EQ(t.contentLeft, 0);
    EXPECT_EQ(f.piece(3).x, x3);
    EXPECT_EQ(group.x, groupX);
}

TEST(Trays, ATrayStaysPutWhileAPieceIsCarried)
{
    TrayApp f;
    TrayFrame& tray = f.AddTray();
    tray.setGeometry(200, 200, 300, 300);
    QCoreApplication::processEvents();
    // The pointer moves the tray by its caption and sizes it by its border.
    f.Drag(f.Caption(tray), f.Caption(tray) + QPoint(60, 40));
    EXPECT_EQ(tray.geometry(), QRect(260, 240, 300, 300));
    f.Drag(f.Corner(tray), f.Corner(tray) + QPoint(40, 30));
    const QRect before = tray.geometry();
    EXPECT_EQ(before, QRect(260, 240, 340, 330));

    // The pieces lie where chance put them: this one is laid alone on top, clear of the tray.
    f.piece(3).MoveTo(f.puzzle().board.visibleWidth - 150, 40, Redraw::No);
    BringToTop(f.puzzle(), 3);
    RedrawArea(f.puzzle(), {0, 0, f.puzzle().board.visibleWidth, f.puzzle().board.visibleHeight}, f.puzzle().board, Refresh::Now);
    const QPoint grab = f.Centre(3);
    f.MoveTo(f.boardClient(), grab);
    f.ClickOn(f.boardClient(), grab);
    ASSERT_TRUE(f.game->play.carrying);
    // Dragging its caption or its border, double-clicking its caption, closing it: nothing
    // happens. (The frame still remembers the caption it last had under the pointer, so a
    // double-click that got through would maximise it even though moves are refused.)
    f.Drag(f.Caption(tray), f.Caption(tray) + QPoint(60, 40));
    f.Drag(f.Corner(tray), f.Corner(tray) + QPoint(40, 30));
    QTest::mouseDClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, f.Caption(tray));
    EXPECT_EQ(tray.geometry(), before);
    EXPECT_FALSE(tray.isMaximized());
    EXPECT_FALSE(tray.close());
    EXPECT_EQ(f.puzzle().trayCount(), 1);
    // Put down, the tray can be dragged again, though never above the toolbar.
    f.MoveTo(f.boardClient(), grab);
    f.ClickOn(f.boardClient(), grab);
    ASSERT_FALSE(f.game->play.carrying);
    f.Drag(f.Caption(tray), f.Caption(tray) - QPoint(40, before.y() + 30));
    EXPECT_EQ(tray.y(), f.window->toolbar().geometry().bottom() + 1);
    EXPECT_EQ(tray.x(), before.x() - 40);
}

TEST(Trays, ClearingThePuzzleClosesEveryTray)
{
    TrayApp f;
    f.AddTray();
    f.AddTray();
    f.dialogs.answers.push_back(MessageAnswer::Discard);  // the trays were a change
    QTest::mouseClick(f.button(1003), Qt::LeftButton);  // a new Make
    EXPECT_EQ(f.puzzle().trayCount(), 0);
    EXPECT_EQ(f.puzzle().lastTrayId, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.window->board().subWindowList().isEmpty());
    EXPECT_EQ(f.AddTray().windowTitle(), QStringLiteral("Tray  1"));
}

TEST(Trays, MaximisedBelowTheToolbarAndMinimisedKeepingItsPlace)
{
    TrayApp f;
    TrayFrame& tray = f.AddTray();
    tray.move(30, 200);
    QCoreApplication::processEvents();
    const Tray& t = f.record(1);
    EXPECT_EQ(t.left, 30);
    EXPECT_EQ(t.top, 200);
    EXPECT_EQ(t.placement.showCmd, 1);
    EXPECT_EQ(t.placement.length, 44);
    tray.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.placement.showCmd, 2);
    EXPECT_EQ(t.left, 30);
    EXPECT_EQ(t.top, 200);
    tray.showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.placement.showCmd, 3);
    EXPECT_EQ(tray.y(), f.window->toolbar().geometry().bottom() + 1);
    EXPECT_EQ(t.placement.normalLeft, 30);
}

TEST(BoardCommands, PatternLabelsFollowAndMakeShowsItAtOnce)
{
    TrayApp f;
    const Puzzle& p = f.puzzle();
    const Surface& background = f.game->shell.backgroundSurface;
    const Surface plain = background;
    QTest::mouseClick(f.button(1018), Qt::LeftButton);
    EXPECT_TRUE(p.patternShown);
    EXPECT_EQ(f.action(cmd::kPattern)->text(), QStringLiteral("Hide &Pattern"));
    EXPECT_NE(background, plain);
    // A new Make while it is shown draws the new cut's pattern at once: the frame as the
    // plain background has it, with the pattern drawn over it.
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    EXPECT_TRUE(p.patternShown);
    Surface expected = plain;
    Puzzle& puzzle = f.game->puzzle;
    Surface* shown = puzzle.backgroundDC;
    puzzle.backgroundDC = &expected;
    DrawFrameBackground(puzzle);
    puzzle.backgroundDC = shown;
    EXPECT_NE(expected, plain);
    EXPECT_EQ(f.game->shell.backgroundSurface, expected);
    f.action(cmd::kPattern)->trigger();
    EXPECT_FALSE(p.patternShown);
    EXPECT_EQ(f.action(cmd::kPattern)->text(), QStringLiteral("Show &Pattern"));
    EXPECT_EQ(f.game->shell.backgroundSurface, plain);
}

TEST(BoardCommands, TheFrameScrollsWithItsBars)
{
    AppFixture f;
    f.Start();
    const int wide = f.game->shell.frameViewWidth + 60;
    f.AnswerDimensions(wide, 100, 6, 2);
    f.OpenPicture(f.MakePicture(300, 100));
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    QScrollBar& bar = f.window->horizontalFrameBar();
    ASSERT_TRUE(bar.isVisible());
    const int page = f.game->puzzle.frameVisibleWidth;
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f.game->puzzle.board.scrollX, 1);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(f.game->puzzle.board.scrollX, wide - page);
    EXPECT_EQ(bar.value(), wide - page);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);  // at the end: nothing
    EXPECT_EQ(f.game->puzzle.board.scrollX, wide - page);
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(f.game->puzzle.board.scrollX, wide - 2 * page > 0 ? wide - 2 * page : 0);
    bar.triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(f.game->puzzle.board.scrollX, 0);
    EXPECT_EQ(bar.value(), 0);
}

TEST(Trays, GrowingWhileScrolledPastTheNewEndGivesUpTheExtraScroll)
{
    TrayApp f;
    TrayFrame& tray = f.AddTray();
    f.SizeClient(tray, 150, tray.view().viewport()->height());
    const PieceGroup& group = f.CarryGroupIntoTray(tray, 250);  // content 250 wide
    const Tray& t = f.record(1);
    ASSERT_EQ(t.contentWidth, 250);
    QScrollBar* bar = tray.view().horizontalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    bar->setSliderDown(false);
    const int scrolled = t.scrollX;
    ASSERT_EQ(scrolled, 250 - t.visibleWidth);
    const int groupX = group.x;
    // Wider, but still not wide enough: the scroll can only be 250 - 200 now.
    f.SizeClient(tray, 200, tray.view().viewport()->height());
    EXPECT_TRUE(t.hScrollShown);
    EXPECT_EQ(t.scrollX, 250 - t.visibleWidth);
    EXPECT_EQ(t.appliedScrollX, t.scrollX);
    EXPECT_EQ(t.contentLeft, -t.scrollX);
    EXPECT_EQ(group.x, groupX + (scrolled - t.scrollX));
    EXPECT_EQ(bar->value(), t.scrollX);
}

TEST(Trays, TwoQuickClicksInATrayPickAPieceUpAndPutItDown)
{
    TrayApp f;
    TrayFrame& tray = f.AddTray();
    f.SizeClient(tray, 200, tray.view().viewport()->height());
    f.DropInTray(4, tray, QPoint(20, 30));
    ASSERT_FALSE(f.piece(4).holder->isBoard());
    QWidget* client = tray.view().viewport();
    const QPoint at = f.Centre(4);
    f.MoveTo(client, at);
    QTest::mouseDClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, f.OnWindow(client, at));
    EXPECT_FALSE(f.game->play.carrying);
    EXPECT_FALSE(f.piece(4).holder->isBoard());
    EXPECT_EQ(QPoint(f.piece(4).x, f.piece(4).y), QPoint(20, 30));
}

// A puzzle wider and taller than the frame, so both of the frame's bars show.
struct ScrolledApp : AppFixture {
    ScrolledApp()
    {
        Start();
        const ShellState& shell = game->shell;
        AnswerDimensions(shell.frameViewWidth + 60, shell.frameViewHeight + 40, 6, 4);
        OpenPicture(MakePicture(300, 200));
        QTest::mouseClick(button(1003), Qt::LeftButton);
        EXPECT_TRUE(game->puzzle.made);
    }

    void Wheel(QWidget& over, int notches)
    {
        const QPointF at(over.width() / 2.0, over.height() / 2.0);
        QWheelEvent wheel(at, over.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&over, &wheel);
    }
    void Key(QWidget& on, Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&on, &press);
    }
    // The board's composite equals a fresh rebuild of it.
    void ExpectBoardAsRedrawn()
    {
        const Surface shown = game->shell.boardSurface;
        Puzzle& p = game->puzzle;
        RedrawArea(p, {0, 0, p.board.visibleWidth, p.board.visibleHeight}, p.board, Refresh::Later);
        EXPECT_EQ(shown, game->shell.boardSurface);
    }
};

TEST(ScrollBars, TheWheelAndTheKeysScrollTheViewWithTheBar)
{
    ScrolledApp f;
    const Holder& board = f.game->puzzle.board;
    QScrollBar& vertical = f.window->verticalFrameBar();
    QScrollBar& horizontal = f.window->horizontalFrameBar();
    f.Wheel(vertical, 2);
    EXPECT_GT(vertical.value(), 0);
    EXPECT_EQ(board.scrollY, vertical.value());
    f.Key(horizontal, Qt::Key_PageDown);
    f.Key(horizontal, Qt::Key_Left);
    EXPECT_GT(horizontal.value(), 0);
    EXPECT_EQ(board.scrollX, horizontal.value());
    f.ExpectBoardAsRedrawn();
    // The next arrow goes on from where the wheel left bar and view, together.
    const int before = vertical.value();
    vertical.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(board.scrollY, before + 1);
    EXPECT_EQ(vertical.value(), before + 1);

    // In a tray the wheel over its pieces scrolls the tray.
    QTest::mouseClick(f.button(1008), Qt::LeftButton);
    QCoreApplication::processEvents();
    TrayFrame& tray = *static_cast<TrayFrame*>(f.window->board().subWindowList().back());
    Tray& record = f.game->puzzle.trays.front();
    Resize(record, record.contentWidth, record.visibleHeight + 200, VisibleSize::Keep);
    QScrollBar& trayBar = *tray.view().verticalScrollBar();
    ASSERT_TRUE(record.vScrollShown);
    f.Wheel(*tray.view().viewport(), 1);
    EXPECT_GT(trayBar.value(), 0);
    EXPECT_EQ(record.scrollY, trayBar.value());
}

TEST(ScrollBars, ScrollingWhileAPieceIsCarriedLeavesNoCopyOfIt)
{
    ScrolledApp f;
    Puzzle& p = f.game->puzzle;
    QWidget* client = f.window->board().viewport();
    // A loose piece laid on the open board, picked up, carried while the frame scrolls.
    Piece& piece = p.piece(5);
    piece.MoveTo(40, p.scatterTop + 40, Redraw::No);
    BringToTop(p, 5);
    RedrawArea(p, {0, 0, p.board.visibleWidth, p.board.visibleHeight}, p.board, Refresh::Now);
    const Rect core = piece.GetBounds({.atPosition = true, .withoutKnobs = true});
    QPoint at((core.left + core.right) / 2, (core.top + core.bottom) / 2);
    QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, client->mapTo(f.window.get(), at));
    ASSERT_TRUE(f.game->play.carrying);
    for (int step = 0; step < 3; ++step) {
        f.window->horizontalFrameBar().triggerAction(QAbstractSlider::SliderPageStepAdd);
        f.Wheel(f.window->verticalFrameBar(), 1);
        at += QPoint(9, 4);
        QTest::mouseMove(f.window->windowHandle(), client->mapTo(f.window.get(), at));
    }
    QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, client->mapTo(f.window.get(), at));
    ASSERT_FALSE(f.game->play.carrying);
    f.ExpectBoardAsRedrawn();
}


// The status line follows what the mouse does: pieces joined, carried into a tray, set.
TEST(StatusLine, CountsFollowSetsJoinsAndTrayMoves)
{
    TrayApp f;
    auto counts = [&] { return f.window->progress().statusLine().texts().mid(0, 3); };
    EXPECT_EQ(counts(), (QStringList{"Pieces set: 0 of 6", "Groups: 0", "In trays: 0"}));
    TrayFrame& tray = f.AddTray();
    f.SizeClient(tray, 220, 200);
    f.DropInTray(4, tray, QPoint(20, 30));
    EXPECT_EQ(counts(), (QStringList{"Pieces set: 0 of 6", "Groups: 0", "In trays: 1"}));

    // Piece 1 carried beside piece 0, as they lie at home: they join.
    Puzzle& p = f.puzzle();
    f.piece(0).MoveTo(p.board.visibleWidth - 300, 40, Redraw::No);
    f.piece(1).MoveTo(p.board.visibleWidth - 150, 160, Redraw::No);
    BringToTop(p, 0);
    BringToTop(p, 1);
    RedrawArea(p, {0, 0, p.board.visibleWidth, p.board.visibleHeight}, p.board, Refresh::Now);
    const QPoint grab = f.Centre(1);
    const QPoint beside(f.piece(0).x + f.piece(1).homeX - f.piece(0).homeX + 1,
                        f.piece(0).y + f.piece(1).homeY - f.piece(0).homeY);
    const QPoint drop = beside + grab - QPoint(f.piece(1).x, f.piece(1).y);
    f.MoveTo(f.boardClient(), grab);
    f.ClickOn(f.boardClient(), grab);
    f.MoveTo(f.boardClient(), drop);
    f.ClickOn(f.boardClient(), drop);
    ASSERT_TRUE(f.piece(1).grouped);
    EXPECT_EQ(counts(), (QStringList{"Pieces set: 0 of 6", "Groups: 1", "In trays: 1"}));

    // Piece 2 carried home is set. It is laid below its home first: where it was scattered the
    // tray may cover it.
    f.piece(2).MoveTo(f.piece(2).homeX, f.piece(2).homeY + 110, Redraw::No);
    const QPoint from = f.Centre(2);
    const QPoint home = from + QPoint(f.piece(2).homeX - f.piece(2).x, f.piece(2).homeY - f.piece(2).y);
    BringToTop(p, 2);
    RedrawArea(p, {0, 0, p.board.visibleWidth, p.board.visibleHeight}, p.board, Refresh::Now);
    f.MoveTo(f.boardClient(), from);
    f.ClickOn(f.boardClient(), from);
    f.MoveTo(f.boardClient(), (from + home) / 2);
    f.MoveTo(f.boardClient(), home);
    f.ClickOn(f.boardClient(), home);
    ASSERT_TRUE(f.piece(2).set);
    EXPECT_EQ(counts(), (QStringList{"Pieces set: 1 of 6", "Groups: 1", "In trays: 1"}));

    // The piece in the tray comes back to the board.
    QWidget* client = tray.view().viewport();
    const QPoint inTray = f.Centre(4);
    f.MoveTo(client, inTray);
    f.ClickOn(client, inTray);
    const QPoint onBoard(60, f.puzzle().board.visibleHeight - 60);
    f.MoveTo(f.boardClient(), onBoard + QPoint(4, 4));
    f.MoveTo(f.boardClient(), onBoard);
    f.ClickOn(f.boardClient(), onBoard);
    ASSERT_EQ(f.piece(4).holder, &p.board);
    EXPECT_EQ(counts(), (QStringList{"Pieces set: 1 of 6", "Groups: 1", "In trays: 0"}));
}

}  // namespace
