#include "desktop/desktop_fixture.h"

#include <QScrollBar>

namespace {

// A puzzle wider and taller than the frame's view, in the maximised main window, with its
// top-left piece set by the pointer so that the frame shows what it scrolls.
struct LargeFrameApp : DesktopApp {
    LargeFrameApp()
    {
        StartMaximised();
        MakePuzzle(2000, 1500, 4, 3);
        if (!testing::Test::HasFatalFailure()) SetAtHomeByHand(0);
    }

    QScrollBar& bar(Qt::Orientation o) const
    {
        return o == Qt::Horizontal ? window->horizontalFrameBar() : window->verticalFrameBar();
    }
    int scroll(Qt::Orientation o) const { return o == Qt::Horizontal ? puzzle().board.scrollX : puzzle().board.scrollY; }

    // The bar's rectangle in board coordinates, and whether it lies wholly on the board.
    QRect BarRect(Qt::Orientation o) const { return bar(o).geometry(); }
    bool BarOnBoard(Qt::Orientation o) const { return boardClient()->rect().contains(BarRect(o)); }

    // The frame shows set piece 0 scrolled as the board's holder says, and the bars agree with
    // it: a point well inside the frame's view shows picture pixel (point in frame + scroll).
    void ExpectViewFollowsBars() const
    {
        const Holder& b = puzzle().board;
        EXPECT_EQ(b.scrollX, bar(Qt::Horizontal).value()) << "the horizontal bar and the view disagree";
        EXPECT_EQ(b.scrollY, bar(Qt::Vertical).value()) << "the vertical bar and the view disagree";
        const QPoint inFrame(120, 110);
        const QPoint shown = inFrame + QPoint(b.scrollX, b.scrollY);
        ASSERT_LT(shown.x(), piece(0).width - 2 * piece(0).tabDepth()) << "choose a smaller scroll";
        const QPoint at = OnScreen(QPoint(puzzle().originX, puzzle().originY) + inFrame);
        EXPECT_TRUE(ShowsPicturePixel(at, shown))
            << "the frame shows picture pixel " << PicturePoint(ScreenPixel(at)).x() << ", "
            << PicturePoint(ScreenPixel(at)).y() << " where the scroll position puts " << shown.x() << ", " << shown.y();
    }
};

const Qt::Orientation kBothAxes[] = {Qt::Horizontal, Qt::Vertical};

const char* Name(Qt::Orientation o) { return o == Qt::Horizontal ? "horizontal" : "vertical"; }

// After Make the window manager has framed the window: the bars must lie where the board
// really is, and a click on a bar's far arrow must scroll the view by it.
TEST(FrameOnTheDesktop, ScrollBarsLieInsideTheBoardAndScrollTheView)
{
    LargeFrameApp f;
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (Qt::Orientation o : kBothAxes) {
        SCOPED_TRACE(Name(o));
        QScrollBar& bar = f.bar(o);
        ASSERT_TRUE(bar.isVisible());
        if (!f.BarOnBoard(o)) {
            const QRect r = f.BarRect(o);
            ADD_FAILURE() << "the " << Name(o) << " bar at " << r.x() << ", " << r.y() << " size " << r.width() << " x "
                          << r.height() << " lies beyond the board of " << f.boardClient()->width() << " x "
                          << f.boardClient()->height();
            continue;
        }
        const int thickness = o == Qt::Horizontal ? bar.height() : bar.width();
        const QPoint farArrow = o == Qt::Horizontal ? QPoint(bar.width() - thickness / 2, bar.height() / 2)
                                                    : QPoint(bar.width() / 2, bar.height() - thickness / 2);
        f.pointer.Click(bar.mapToGlobal(farArrow));
        EXPECT_GT(f.scroll(o), 0) << "the arrow did not scroll";
        f.ExpectViewFollowsBars();
    }
}

// The wheel over a bar moves the bar; the view must move with it.
TEST(FrameOnTheDesktop, TheWheelOverAFrameBarScrollsTheView)
{
    LargeFrameApp f;
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (Qt::Orientation o : kBothAxes) {
        SCOPED_TRACE(Name(o));
        // Where the bar can be reached at all (its part on the board).
        const QRect reachable = f.BarRect(o) & f.boardClient()->rect();
        if (reachable.isEmpty()) {
            ADD_FAILURE() << "the " << Name(o) << " bar lies wholly beyond the board";
            continue;
        }
        f.pointer.Wheel(f.OnScreen(reachable.center()), 2);
        EXPECT_GT(f.bar(o).value(), 0) << "the wheel did not move the bar";
        EXPECT_GT(f.scroll(o), 0) << "the wheel did not scroll the view";
        f.ExpectViewFollowsBars();
    }
}

// A window made larger by the window manager: what is in the frame stays where it is on the
// board, and the board grows to the new client area, to be drawn on and played on.
TEST(FrameOnTheDesktop, AGrownWindowKeepsTheFrameAndExtendsTheBoard)
{
    DesktopApp f;
    f.StartNormal(QSize(1060, 870));
    f.MakePuzzle(240, 160, 3, 2);
    f.SetAtHomeByHand(0);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const Piece& set = f.piece(0);
    const QPoint origin(f.puzzle().originX, f.puzzle().originY);
    const QSize before = f.boardClient()->size();

    // The player maximises the window with a double click on its title bar.
    const QRect frame = f.window->frameGeometry();
    const int titleHeight = f.window->geometry().top() - frame.top();
    f.pointer.DoubleClickOnFrame(QPoint(frame.left() + frame.width() / 2, frame.top() + titleHeight / 2));
    ASSERT_TRUE(WaitFor([&] { return f.window->isMaximized(); }, kDesktopTimeoutMs)) << "the title bar did not maximise";
    f.AwaitSettled();
    const QSize after = f.boardClient()->size();
    ASSERT_GT(after.width(), before.width() + 100);
    ASSERT_GT(after.height(), before.height() + 100);

    EXPECT_EQ(QPoint(f.puzzle().originX, f.puzzle().originY), origin) << "the frame moved";
    const QPoint core = f.CoreCentre(0);
    EXPECT_TRUE(f.ShowsPicturePixel(f.OnScreen(core), core - QPoint(set.x, set.y) + QPoint(set.pictureX, set.pictureY)))
        << "the set piece is not shown where it lies";
    EXPECT_EQ(QSize(f.puzzle().board.visibleWidth, f.puzzle().board.visibleHeight), after)
        << "the board's holder does not span the new client area";
    EXPECT_GE(f.game->shell.boardSurface.width(), after.width()) << "the composite does not cover the new client area";
    EXPECT_GE(f.game->shell.boardSurface.height(), after.height()) << "the composite does not cover the new client area";

    // A piece carried into the new part of the board lies there and shows there.
    const QPoint corner(after.width() - 150, after.height() - 130);
    f.LayOnTop(5, QPoint(corner.x() - 300, corner.y() - 200));
    f.Carry(5, corner);
    const Piece& moved = f.piece(5);
    EXPECT_EQ(QPoint(moved.x, moved.y), corner);
    const QPoint shown = f.CoreCentre(5);
    EXPECT_TRUE(f.ShowsPicturePixel(f.OnScreen(shown), shown - QPoint(moved.x, moved.y) +
                                                          QPoint(moved.pictureX, moved.pictureY)))
        << "the piece put down in the new part of the board is not shown";
}

}  // namespace
