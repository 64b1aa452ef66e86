#include "app_fixture.h"

#include "app/progress_watch.h"
#include "app/status_line.h"
#include "platform/sound_player.h"
#include "play/carry.h"
#include "play/render.h"
#include "support/qt_wait.h"

#include <QStatusBar>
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
    // Picks up the topmost loose piece (its centre is surely its own), carries it in two steps
    // to 2 pixels off its home and puts it down there; answers the piece.
    int SetTopmostLoosePiece()
    {
        const Puzzle& puzzle = game->puzzle;
        int top = -1;
        for (auto level = puzzle.order.rbegin(); level != puzzle.order.rend() && top < 0; ++level)
            if (!piece(*level).set) top = *level;
        if (top < 0) return top;
        const Piece& p = piece(top);
        const Point grab = Centre(top);
        MoveTo(grab);
        ClickOn(grab);
        EXPECT_TRUE(game->play.carrying);
        const Point home{grab.x + p.homeX - p.x + 2, grab.y + p.homeY - p.y - 2};
        MoveTo({(grab.x + home.x) / 2, (grab.y + home.y) / 2});
        MoveTo(home);
        ClickOn(home);
        return top;
    }
    void Activate()
    {
        window->activateWindow();
        EXPECT_TRUE(WaitFor([&] { return window->isActiveWindow(); })) << "the window never became active";
    }
    ProgressWatch& progress() const { return window->progress(); }
    QString TimeShown() const { return progress().statusLine().texts().back(); }
};

TEST(PlayWithTheMouse, APuzzleIsAssembledToTheEnd)
{
    PlayApp f;
    f.MoveTo({5, 300});
    EXPECT_EQ(f.Cursor(), Qt::BitmapCursor);  // the hand over a made puzzle
    const Puzzle& puzzle = f.game->puzzle;
    for (int round = 0; round < puzzle.pieceCount; ++round) {
        const int top = f.SetTopmostLoosePiece();
        ASSERT_GE(top, 0);
        const Piece& p = f.piece(top);
        EXPECT_EQ(f.game->play.carriedPiece, top);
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

// Every pixel inside the frame's outline shows the picture, as the puzzle put together shows it.
bool FrameShowsThePicture(const PlayApp& f)
{
    const Puzzle& puzzle = f.game->puzzle;
    const Rect frame = GetFrameView(puzzle, FrameView::Unscrolled).inflated(-1);
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x)
            if (f.game->shell.boardSurface.pixel(x, y) != f.game->picture.fullDC.pixel(x - puzzle.originX, y - puzzle.originY))
                return false;
    return true;
}

TEST(FinishingAPuzzle, TheLastPieceSetIsToldOnceWithItsPiecesAndTime)
{
    PlayApp f;
    f.Activate();
    const int pieces = f.game->puzzle.pieceCount;
    for (int round = 0; round < pieces; ++round) {
        f.clock.now += std::chrono::seconds{10};
        ASSERT_GE(f.SetTopmostLoosePiece(), 0);
        EXPECT_EQ(f.dialogs.messages.size(), round == pieces - 1 ? 1u : 0u) << "after piece " << round + 1;
    }
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].caption, QStringLiteral("Puzzle finished"));
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Congratulations! picture is finished: 6 pieces in 1:00."));
    // The time stops with the last piece.
    f.clock.now += std::chrono::seconds{100};
    EXPECT_EQ(f.progress().SecondsPlayed(), 60);
    EXPECT_EQ(f.progress().statusLine().texts(),
              (QStringList{"Pieces set: 6 of 6", "Groups: 0", "In trays: 0", "Time played: 1:00"}));
    // The finished puzzle stays; clicks on it and further commands tell nothing more.
    const Rect frame = GetFrameView(f.game->puzzle, FrameView::Unscrolled);
    f.ClickOn({frame.left + 20, frame.top + 20});
    QTest::mouseClick(f.button(1007), Qt::LeftButton);  // Shuffle Pieces
    EXPECT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_TRUE(f.game->puzzle.made);

    // A light sweeps over the picture and leaves it as it was.
    QVariantAnimation& sweep = f.progress().sweep();
    EXPECT_EQ(sweep.state(), QAbstractAnimation::Running);
    sweep.setCurrentTime(sweep.duration() / 2);
    const QPoint middle(frame.left + frame.width() / 2, frame.top + frame.height() / 3);
    const Pixel lit = f.game->shell.boardSurface.pixel(middle.x(), middle.y());
    const Pixel shown = f.game->picture.fullDC.pixel(middle.x() - frame.left, middle.y() - frame.top);
    EXPECT_NE(lit, shown);
    for (int shift : {0, 8, 16}) EXPECT_GE((lit >> shift) & 0xFFu, (shown >> shift) & 0xFFu) << "darker, not lighter";
    EXPECT_FALSE(FrameShowsThePicture(f));
    sweep.setCurrentTime(sweep.duration());
    EXPECT_EQ(sweep.state(), QAbstractAnimation::Stopped);
    EXPECT_TRUE(FrameShowsThePicture(f));
}

