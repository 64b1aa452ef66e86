#include "model/invariants.h"
#include "play/light_sweep.h"
#include "play/play_time.h"
#include "play/progress.h"
#include "play_fixture.h"
#include "support/hand_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Carries piece i to its home, 2 pixels off, and puts it down there: it is set.
void SetByHand(PlayFixture& f, int i) { f.DropAt(i, {f.piece(i).homeX + 2, f.piece(i).homeY - 2}); }

TEST(Progress, FollowsSetsJoinsAndTrays)
{
    PlayFixture f;
    EXPECT_EQ(ProgressOf(f.puzzle), (Progress{.setPieces = 0, .pieces = 12, .groups = 0, .inTrays = 0}));
    Tray& tray = f.AddTray(200, 150);
    f.PutInTray(7, tray, {10, 10});
    f.PutInTray(8, tray, {100, 10});
    f.DropAt(2, f.Beside(2, 1, 1, 1));  // 2 joins 1
    f.DropAt(6, f.Beside(6, 5));        // a second group
    EXPECT_EQ(ProgressOf(f.puzzle), (Progress{.setPieces = 0, .pieces = 12, .groups = 2, .inTrays = 2}));
    // A group set at home sets all its pieces and is a group no more.
    SetByHand(f, 1);
    SetByHand(f, 0);
    EXPECT_EQ(ProgressOf(f.puzzle), (Progress{.setPieces = 3, .pieces = 12, .groups = 1, .inTrays = 2}));
    EXPECT_FALSE(ProgressOf(f.puzzle).finished());
    EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    f.puzzle.Clear();
    EXPECT_EQ(ProgressOf(f.puzzle), Progress{});
    EXPECT_FALSE(ProgressOf(f.puzzle).finished());  // nothing to finish
}

TEST(Progress, TheLastPieceSetFinishesThePuzzleOnce)
{
    PlayFixture f(PieceStyle::Jigsaw, 3, 2);
    FinishLatch latch;
    latch.Restart(ProgressOf(f.puzzle));
    int told = 0;
    for (int i = 0; i < f.puzzle.pieceCount; ++i) {
        SetByHand(f, i);
        ASSERT_TRUE(f.piece(i).set) << i;
        if (latch.JustFinished(ProgressOf(f.puzzle))) {
            ++told;
            EXPECT_EQ(i, f.puzzle.pieceCount - 1) << "told before the last piece";
        }
    }
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(latch.JustFinished(ProgressOf(f.puzzle)));
    // The same finished puzzle brought into play again is not told again; an unfinished one is.
    latch.Restart(ProgressOf(f.puzzle));
    EXPECT_FALSE(latch.JustFinished(ProgressOf(f.puzzle)));
    latch.Restart(Progress{.setPieces = 5, .pieces = 6});
    EXPECT_TRUE(latch.JustFinished(ProgressOf(f.puzzle)));
}

TEST(PlayTime, CountsOnlyWhileRunning)
{
    HandClock clock;
    PlayTime time(clock);
    time.Restart(seconds{0});
    clock.now += seconds{30};  // paused from the start
    EXPECT_EQ(time.Elapsed(), milliseconds{0});
    time.SetRunning(true);
    clock.now += milliseconds{2500};
    EXPECT_EQ(time.Elapsed(), milliseconds{2500});
    EXPECT_EQ(time.Seconds(), 2);
    time.SetRunning(true);  // again: the stretch goes on from where it began
    clock.now += milliseconds{600};
    EXPECT_EQ(time.Seconds(), 3);
    time.SetRunning(false);
    clock.now += seconds{600};
    EXPECT_EQ(time.Elapsed(), milliseconds{3100});
    time.SetRunning(true);
    clock.now -= seconds{5};  // a clock set back takes nothing away
    EXPECT_EQ(time.Elapsed(), milliseconds{3100});
    clock.now += seconds{10};
    EXPECT_EQ(time.Elapsed(), milliseconds{8100});
    // A puzzle read from a file starts from its own time, running on if running.
    time.Restart(seconds{3600});
    EXPECT_EQ(time.Seconds(), 3600);
    clock.now += seconds{1};
    EXPECT_EQ(time.Seconds(), 3601);
}

TEST(LightSweep, TheBandCrossesTheFrameOnce)
{
    const Rect frame = Rect::fromSize(300, 200, 200, 100);  // a band of 40
    struct Case {
        double t;
        Rect band;
    };
    const Case cases[] = {
        {0.0, {}},
        {0.1, {300, 200, 324, 300}},  // entering: cut by the frame's left edge
        {0.5, {380, 200, 420, 300}},
        {0.95, {488, 200, 500, 300}},
        {1.0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SweepBand(frame, c.t), c.band) << c.t;
    EXPECT_EQ(SweepBand(Rect::fromSize(0, 0, 30, 10), 0.5).width(), 16);  // never thinner
}

TEST(LightSweep, LightensTowardWhiteMostAtTheMiddle)
{
    Surface s(40, 2, 0xFF204080u);
    LightenBand(s, {10, 0, 30, 1});
    EXPECT_EQ(s.pixel(20, 0), 0xFF8F9FBFu);  // half the way to white
    EXPECT_EQ(s.pixel(10, 0), 0xFF204080u);  // the edges keep their colour
    EXPECT_EQ(s.pixel(9, 0), 0xFF204080u);
    EXPECT_EQ(s.pixel(30, 0), 0xFF204080u);
    EXPECT_GT(s.pixel(15, 0) & 0xFFu, 0x80u);
    EXPECT_LT(s.pixel(15, 0) & 0xFFu, s.pixel(20, 0) & 0xFFu);
    EXPECT_EQ(s.pixel(20, 1), 0xFF204080u);  // below the band
}

TEST(LightSweep, EachStepLeavesOnlyItsOwnBandLightened)
{
    PlayFixture f;
    for (int i = 0; i < f.puzzle.pieceCount; ++i) f.SetAtHome(i);
    f.RedrawBoard();
    const Surface finished = f.board;
    const Rect frame = GetFrameView(f.puzzle, FrameView::Unscrolled);
    Rect band = StepSweep(f.puzzle, {}, 0.3);
    ASSERT_FALSE(band.isEmpty());
    auto lightened = [&](int x, int y) { return f.board.pixel(x, y) != finished.pixel(x, y); };
    const int middle = band.left + band.width() / 2;
    EXPECT_TRUE(lightened(middle, frame.top + 10));
    EXPECT_FALSE(lightened(band.right + 1, frame.top + 10));
    EXPECT_FALSE(lightened(band.left - 1, frame.top + 10));
    EXPECT_EQ(f.boardWindow.refreshed.back(), band);
    const Rect first = band;
    band = StepSweep(f.puzzle, band, 0.6);
    EXPECT_FALSE(lightened(first.left + first.width() / 2, frame.top + 10)) << "the last band was not drawn again";
    EXPECT_TRUE(lightened(band.left + band.width() / 2, frame.top + 10));
    EXPECT_EQ(f.boardWindow.refreshed.back(), first.united(band));
    EXPECT_TRUE(StepSweep(f.puzzle, band, 1.0).isEmpty());
    EXPECT_EQ(f.board, finished);
}

}  // namespace
