/*
 * Checks what making a puzzle does to the frame, its scroll bars and the pieces, how later
 * resizing treats them, and how Make refuses. Sizes are mostly taken relative to the shell's frame
 * view, which is known after Start, so the usual order is Start, AnswerDimensions, OpenPicture and
 * then the Make command. The puzzle is read through references into f.game, which stay valid
 * because no test here replaces the game. The test under a memory limit runs in a child process,
 * since the limit applies to a whole process.
 */
#include "app_fixture.h"

#include "app/make.h"
#include "model/invariants.h"
#include "play/render.h"
#include "support/child_process.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

TEST(Make, LargerThanTheFrameShowsScrollBarsAndDrawsTheFrame)
{
    AppFixture f;
    f.Start();
    const ShellState& shell = f.game->shell;
    // 50 pixels wider than the view but just 100 high, so the horizontal axis overflows and the
    // vertical one does not.
    const int wide = shell.frameViewWidth + 50;
    f.AnswerDimensions(wide, 100, 6, 2);
    f.OpenPicture(f.MakePicture(300, 100));
    f.action(cmd::kMake)->trigger();
    const Puzzle& puzzle = f.game->puzzle;
    ASSERT_TRUE(puzzle.made);
    const int thickness = f.window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The visible width gives up a bar's thickness although just the horizontal bar shows. With a
    // view of 500 and a bar of 14, 486 pixels are visible and the bar runs to 550 - 486 = 64.
    EXPECT_EQ(puzzle.frameVisibleWidth, shell.frameViewWidth - thickness);
    EXPECT_EQ(puzzle.frameVisibleHeight, 100);
    QScrollBar& bar = f.window->horizontalFrameBar();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(f.window->verticalFrameBar().isVisible());
    EXPECT_EQ(bar.pageStep(), puzzle.frameVisibleWidth);
    EXPECT_EQ(bar.maximum(), wide - puzzle.frameVisibleWidth);
    EXPECT_EQ(bar.value(), 0);

    // The frame's outline is on the background at the frame's origin.
    const Surface& background = shell.backgroundSurface;
    // The probes lie 10 rows below the top edge, so they hit the left and right sides and not the
    // top line. The third one, 5 pixels in, must be white, which shows an outline and not a filled
    // block.
    EXPECT_EQ(background.pixel(puzzle.originX, puzzle.originY + 10), kBlack);
    EXPECT_EQ(background.pixel(puzzle.originX + puzzle.frameVisibleWidth - 1, puzzle.originY + 10), kBlack);
    EXPECT_EQ(background.pixel(puzzle.originX + 5, puzzle.originY + 10), kWhite);
    EXPECT_EQ(puzzle.originX, shell.frameOriginX);
}

TEST(Make, NoColumnsDrawsTheFrameAndMakesNothing)
{
    AppFixture f;
    f.StartWithPuzzle(200, 150, 0, 3);
    // With 0 columns there is nothing to cut, yet this is not treated as an error: no message
    // appears, the frame is still drawn and saving stays disabled.
    EXPECT_FALSE(f.game->puzzle.made);
    EXPECT_TRUE(f.dialogs.messages.empty());
    const Puzzle& puzzle = f.game->puzzle;
    EXPECT_EQ(f.game->shell.boardSurface.pixel(puzzle.originX, puzzle.originY + 20), kBlack);
    EXPECT_FALSE(f.button(1002)->isEnabled());
}

