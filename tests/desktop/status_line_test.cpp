#include "desktop/desktop_fixture.h"

#include "app/progress_watch.h"
#include "app/status_line.h"

#include <QStatusBar>

#include <chrono>

namespace {

QRect OnScreenRect(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }

// In the window the manager maximised, the status line lies under the board: the board, its
// surface and the frame end where the line begins, and what lies at the board's bottom shows.
TEST(StatusLineOnTheDesktop, TheBoardEndsWhereTheLineBeginsAndGrowsWhenItGoes)
{
    DesktopApp f;
    f.StartMaximised();
    f.MakePuzzle(240, 160, 3, 2);
    f.SetAtHomeByHand(4);  // the bottom row of the frame
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QStatusBar& line = *f.window->statusBar();
    ASSERT_TRUE(line.isVisible());
    const QRect board = OnScreenRect(*f.boardClient());
    EXPECT_EQ(board.bottom() + 1, OnScreenRect(line).top()) << "the board and the line overlap or leave a gap";
    EXPECT_EQ(f.puzzle().board.visibleHeight, f.boardClient()->height());
    EXPECT_LE(f.puzzle().originY + f.puzzle().frameVisibleHeight, f.boardClient()->height());
    EXPECT_EQ(f.window->progress().statusLine().texts().front(), QStringLiteral("Pieces set: 1 of 6"));
    // The set piece's low rows show on the screen, above the line (the last is its outline).
    const Piece& set = f.piece(4);
    const Rect core = set.GetBounds({.atPosition = true, .withoutKnobs = true});
    const QPoint low((core.left + core.right) / 2, core.bottom - 3);
    EXPECT_TRUE(f.ShowsPicturePixel(f.OnScreen(low), low - QPoint(set.x, set.y) + QPoint(set.pictureX, set.pictureY)))
        << "the frame's bottom row is not shown";

    const int withLine = f.boardClient()->height();
    f.action(cmd::kStatusLine)->trigger();
    f.AwaitSettled();
    EXPECT_FALSE(line.isVisible());
    EXPECT_EQ(f.boardClient()->height(), withLine + line.height());
    EXPECT_EQ(OnScreenRect(*f.boardClient()).bottom(), OnScreenRect(*f.window).bottom());
    EXPECT_EQ(f.puzzle().board.visibleHeight, f.boardClient()->height());
}

// The time runs while the window is active and stops while the window manager keeps it
// minimised.
TEST(StatusLineOnTheDesktop, TheTimeStopsWhileTheWindowIsMinimised)
{
    using std::chrono::seconds;
    DesktopApp f;
    f.StartMaximised();
    f.MakePuzzle(240, 160, 3, 2);
    ASSERT_TRUE(WaitFor([&] { return f.window->isActiveWindow(); }, kDesktopTimeoutMs));
    const ProgressWatch& progress = f.window->progress();
    f.clock.now += seconds{5};
    EXPECT_EQ(progress.SecondsPlayed(), 5);
    f.window->showMinimized();
    ASSERT_TRUE(WaitFor([&] { return f.window->isMinimized(); }, kDesktopTimeoutMs)) << "never minimised";
    f.clock.now += seconds{60};
    EXPECT_EQ(progress.SecondsPlayed(), 5);
    f.window->showMaximized();
    f.window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return f.window->isActiveWindow() && !f.window->isMinimized(); }, kDesktopTimeoutMs));
    f.clock.now += seconds{2};
    EXPECT_EQ(progress.SecondsPlayed(), 7);
}

}  // namespace
