/*
 * Checks four parts of play: taking back a carried group, telling a click from a drag, drawing the
 * guide picture under scrolling, and laying boxes out in rows. The first three act on a
 * PlayFixture and compare the puzzle, the board or the background with a state noted earlier or
 * with worked values. The row layout works on plain sizes and needs no fixture.
 */
#include "model/invariants.h"
#include "play/board_commands.h"
#include "play/edge_pieces.h"
#include "play_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CancelCarry, PutsAGroupBackInItsPlacesAndOrderWithoutASound)
{
    PlayFixture f;
    // 0 and 1 joined as at home, with 4 above them in the order and 8 between them.
    f.piece(1).MoveTo(f.Beside(1, 0).x, f.Beside(1, 0).y, Redraw::No);
    f.Join({0, 1});
    // Piece 0 is at index 1 and piece 1 at index 4, so putting the group back as one block would
    // not restore this list.
    const std::vector<int> order{2, 0, 3, 8, 1, 5, 6, 7, 9, 10, 11, 4};
    f.puzzle.order = order;
    // Order and level hold the same fact twice and must agree before the redraw: order[4] is 1, so
    // piece 1 gets level 4.
    for (int level = 0; level < static_cast<int>(order.size()); ++level) f.piece(order[level]).level = level;
    f.RedrawBoard();
    const Surface before = f.board;
    const PieceGroup& group = f.puzzle.groups.front();
    const Rect bounds = group.bounds;
    const Point at0{f.piece(0).x, f.piece(0).y};

    f.CarryTo(1, {200, 300});
    ASSERT_TRUE(f.state.carrying);
    // The pick-up has to change the order, or the equality after the cancel would prove nothing.
    ASSERT_NE(f.puzzle.order, order);
    CancelCarry(f.play);

    EXPECT_FALSE(f.state.carrying);
    EXPECT_EQ(f.puzzle.order, order);
    EXPECT_EQ(group.bounds, bounds);
    EXPECT_EQ((Point{f.piece(0).x, f.piece(0).y}), at0);
    EXPECT_EQ(f.board, before);
    EXPECT_EQ(f.host.sounds, std::vector<PlaySound>{PlaySound::Click});  // the pick-up's alone
    EXPECT_EQ(f.host.cursor, PlayCursor::Puzzle);
    EXPECT_TRUE(f.puzzle.carry.imageDC.isNull());
    EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    // Nothing carried: nothing to take back.
    CancelCarry(f.play);
    EXPECT_EQ(f.puzzle.order, order);
}

TEST(Drag, APressThatPickedUpPutsDownOnReleaseOnlyAfterMovingBeyondTheDistance)
{
    struct Case {
        const char* what;
        bool pickUpByPress;  // the press picked the piece up (not a second click)
        int move;            // how far the pointer goes before the release
        bool carriedAfter;
    };
    // The limit itself still counts as in place: at 10 the piece stays in the hand, and 11 is the
    // first distance at which the release puts it down.
    const Case cases[] = {
        {"released in place", true, 0, true},
        {"released at the drag distance", true, 10, true},
        {"released beyond it", true, 11, false},
        {"a second click's press, then moved", false, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f;
        const Point grab = f.Centre(6);
        // After this click the piece is already carried, so the press puts it down and the release
        // 40 further on must leave it alone.
        if (!c.pickUpByPress) f.Click(grab);  // picked up by a click, put down by the press below
        PressAt(f.play, f.puzzle.board, grab.x, grab.y);
        f.Move({grab.x + c.move, grab.y});
        // Taken between the move and the release, because putting down must not shift the piece.
        const Point at{f.piece(6).x, f.piece(6).y};
        ReleaseAt(f.play, &f.puzzle.board, grab.x + c.move, grab.y);
        EXPECT_EQ(f.state.carrying, c.carriedAfter);
        EXPECT_EQ((Point{f.piece(6).x, f.piece(6).y}), at);
    }
}

TEST(GuidePicture, FollowsTheFramesScrollPosition)
{
    for (const Point scroll : {Point{0, 0}, Point{25, 30}}) {
        SCOPED_TRACE(scroll.x);
        PlayFixture f;
        f.puzzle.guideShown = true;
        // A frame scrolled by as much as the picture is larger than its view.
        f.puzzle.frameVisibleWidth -= scroll.x;
        f.puzzle.frameVisibleHeight -= scroll.y;
        f.puzzle.board.scrollX = scroll.x;
        f.puzzle.board.scrollY = scroll.y;
        DrawFrameBackground(f.puzzle);
        const Rect frame = GetFrameView(f.puzzle, FrameView::Unscrolled);
        for (int y = frame.top + 1; y < frame.bottom - 1; y += 5) {
            for (int x = frame.left + 1; x < frame.right - 1; x += 5) {
                // One pixel inside the frame's left edge shows picture column 1 unscrolled, and
                // column 26 when scrolled by 25.
                const Pixel picture = f.picture.pixel(x - frame.left + scroll.x, y - frame.top + scroll.y);
                const Pixel shown = f.background.pixel(x, y);
                for (int shift : {0, 8, 16}) {
                    // Four fifths white and one fifth picture: a channel value of 100 gives 204 +
                    // 20 = 224. The tolerance of 1 takes up rounding.
                    const double expected = 255 * 0.8 + ((picture >> shift) & 0xFF) * 0.2;
                    ASSERT_NEAR(static_cast<double>((shown >> shift) & 0xFF), expected, 1.0) << x << ", " << y;
                }
            }
        }
    }
}

TEST(LayOutInRows, RowsHoldWhatFitsAndABoxTooWideHasARowOfItsOwn)
{
    const std::vector<Point> sizes{{50, 40}, {30, 20}, {130, 10}, {20, 25}, {20, 5}};
    const std::vector<Point> corners = LayOutInRows(sizes, 100, 4);
    ASSERT_EQ(corners.size(), sizes.size());
    std::vector<Rect> boxes;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        boxes.push_back(Rect::fromSize(corners[i].x, corners[i].y, sizes[i].x, sizes[i].y));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].left, 4);
        EXPECT_GE(boxes[i].top, 4);
        for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " " << j;
    }
    // The first two share a row; the wide one stands alone; the last two share the next.
    EXPECT_EQ(corners[1].y, corners[0].y);
    // A row is as high as its tallest box: box 0 reaches 40 down and box 1 only 20, so the next
    // row is measured from box 0.
    EXPECT_GE(corners[2].y, boxes[0].bottom);
    EXPECT_EQ(corners[2].x, 4);
    EXPECT_GE(corners[3].y, boxes[2].bottom);
    EXPECT_EQ(corners[4].y, corners[3].y);
    EXPECT_LE(boxes[4].right, 100);
}

}  // namespace