TEST(Make, PiecesAreScatteredBelowTheToolbar)
{
    AppFixture f;
    f.Start();
    f.AnswerDimensions(240, 160, 16, 12);
    f.OpenPicture(f.MakePicture(240, 160));
    const Puzzle& puzzle = f.game->puzzle;
    const int boardTop = f.game->shell.boardTop;
    // States the premise of the test: boardTop lies below the toolbar. Otherwise the checks
    // against boardTop would say nothing about pieces hidden under it.
    ASSERT_GT(boardTop, f.window->toolbar().geometry().bottom());
    auto highest = [&] {
        int top = puzzle.board.visibleHeight;
        for (const Piece& piece : puzzle.pieces) top = std::min(top, piece.y);
        return top;
    };
    f.action(cmd::kMake)->trigger();
    // 16 by 12 makes 192 small pieces. With so many random places, a scatter range that starts too
    // high is likely to show.
    ASSERT_EQ(puzzle.pieceCount, 192);
    EXPECT_GE(highest(), boardTop);
    // Shuffling places the pieces again, so it has to respect the same upper limit as Make.
    f.action(cmd::kShufflePieces)->trigger();
    EXPECT_GE(highest(), boardTop);
}

// Runs inside a child process with a cap on its address space (see below).
TEST(MakeUnderMemoryLimit, ChildBody)
{
    // In an ordinary run the variable is unset and the body is skipped. The limit set further down
    // would otherwise stay in force for the tests that follow in the same process.
    if (qEnvironmentVariableIsEmpty("QUILLOMAR_MEMORY_CHILD")) GTEST_SKIP() << "runs only as the child of OutOfMemoryIsReported";
    AppFixture f;
    f.Start();
    // 9999 x 9999 is 99,980,001 pixels, and at 4 bytes each that is about 400 MB for the picture
    // at puzzle size.
    f.AnswerDimensions(9999, 9999, 999, 999);
    f.OpenPicture(f.MakePicture(400, 300));
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
    QFile status(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    // The line reads like "VmSize: 123456 kB". Seven characters of label are cut off, the first
    // word is taken as the number, and times 1024 it becomes bytes. It stays 0 if no such line is
    // found, which the assertion below catches.
    long long used = 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) used = line.mid(7).trimmed().split(' ').front().toLongLong() * 1024;
    ASSERT_GT(used, 0);
    // Less than the 400 MB the picture alone needs at this size: Make must give up at once.
    limit.rlim_cur = static_cast<rlim_t>(used + 256LL * 1024 * 1024);
    // RLIMIT_AS counts all address space and not just new allocations, hence the cap is current
    // use plus 256 MB. It is set after the window and the picture are ready, so that Make is what
    // runs into it.
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);

    f.action(cmd::kMake)->trigger();
    EXPECT_FALSE(f.game->puzzle.made);
    // Failing must not leave a half-built puzzle, so the pieces have to be gone as well as the
    // made flag.
    EXPECT_TRUE(f.game->puzzle.pieces.empty());
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Problems creating puzzle. System low in resources"));
    EXPECT_EQ(f.dialogs.messages[0].caption, QStringLiteral("System Error"));
    // The program goes on: a small puzzle can still be made.
    f.AnswerDimensions(200, 150, 4, 3);
    f.OpenPicture(f.MakePicture(200, 150, "BMP", QStringLiteral("small")));
    f.action(cmd::kMake)->trigger();
    // The cap is still in force. 200 x 150 pixels need about 120,000 bytes at 4 each, so this
    // works if the failed attempt gave its memory back.
    EXPECT_TRUE(f.game->puzzle.made);
}

TEST(MakeUnderMemoryLimit, OutOfMemoryIsReported)
{
    if (kSanitized) GTEST_SKIP() << "the sanitizer runtime cannot run under an address-space limit";
    const ChildRun child = RunTestInChild(QStringLiteral("MakeUnderMemoryLimit.ChildBody"),
                                          QStringLiteral("QUILLOMAR_MEMORY_CHILD"), QStringLiteral("1"), 120000);
    // Whether the child ended is checked apart from whether it passed, because a child that did
    // not finish has no result worth judging. Its output is printed if it fails.
    ASSERT_TRUE(child.finished);
    EXPECT_TRUE(child.passed) << child.output;
}

