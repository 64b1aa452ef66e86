/*
 * Checks scrolling from the arithmetic of a single request up to its effect on pixels, pieces and
 * a carry in progress. NewScrollPosition turns a request into a position; HandleScroll applies it
 * to the bar and the holder, repaints, and returns the shift. On the board the loose pieces keep
 * their coordinates and the view of the frame slides, whereas a tray moves the coordinates of its
 * contents. During a carry, the returned shift goes to ResumeCarryAfterScroll before the pointer
 * moves on.
 */
#include "model/invariants.h"
#include "play/board_commands.h"
#include "play/scroll.h"
#include "play_fixture.h"

#include <gtest/gtest.h>

namespace {

// A bar that keeps its state and records every move of its box.
class FakeBar : public ScrollBarControl {
public:
    // The starting position goes straight into the state and is not recorded, so the moves hold
    // just what the code under test asked for.
    FakeBar(int maximum, int page, int position = 0) : info_{maximum, page, position} {}
    [[nodiscard]] ScrollInfo Info() const override { return info_; }
    // Records a call even when the position stays the same, so an empty list means that the bar
    // was not touched at all.
    void SetPosition(int position) override
    {
        info_.position = position;
        moves.push_back(position);
    }

    std::vector<int> moves;

private:
    ScrollInfo info_;
};

// Results are clamped to 0..200: a page down from 150 would reach 250 and stops at 200, and a page
// up from 50 stops at 0. The thumb value counts for ThumbPosition alone; ThumbTrack and EndScroll
// keep the position they were given.
TEST(NewScrollPosition, EveryRequestAtBothEnds)
{
    struct Case {
        ScrollRequest request;
        int position;
        int thumb;
        int expected;
    };
    using R = ScrollRequest;
    // Range 0..300 with a page of 100: the highest position is 200.
    const Case cases[] = {
        {R::LineUp, 0, 0, 0},
        {R::LineUp, 5, 0, 4},
        {R::LineUp, 200, 0, 199},
        {R::LineDown, 0, 0, 1},
        {R::LineDown, 199, 0, 200},
        {R::LineDown, 200, 0, 200},
        {R::PageUp, 0, 0, 0},
        {R::PageUp, 50, 0, 0},
        {R::PageUp, 100, 0, 0},
        {R::PageUp, 101, 0, 1},
        {R::PageUp, 200, 0, 100},
        {R::PageDown, 0, 0, 100},
        {R::PageDown, 100, 0, 200},
        {R::PageDown, 150, 0, 200},
        {R::PageDown, 200, 0, 200},
        {R::ThumbPosition, 120, 120, 120},
        {R::ThumbPosition, 0, 37, 37},
        {R::ThumbPosition, 120, 0, 0},
        {R::ThumbPosition, 0, 200, 200},
        {R::ThumbPosition, 0, 260, 200},
        {R::ThumbPosition, 50, -4, 0},
        {R::ThumbTrack, 120, 40, 120},
        {R::ThumbTrack, 0, 200, 0},
        {R::EndScroll, 120, 40, 120},
        {R::Top, 0, 0, 0},
        {R::Top, 120, 0, 0},
        {R::Bottom, 0, 0, 200},
        {R::Bottom, 200, 0, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewScrollPosition(c.request, {300, 100, c.position}, c.thumb), c.expected)
            << "request " << static_cast<int>(c.request) << " from " << c.position << " thumb " << c.thumb;
    }
}

TEST(NewScrollPosition, APageHoldingTheWholeRangeGoesNowhere)
{
    // Range less page is 100 - 150 = -50 here, so the highest position has to be held at 0 rather
    // than go negative. Even a thumb at 30 must give 0.
    for (ScrollRequest r : {ScrollRequest::LineDown, ScrollRequest::PageDown, ScrollRequest::Bottom, ScrollRequest::ThumbPosition}) {
        EXPECT_EQ(NewScrollPosition(r, {100, 150, 0}, 30), 0) << static_cast<int>(r);
    }
}

// A puzzle of 160 x 120 whose frame shows only 100 x 80 of it, with set pieces, a loose piece
// lying over the frame and the pattern shown.
struct ScrolledBoard : PlayFixture {
    // The order matters: the visible size must be known before the frame's background is drawn,
    // the old background is wiped first, and the board is redrawn last, from the finished
    // background. That redraw already counts as one refresh of the board window.
    ScrolledBoard()
    {
        puzzle.frameVisibleWidth = 100;
        puzzle.frameVisibleHeight = 80;
        for (int i : {0, 1, 5, 6}) SetAtHome(i);  // 6 straddles the frame's right edge
        piece(3).MoveTo(350, 250, Redraw::No);
        BringToTop(puzzle, 3);
        FillRect(background, background.rect(), kWhite);
        puzzle.patternShown = true;
        DrawFrameBackground(puzzle);
        RedrawBoard();
    }