TEST(FinishingAPuzzle, MakeDuringTheLightStartsTheNextPuzzleCleanly)
{
    PlayApp f;
    f.Activate();
    while (f.SetTopmostLoosePiece() >= 0) {
    }
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    QVariantAnimation& sweep = f.progress().sweep();
    sweep.setCurrentTime(sweep.duration() / 3);
    // Input goes on while the light sweeps: Make, past the question for the changed puzzle,
    // cuts the next puzzle at once.
    f.dialogs.answers.push_back(MessageAnswer::Discard);
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    ASSERT_EQ(f.dialogs.messages.size(), 2u);
    EXPECT_EQ(sweep.state(), QAbstractAnimation::Stopped);
    Puzzle& puzzle = f.game->puzzle;
    ASSERT_TRUE(puzzle.made);
    EXPECT_EQ(f.progress().statusLine().texts().front(), QStringLiteral("Pieces set: 0 of 6"));
    EXPECT_EQ(f.progress().SecondsPlayed(), 0);
    f.clock.now += std::chrono::seconds{3};
    EXPECT_EQ(f.progress().SecondsPlayed(), 3);
    // Nothing of the light is left on the new board.
    QCoreApplication::processEvents();
    const Surface board = f.game->shell.boardSurface;
    RedrawArea(puzzle, {0, 0, puzzle.board.visibleWidth, puzzle.board.visibleHeight}, puzzle.board, Refresh::Later);
    EXPECT_EQ(f.game->shell.boardSurface, board);
    // The next finish is told again.
    while (f.SetTopmostLoosePiece() >= 0) {
    }
    EXPECT_EQ(f.dialogs.messages.size(), 3u);
}

TEST(TimePlayed, CountsOnlyWhileTheWindowIsActiveAndNotMinimised)
{
    using std::chrono::seconds;
    PlayApp f;
    f.Activate();
    f.clock.now += seconds{5};
    EXPECT_EQ(f.progress().SecondsPlayed(), 5);
    // Another window takes the focus: the time stops, and the line shows where it stopped.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return !f.window->isActiveWindow(); }));
    EXPECT_EQ(f.TimeShown(), QStringLiteral("Time played: 0:05"));
    f.clock.now += seconds{60};
    EXPECT_EQ(f.progress().SecondsPlayed(), 5);
    f.Activate();
    f.clock.now += seconds{2};
    EXPECT_EQ(f.progress().SecondsPlayed(), 7);
    // The line follows by itself at the next whole second.
    EXPECT_TRUE(WaitFor([&] { return f.TimeShown() == QStringLiteral("Time played: 0:07"); }, 2500)) << f.TimeShown().toStdString();
    f.window->showMinimized();
    ASSERT_TRUE(WaitFor([&] { return f.window->isMinimized(); }));
    f.clock.now += seconds{600};
    EXPECT_EQ(f.progress().SecondsPlayed(), 7);
    f.window->showMaximized();
    f.Activate();
    f.clock.now += seconds{1};
    EXPECT_EQ(f.progress().SecondsPlayed(), 8);
}

TEST(TimePlayed, ReadsAsTheStatusLineAndTheMessageShowIt)
{
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0:00"}, {9, "0:09"}, {61, "1:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {36125, "10:02:05"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(PlayTimeText(seconds), QString::fromLatin1(text)) << seconds;
}

}  // namespace