TEST(Make, TheFramesBarsNeverCoverTheFrame)
{
    struct Case {
        const char* name;
        // Take a view 300 high and a bar 14 thick. A height of 294 (-6) fits alone, but a
        // horizontal bar leaves 286, so the vertical bar is needed too. At -200 there is room for
        // both.
        int extraWidth, extraHeight;  // the puzzle's size beyond the frame's view
        bool horizontal, vertical;    // the bars that show
    };
    // 14-ish pixels is a bar's thickness: within it, an axis that fits alone does not fit
    // beside the other axis's bar.
    const Case cases[] = {
        {"only wider", 50, -200, true, false},
        {"only taller, well narrower", -200, 50, false, true},
        {"taller, and narrower by less than a bar", -6, 50, true, true},
        {"wider, and lower by less than a bar", 50, -6, true, true},
        {"fits", -6, -6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        f.Start();
        const ShellState& shell = f.game->shell;
        const int w = shell.frameViewWidth + c.extraWidth;
        const int h = shell.frameViewHeight + c.extraHeight;
        f.AnswerDimensions(w, h, 4, 3);
        f.OpenPicture(f.MakePicture(400, 300));
        f.action(cmd::kMake)->trigger();
        const Puzzle& puzzle = f.game->puzzle;
        ASSERT_TRUE(puzzle.made);
        const QRect frame(puzzle.originX, puzzle.originY, puzzle.frameVisibleWidth, puzzle.frameVisibleHeight);
        // Walks both axes with the same checks: the bar, whether it should show, the puzzle's full
        // size on that axis and the part that is visible.
        for (const auto& [bar, shown, size, visible] :
             {std::tuple{&f.window->horizontalFrameBar(), c.horizontal, w, puzzle.frameVisibleWidth},
              std::tuple{&f.window->verticalFrameBar(), c.vertical, h, puzzle.frameVisibleHeight}}) {
            EXPECT_EQ(bar->isVisible(), shown);
            if (!shown) {
                EXPECT_EQ(visible, size);
                continue;
            }
            EXPECT_FALSE(bar->geometry().intersects(frame));
            EXPECT_EQ(bar->maximum(), size - visible);  // every part of the frame can be reached
        }
    }
}

// Resizes the main window and waits until the board has taken the new size.
void ResizeWindow(AppFixture& f, QSize size)
{
    // A maximized window does not simply take a new size, so it is put back to normal first. The
    // events processed afterwards deliver the resize to the board.
    f.window->showNormal();
    f.window->resize(size);
    QCoreApplication::processEvents();
}

TEST(BoardLayout, BeforeMakeTheFrameFollowsTheClientArea)
{
    AppFixture f;
    f.Start();
    const ShellState& shell = f.game->shell;
    ResizeWindow(f, f.window->size() - QSize(100, 60));
    const QSize client = f.window->board().size();
    // The frame's view sits in the bottom right corner. A client 800 wide with a view of 500 gives
    // 300; a client of 400 would give -100 and is held at 0. Vertically the limit is boardTop, so
    // the frame stays clear of the toolbar.
    EXPECT_EQ(shell.frameOriginX, std::max(0, client.width() - shell.frameViewWidth));
    EXPECT_EQ(shell.frameOriginY, std::max(shell.boardTop, client.height() - shell.frameViewHeight));
}

TEST(BoardLayout, AfterMakeTheFrameAndPiecesStayAndTheBoardFollows)
{
    AppFixture f;
    f.Start();
    const ShellState& shell = f.game->shell;
    // 100 pixels smaller than the view on both axes, so the puzzle begins without bars and those
    // seen later come from the resizing.
    f.AnswerDimensions(shell.frameViewWidth - 100, shell.frameViewHeight - 100, 8, 6);
    f.OpenPicture(f.MakePicture(400, 300));
    f.action(cmd::kMake)->trigger();
    Puzzle& p = f.game->puzzle;
    ASSERT_TRUE(p.made);
    const QPoint origin(p.originX, p.originY);
    std::vector<QPoint> before;
    for (const Piece& piece : p.pieces) before.emplace_back(piece.x, piece.y);

    // Larger: the composite covers the new client area and nothing moves.
    ResizeWindow(f, f.window->size() + QSize(120, 80));
    QSize client = f.window->board().size();
    EXPECT_EQ(QSize(shell.boardSurface.width(), shell.boardSurface.height()), client);
    EXPECT_EQ(QPoint(p.originX, p.originY), origin);
    for (int i = 0; i < p.pieceCount; ++i) EXPECT_EQ(QPoint(p.piece(i).x, p.piece(i).y), before[static_cast<std::size_t>(i)]);
    // Keeps the board as the resize left it, then redraws the whole area and compares. Any
    // difference would mean that the resize had left some part stale or unpainted.
    const Surface shown = shell.boardSurface;
    RedrawArea(p, {0, 0, p.board.visibleWidth, p.board.visibleHeight}, p.board, Refresh::Later);
    EXPECT_EQ(shown, shell.boardSurface);

    // Far smaller: the frame stays, its bars reach all of it, and every loose piece can be reached.
    ResizeWindow(f, QSize(origin.x() + 200, origin.y() + 150 + (f.window->height() - client.height())));
    // The window was asked to leave about 200 by 150 pixels to the right of and below the frame's
    // origin; the height outside the board was added on top. The puzzle needs more, so both bars
    // must appear.
    client = f.window->board().size();
    EXPECT_EQ(QPoint(p.originX, p.originY), origin);
    QScrollBar& horizontal = f.window->horizontalFrameBar();
    QScrollBar& vertical = f.window->verticalFrameBar();
    ASSERT_TRUE(horizontal.isVisible());
    ASSERT_TRUE(vertical.isVisible());
    EXPECT_EQ(horizontal.maximum(), p.width - p.frameVisibleWidth);
    EXPECT_EQ(vertical.maximum(), p.height - p.frameVisibleHeight);
    const QRect inside(QPoint(0, 0), client);
    EXPECT_TRUE(inside.contains(horizontal.geometry()));
    EXPECT_TRUE(inside.contains(vertical.geometry()));
    const Rect board{0, 0, client.width(), client.height()};
    for (const Piece& piece : p.pieces) {
        // A loose piece has to show at least in part, or it could not be picked up. Set pieces are
        // exempt, since they lie in the frame and are reached with its bars.
        EXPECT_TRUE(piece.set || piece.GetBounds({.atPosition = true}).intersects(board));
    }
    // The check returns a description of what is broken, so an empty text means that the puzzle is
    // still consistent after both resizes.
    EXPECT_EQ(CheckPuzzleInvariants(p), "");
}

TEST(Make, ASizeSetBelowThePiecesIsRefusedAndThePuzzleInPlayStays)
{
    AppFixture f;
    f.StartWithPuzzle(240, 160, 8, 6);
    ASSERT_TRUE(f.game->puzzle.made);
    const int pieces = f.game->puzzle.pieceCount;
    // Set Size alone, to fewer pixels than the 8 pieces across.
    f.AnswerDimensions(5, 160, 8, 6);
    f.action(cmd::kSetSize)->trigger();
    // Set Size changes the settings alone; the puzzle in play keeps its width of 240 until a Make
    // succeeds.
    ASSERT_EQ(f.game->settings.width, 5);
    // 5 pixels shared among 8 columns would leave some pieces without any width. Make has to
    // notice this before it discards the old puzzle, as the unchanged piece count and width below
    // show.
    f.action(cmd::kMake)->trigger();
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("The puzzle needs at least one pixel for each piece"));
    EXPECT_TRUE(f.game->puzzle.made);
    EXPECT_EQ(f.game->puzzle.pieceCount, pieces);
    EXPECT_EQ(f.game->puzzle.width, 240);
}

}  // namespace
