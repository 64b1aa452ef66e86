#include "app_fixture.h"

#include "platform/sound_player.h"
#include "play/carry.h"
#include "play/render.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Pointer events through the window system at board coordinates, as a player's mouse makes them.
struct PlayApp : AppFixture {
    PlayApp()
    {
        StartWithPuzzle(240, 160, 3, 2);
        EXPECT_TRUE(game->puzzle.made);
    }

    QPoint OnWindow(Point p) const { return window->board().viewport()->mapTo(window.get(), QPoint(p.x, p.y)); }
    void MoveTo(Point p) { QTest::mouseMove(window->windowHandle(), OnWindow(p)); }
    void ClickOn(Point p) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, OnWindow(p)); }
    Piece& piece(int i) const { return game->puzzle.piece(i); }
    Point Centre(int i) const
    {
        const Rect body = piece(i).GetBounds({.atPosition = true, .withoutKnobs = true});
        return {(body.left + body.right) / 2, (body.top + body.bottom) / 2};
    }
    Qt::CursorShape Cursor() const { return window->board().viewport()->cursor().shape(); }
    // Lays piece i alone at `at`, on top of the others, and shows the board so.
    void LayOnTop(int i, Point at)
    {
        Puzzle& puzzle = game->puzzle;
        piece(i).MoveTo(at.x, at.y, Redraw::No);
        BringToTop(puzzle, i);
        RedrawArea(puzzle, {0, 0, puzzle.board.visibleWidth, puzzle.board.visibleHeight}, puzzle.board, Refresh::Now);
    }
};

TEST(PlayWithTheMouse, APuzzleIsAssembledToTheEnd)
{
    PlayApp f;
    f.MoveTo({5, 300});
    EXPECT_EQ(f.Cursor(), Qt::BitmapCursor);  // the hand over a made puzzle
    const Puzzle& puzzle = f.game->puzzle;
    for (int round = 0; round < puzzle.pieceCount; ++round) {
        // The topmost loose piece: its centre is surely its own.
        int top = -1;
        for (auto level = puzzle.order.rbegin(); level != puzzle.order.rend() && top < 0; ++level)
            if (!f.piece(*level).set) top = *level;
        ASSERT_GE(top, 0);
        const Piece& p = f.piece(top);
        const Point grab = f.Centre(top);
        f.MoveTo(grab);
        f.ClickOn(grab);
        ASSERT_TRUE(f.game->play.carrying);
        EXPECT_EQ(f.game->play.carriedPiece, top);
        EXPECT_EQ(f.Cursor(), Qt::CrossCursor);
        // Carried in two steps to 2 pixels off its home, and put down there.
        const Point home{grab.x + p.homeX - p.x + 2, grab.y + p.homeY - p.y - 2};
        f.MoveTo({(grab.x + home.x) / 2, (grab.y + home.y) / 2});
        f.MoveTo(home);
        f.ClickOn(home);
        EXPECT_FALSE(f.game->play.carrying);
        EXPECT_TRUE(p.set) << top;
        EXPECT_EQ(p.x, p.homeX);
        EXPECT_EQ(f.Cursor(), Qt::BitmapCursor);
    }
    for (const Piece& q : f.game->puzzle.pieces) EXPECT_TRUE(q.set);
    // The frame shows the picture whole: its centre pixel is the picture's.
    EXPECT_EQ(f.game->shell.boardSurface.pixel(puzzle.originX + 60, puzzle.originY + 40),
              f.game->picture.fullDC.pixel(60, 40));
}

TEST(PlayWithTheMouse, TheToolbarEdgeRefusesTheCarriedPiece)
{
    PlayApp f;
    // The pieces lie where chance put them: this one goes on top, in the open.
    f.LayOnTop(0, {300, 200});
    const Point grab = f.Centre(0);
    f.MoveTo(grab);
    f.ClickOn(grab);
    ASSERT_EQ(f.game->play.carriedPiece, 0);
    const int offsetY = grab.y - f.piece(0).y;
    const int toolbarBottom = f.window->toolbar().geometry().bottom() + 1;
    f.MoveTo({grab.x + 10, toolbarBottom + offsetY});
    EXPECT_EQ(f.Cursor(), Qt::ForbiddenCursor);
    EXPECT_EQ(f.window->toolbar().cursor().shape(), Qt::ForbiddenCursor);
    f.MoveTo({grab.x + 20, toolbarBottom + 1 + offsetY});
    EXPECT_EQ(f.Cursor(), Qt::CrossCursor);
    EXPECT_EQ(f.piece(0).y, toolbarBottom + 1);
}

TEST(PlayWithTheMouse, ACommandPutsTheCarriedPieceDownFirst)
{
    PlayApp f;
    const Point grab = f.Centre(2);
    f.MoveTo(grab);
    f.ClickOn(grab);
    ASSERT_TRUE(f.game->play.carrying);
    // Make again while carrying: the old piece is put down, then a new puzzle is cut.
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    EXPECT_FALSE(f.game->play.carrying);
    EXPECT_TRUE(f.game->puzzle.made);
    EXPECT_TRUE(f.game->puzzle.carry.imageDC.isNull());
    EXPECT_EQ(f.window->toolbar().cursor().shape(), Qt::ArrowCursor);
}

TEST(PlayWithTheMouse, SoundFollowsItsSwitch)
{
    PlayApp f;
    // Sound is on at every start; the menu names the action.
    EXPECT_EQ(f.action(cmd::kSound)->text(), QStringLiteral("Sound &Off"));
    QTest::mouseClick(f.button(1017), Qt::LeftButton);
    EXPECT_FALSE(f.game->shell.soundOn);
    EXPECT_EQ(f.action(cmd::kSound)->text(), QStringLiteral("Sound &On"));
    f.action(cmd::kSound)->trigger();
    EXPECT_TRUE(f.game->shell.soundOn);
    // The sounds are the program's own and load from its resources.
    EXPECT_EQ(f.window->sounds().effect(SoundPlayer::Sound::Click).source(), QUrl(QStringLiteral("qrc:/sounds/click.wav")));
    const Point grab = f.Centre(1);
    f.MoveTo(grab);
    f.ClickOn(grab);  // plays, or stays silent without an audio device: nothing fails
    EXPECT_TRUE(f.game->play.carrying);
}

TEST(PlayWithTheMouse, TwoQuickClicksPickAPieceUpAndPutItDown)
{
    PlayApp f;
    f.LayOnTop(0, {300, 200});
    const Point at = f.Centre(0);
    f.MoveTo(at);
    // Within the double-click interval: the window system makes the second press a double click.
    QTest::mouseDClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, f.OnWindow(at));
    EXPECT_FALSE(f.game->play.carrying);
    EXPECT_EQ(f.piece(0).x, 300);
    EXPECT_EQ(f.piece(0).y, 200);
    EXPECT_EQ(f.Cursor(), Qt::BitmapCursor);
}

}  // namespace