    // Leaves out the one pixel outline, which stays in place while the content within it slides.
    [[nodiscard]] Rect FrameInside() const
    {
        const Rect frame = GetFrameView(puzzle, FrameView::Unscrolled);
        return {frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    }
};

TEST(HandleScroll, BoardMovesSetPiecesAndThePatternButNotLoosePiecesNorThePreview)
{
    ScrolledBoard f;
    // Taken once before the steps, because the loose piece must lie in the same place through all
    // of them.
    const Rect loose = f.piece(3).GetBounds({.atPosition = true});
    const Region looseShape = f.piece(3).region.translated(loose.left, loose.top);
    const Rect inside = f.FrameInside();
    const Rect frame = GetFrameView(f.puzzle, FrameView::Unscrolled);

    struct Step {
        bool vertical;
        ScrollRequest request;
        int thumb;
        int dx, dy;  // how far the content moves
    };
    // The steps build on each other, on one board. Horizontally the scroll goes from 0 to 30 and
    // ends at 29. Vertically a page would be 80, but only 120 - 80 = 40 rows are hidden, so it
    // stops at 40.
    for (const Step s : {Step{false, ScrollRequest::ThumbPosition, 30, 30, 0}, Step{true, ScrollRequest::PageDown, 0, 0, 40},
                         Step{false, ScrollRequest::LineUp, 0, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << (s.vertical ? "vertical " : "horizontal ") << s.dx << "," << s.dy);
        // A copy of the board as the previous step left it, which is what this step has to shift.
        const Surface before = f.board;
        const Point looseAt{f.piece(3).x, f.piece(3).y};
        FakeBar bar = s.vertical ? FakeBar(f.puzzle.height, f.puzzle.frameVisibleHeight, f.puzzle.board.scrollY)
                                 : FakeBar(f.puzzle.width, f.puzzle.frameVisibleWidth, f.puzzle.board.scrollX);
        // A reference to the live scroll value: it gives the starting point for the expected
        // position now, and the result after the call.
        int& position = s.vertical ? f.puzzle.board.scrollY : f.puzzle.board.scrollX;
        const int expected = position + (s.vertical ? s.dy : s.dx);
        const std::size_t refreshes = f.boardWindow.refreshed.size();

        HandleScroll(f.puzzle, bar, f.puzzle.board, s.vertical ? ScrollAxis::Vertical : ScrollAxis::Horizontal, s.request,
                     s.thumb);

        EXPECT_EQ(position, expected);
        EXPECT_EQ(bar.moves, std::vector<int>{expected});
        ASSERT_EQ(f.boardWindow.refreshed.size(), refreshes + 1);
        // One refresh that covers the frame is enough, as nothing outside it changes.
        EXPECT_EQ(f.boardWindow.refreshed.back(), frame);
        EXPECT_EQ((Point{f.piece(3).x, f.piece(3).y}), looseAt);
        int pictureShown = 0;
        // After a scroll by 30 to the right, the pixel at x shows what stood at x + 30. That can
        // be compared only when both places lie inside the outline and clear of the loose piece's
        // box; the remaining pixels have no usable source in the old image and are passed over.
        for (int y = 0; y < BoardFixture::kBoardHeight; ++y)
            for (int x = 0; x < BoardFixture::kBoardWidth; ++x) {
                if (!frame.contains(x, y) || looseShape.contains(x, y)) {
                    // The preview and loose pieces stay put.
                    ASSERT_EQ(f.board.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                } else if (inside.contains(x, y) && !loose.contains(x, y) && inside.contains(x + s.dx, y + s.dy) &&
                           !loose.contains(x + s.dx, y + s.dy)) {
                    // Set pieces and the pattern slide across the frame together.
                    ASSERT_EQ(f.board.pixel(x, y), before.pixel(x + s.dx, y + s.dy)) << x << "," << y;
                    // Counts compared pixels that are neither white nor black. Without this, a
                    // frame left blank before and after the scroll would pass as well.
                    pictureShown += f.board.pixel(x, y) != kWhite && f.board.pixel(x, y) != kBlack;
                }
            }
        EXPECT_GT(pictureShown, 0);
    }
}

TEST(HandleScroll, ARequestThatChangesNothingRedrawsNothing)
{
    ScrolledBoard f;
    const Surface board = f.board;
    const Surface background = f.background;
    const std::size_t refreshes = f.boardWindow.refreshed.size();
    // LineUp and Top are already at their limit at position 0, while ThumbTrack and EndScroll do
    // not move the position, even with a thumb of 25.
    for (const ScrollRequest r : {ScrollRequest::LineUp, ScrollRequest::Top, ScrollRequest::ThumbTrack, ScrollRequest::EndScroll}) {
        FakeBar bar(f.puzzle.width, f.puzzle.frameVisibleWidth, 0);
        HandleScroll(f.puzzle, bar, f.puzzle.board, ScrollAxis::Horizontal, r, 25);
        EXPECT_EQ(f.puzzle.board.scrollX, 0) << static_cast<int>(r);
        EXPECT_TRUE(bar.moves.empty()) << static_cast<int>(r);
    }
    EXPECT_EQ(f.boardWindow.refreshed.size(), refreshes);
    EXPECT_EQ(f.board, board);
    EXPECT_EQ(f.background, background);
}

// A tray showing 200 x 150 of a content 400 x 300, holding a group of two and a single
// piece, beside a board piece that must stay.
struct TrayScroll : PlayFixture {
    // Set by the constructor and pointing at the tray that AddTray returns a reference to.
    Tray* tray = nullptr;
    int groupId = 0;

    TrayScroll()
    {
        tray = &AddTray(200, 150);
        tray->contentWidth = 400;
        tray->contentHeight = 300;
        // The surface has the size of the content, 400 x 300, although the window shows 200 x 150
        // of it.
        EXPECT_TRUE(MakeSurface(tray->surfaceDC, 400, 300));
        PutInTray(0, *tray, {10, 10});
        // Has to be worked out after piece 0 is in the tray, since the place is measured from
        // where that piece lies now. Joining comes after both are in place.
        const Point beside = Beside(1, 0);
        PutInTray(1, *tray, beside);
        groupId = Join({0, 1});
        PutInTray(10, *tray, {100, 80});
        EXPECT_EQ(CheckPuzzleInvariants(puzzle), "");
    }

    // The fixture adds a single tray and joins a single group, so the front entry is the right one
    // here and in group().
    [[nodiscard]] RecordingWindow& trayWindow() { return trayWindows.front(); }
    [[nodiscard]] const PieceGroup& group() const { return puzzle.groups.front(); }
};

TEST(HandleScroll, TrayMovesAllItsPiecesAndGroupsAndKeepsItsContentSize)
{
    struct Case {
        bool vertical;
        int by;
    };
    for (const Case c : {Case{false, 50}, Case{true, 30}}) {
        SCOPED_TRACE(c.vertical ? "down" : "right");
        // A fresh tray for each case, so both directions start from an unscrolled state.
        TrayScroll f;
        Tray& tray = *f.tray;
        const Point single{f.piece(10).x, f.piece(10).y};
        const Point member{f.piece(1).x, f.piece(1).y};
        const Rect bounds = f.group().bounds;
        const Point board{f.piece(4).x, f.piece(4).y};
        // The contents move against the scroll: a thumb at 50 puts each piece 50 further left, so
        // the content's left edge becomes -50 while the applied scroll is 50.
        const int dx = c.vertical ? 0 : -c.by;
        const int dy = c.vertical ? -c.by : 0;
        FakeBar bar = c.vertical ? FakeBar(tray.contentHeight, tray.visibleHeight) : FakeBar(tray.contentWidth, tray.visibleWidth);

        const ScrollAxis axis = c.vertical ? ScrollAxis::Vertical : ScrollAxis::Horizontal;
        HandleScroll(f.puzzle, bar, tray, axis, ScrollRequest::ThumbPosition, c.by);

        EXPECT_EQ((Point{f.piece(10).x, f.piece(10).y}), (Point{single.x + dx, single.y + dy}));
        // The member is checked on its own as well as the group's box, because both hold
        // coordinates and must move by the same amount.
        EXPECT_EQ((Point{f.piece(1).x, f.piece(1).y}), (Point{member.x + dx, member.y + dy}));
        EXPECT_EQ(f.group().bounds, bounds.translated(dx, dy));
        EXPECT_EQ((Point{f.group().x, f.group().y}), (Point{bounds.left + dx, bounds.top + dy}));
        EXPECT_EQ((Point{f.piece(4).x, f.piece(4).y}), board);
        EXPECT_EQ((Point{tray.contentLeft, tray.contentTop}), (Point{dx, dy}));
        EXPECT_EQ((Point{tray.appliedScrollX, tray.appliedScrollY}), (Point{-dx, -dy}));
        EXPECT_EQ(tray.contentWidth, 400);
        EXPECT_EQ(tray.contentHeight, 300);
        EXPECT_EQ(bar.moves, std::vector<int>{c.by});
        // The fixture places its pieces without refreshing the tray's window, so the single entry
        // comes from the scroll.
        ASSERT_EQ(f.trayWindow().refreshed.size(), 1u);
        EXPECT_EQ(f.trayWindow().refreshed.back(), (Rect{0, 0, 200, 150}));
        EXPECT_EQ(f.boardWindow.refreshed.size(), 1u);  // only the fixture's own redraw
        EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");

        // The tray shows the single piece at its new place.
        const Piece& p = f.piece(10);
        const Point at = f.Centre(10);
        // The surface is larger than the window, so a centre outside the visible part could hold
        // pixels that the scroll had no need to repaint.
        ASSERT_TRUE((Rect{0, 0, 200, 150}.contains(at.x, at.y)));
        EXPECT_EQ(tray.surfaceDC.pixel(at.x, at.y), BoardFixture::PicturePixel(at.x - p.x + p.pictureX, at.y - p.y + p.pictureY));

        // Back to the top: everything returns.
        HandleScroll(f.puzzle, bar, tray, axis, ScrollRequest::Top, 0);
        // The same bar is used again and still stands at the scrolled position, so Top has a real
        // way to go back. The single piece and the group's box must return exactly, with no drift.
        EXPECT_EQ((Point{f.piece(10).x, f.piece(10).y}), single);
        EXPECT_EQ(f.group().bounds, bounds);
        EXPECT_EQ((Point{tray.contentLeft, tray.contentTop}), (Point{0, 0}));
    }
}

// A surface as it shows now equals a fresh rebuild of the holder: nothing is left behind.
void ExpectAsRedrawn(PlayFixture& f, Holder& holder)
{
    // The copy must come before the redraw, which paints over the very surface being checked. Any
    // remnant of a carried piece is in the copy and not in the rebuilt surface, so the two then
    // differ.
    const Surface shown = *holder.surface;
    RedrawArea(f.puzzle, {0, 0, holder.visibleWidth, holder.visibleHeight}, holder, Refresh::Later);
    EXPECT_EQ(shown, *holder.surface);
}

TEST(ScrollDuringACarry, LeavesNoCopyOfTheCarriedPiecesOnTheBoardNorInATray)
{
    {
        SCOPED_TRACE("the frame scrolled under a loose piece carried over it");
        ScrolledBoard f;
        Point p = f.CarryTo(3, {330, 230});
        // The first page down goes from 0 to 160 - 100 = 60, the highest position. The next two
        // find the bar at its end, so the carry must also resume correctly when the scroll moved
        // nothing.
        for (int step = 1; step <= 3; ++step) {
            FakeBar bar(f.puzzle.width, f.puzzle.frameVisibleWidth, f.puzzle.board.scrollX);
            const Point shift =
                HandleScroll(f.puzzle, bar, f.puzzle.board, ScrollAxis::Horizontal, ScrollRequest::PageDown, 0);
            // Comes before the next pointer move, so that the carry knows about the shifted
            // content before it paints again.
            ResumeCarryAfterScroll(f.play, f.puzzle.board, shift);
            p = {p.x + 7, p.y + 3};
            f.Move(p);
        }
        f.Click(p);
        ASSERT_FALSE(f.state.carrying);
        // The piece lies under the pointer at the distance where it was grabbed, so scrolling the
        // frame has not displaced it.
        EXPECT_EQ(f.piece(3).x, p.x - f.puzzle.carry.grabOffsetX);
        ExpectAsRedrawn(f, f.puzzle.board);
    }
    {
        SCOPED_TRACE("a tray scrolled under its group carried in it");
        TrayScroll f;
        Tray& tray = *f.tray;
        // The fixture has not painted the tray, so both surfaces are brought up to date before the
        // carry begins. Differences found at the end then come from the carry and the scrolls.
        f.RedrawBoard();
        RedrawArea(f.puzzle, {0, 0, 200, 150}, tray, Refresh::Now);
        Point p = f.CarryTo(0, {30, 40}, &tray);
        // The distance from the piece to the pointer, which must survive each scroll although the
        // tray moves its contents.
        const Point grabbed{p.x - f.piece(0).x, p.y - f.piece(0).y};
        // The vertical axis comes twice with a horizontal step between, so a scroll also starts
        // from a tray already shifted both ways. Each LineDown asks for a single pixel.
        for (ScrollAxis axis : {ScrollAxis::Vertical, ScrollAxis::Horizontal, ScrollAxis::Vertical}) {
            const bool vertical = axis == ScrollAxis::Vertical;
            FakeBar bar = vertical ? FakeBar(tray.contentHeight, tray.visibleHeight, tray.scrollY)
                                   : FakeBar(tray.contentWidth, tray.visibleWidth, tray.scrollX);
            const Point shift = HandleScroll(f.puzzle, bar, tray, axis, ScrollRequest::LineDown, 0);
            ResumeCarryAfterScroll(f.play, tray, shift);
            // Still under the pointer, the group's box with its members.
            EXPECT_EQ((Point{p.x - f.piece(0).x, p.y - f.piece(0).y}), grabbed);
            // Moved only after the check above, since a pointer move places the carried group anew
            // and could hide a wrong position left by the scroll.
            p = {p.x + 5, p.y + 2};
            f.Move(p, &tray);
        }
        f.Click(p, &tray);
        ASSERT_FALSE(f.state.carrying);
        // The box is stored apart from the members' coordinates; comparing it with their union
        // shows whether scrolling, carrying and putting down moved both alike.
        EXPECT_EQ(f.group().bounds,
                  f.piece(0).GetBounds({.atPosition = true}).united(f.piece(1).GetBounds({.atPosition = true})));
        EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
        // Both holders are compared, as a stray copy could be left on the board even though the
        // carry took place in the tray.
        ExpectAsRedrawn(f, tray);
        ExpectAsRedrawn(f, f.puzzle.board);
    }
}

}  // namespace
