/*
 * Runs the commands that act on the whole puzzle at once, namely shuffling, uncovering hidden
 * pieces, the home pattern, outline options and gathering pieces into a smaller board, and checks
 * both the model and the pixels. Positions, z-order and groups are compared with snapshots taken
 * before the command, and CheckPuzzleInvariants gives an empty string when the model is
 * consistent. Pixels are read from the fixture's board, background and tray surfaces, while its
 * recording windows list the rectangles that were refreshed. Where random numbers matter, a second
 * fixture in the same starting state predicts them.
 */
#include "model/invariants.h"
#include "play/board_commands.h"
#include "play_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The height is that of the full board although the top is at 30, so the rectangle ends 30 rows
// below the board. The tests expect exactly this rectangle, not one clipped to the board.
const Rect kScatterArea = Rect::fromSize(0, 30, BoardFixture::kBoardWidth, BoardFixture::kBoardHeight);

// Indexed by piece and not by z-order, so snapshots can be compared even when the order has
// changed.
std::vector<Point> Positions(const Puzzle& p)
{
    std::vector<Point> at;
    for (const Piece& piece : p.pieces) at.push_back({piece.x, piece.y});
    return at;
}

// The outline of piece i where the board or its tray shows it.
Region Shown(PlayFixture& f, int i)
{
    const Piece& p = f.piece(i);
    // A set piece keeps its unscrolled home position and is shown at home minus scroll, while a
    // loose piece does not move with the scroll.
    const int dx = p.set ? -f.puzzle.board.scrollX : 0;
    const int dy = p.set ? -f.puzzle.board.scrollY : 0;
    return p.region.translated(p.x + dx, p.y + dy);
}

// Every pixel of `area` on `surface` is black exactly where `lines` holds it; elsewhere the
// picture shows, which is never black.
void ExpectLinesExactly(const Surface& surface, const Region& area, const Region& lines, const std::string& what)
{
    SCOPED_TRACE(what);
    const Rect box = area.boundingRect();
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            // The bounding box may also hold pixels of neighbours or background, whose colour says
            // nothing about these lines.
            if (!area.contains(x, y)) continue;
            // Comparing two truth values catches a missing line as well as a stray one.
            ASSERT_EQ(surface.pixel(x, y) == kBlack, lines.contains(x, y)) << x << "," << y;
        }
}

TEST(ShufflePieces, ScattersLooseBoardPiecesFromTheGeneratorAndKeepsTheRest)
{
    PlayFixture f;
    PlayFixture reference;  // the same generator state, to tell where each piece must go
    const Point beside = f.Beside(1, 0);
    // Piece 1 is put where it fits piece 0 before the two are joined, so the group's shape is a
    // proper one.
    f.piece(1).MoveTo(beside.x, beside.y, Redraw::No);
    const int group = f.Join({0, 1});
    f.SetAtHome(5);
    Tray& tray = f.AddTray(120, 100);
    f.PutInTray(10, tray, {10, 10});
    // Makes the z-order differ from the array order. The shuffle must deal out points by array
    // index and still leave this order alone.
    BringToTop(f.puzzle, 3);
    BringToTop(f.puzzle, 7);
    ASSERT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    const std::vector<int> order = f.puzzle.order;
    const std::vector<Point> before = Positions(f.puzzle);
    const Rect groupBounds = f.puzzle.groups.front().bounds;
    const Rect preview = Rect::fromSize(f.puzzle.previewX, f.puzzle.previewY, f.puzzle.previewWidth, f.puzzle.previewHeight);

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ShufflePieces(f.puzzle);
        for (int i = 0; i < f.puzzle.pieceCount; ++i) {
            const Piece& p = f.piece(i);
            // Grouped, set and tray pieces stay put, and the reference draws no point for them. If
            // the shuffle used up a number on one of them, every later loose piece would be
            // compared with the wrong point.
            if (i == 0 || i == 1 || i == 5 || i == 10) {
                EXPECT_EQ((Point{p.x, p.y}), before[static_cast<std::size_t>(i)]) << i;
                continue;
            }
            // In array order, each piece takes the next scatter point for its whole box.
            EXPECT_EQ((Point{p.x, p.y}), reference.puzzle.RandomScatterPoint(p.width, p.height)) << i;
            EXPECT_GE(p.x, 0) << i;
            EXPECT_GE(p.y, 30) << i;
            // Strictly less, so at least one column stays free at the right, and likewise one row
            // at the bottom.
            EXPECT_LT(p.x + p.width, BoardFixture::kBoardWidth) << i;
            EXPECT_LT(p.y + p.height, BoardFixture::kBoardHeight) << i;
            // Only the top left corner is kept out of the preview; the rest of the piece may reach
            // into it.
            EXPECT_FALSE(preview.contains(p.x, p.y)) << i;
        }
        EXPECT_EQ(f.puzzle.order, order);
        EXPECT_EQ(f.puzzle.groups.front().bounds, groupBounds);
        EXPECT_EQ(f.puzzle.groups.front().id, group);
        EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    }

    // The board shows the new layout, rebuilt in z-order.
    ASSERT_FALSE(f.boardWindow.refreshed.empty());
    EXPECT_EQ(f.boardWindow.refreshed.back(), kScatterArea);
    // A redraw from the model must change nothing, which shows that the shuffle itself left the
    // board up to date.
    const Surface shown = f.board;
    f.RedrawBoard();
    EXPECT_EQ(f.board, shown);
}

TEST(ShufflePieces, NothingLooseMovesNothingAndOnlyRedrawsTheBoard)
{
    struct Case {
        const char* name;
        std::function<void(PlayFixture&)> arrange;
    };
    const std::vector<Case> cases = {
        {"all grouped",
         [](PlayFixture& f) {
             f.Join({0, 1, 2, 3});
             f.Join({4, 5, 6, 7, 8, 9, 10, 11});
         }},
        {"all set",
         [](PlayFixture& f) {
             for (int i = 0; i < f.puzzle.pieceCount; ++i) f.SetAtHome(i);
         }},
        {"all in a tray",
         [](PlayFixture& f) {
             Tray& tray = f.AddTray(300, 200);
             // Four to a row, 64 pixels apart: piece 6 goes to column 2, row 1, at (128, 64).
             for (int i = 0; i < f.puzzle.pieceCount; ++i) f.PutInTray(i, tray, {(i % 4) * 64, (i / 4) * 64});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFixture f;
        PlayFixture reference;
        c.arrange(f);
        const std::vector<Point> before = Positions(f.puzzle);
        const std::vector<int> order = f.puzzle.order;
        // Counted after the arrangement, so that only refreshes made by the shuffle are measured.
        const std::size_t refreshes = f.boardWindow.refreshed.size();
        ShufflePieces(f.puzzle);
        EXPECT_EQ(Positions(f.puzzle), before);
        EXPECT_EQ(f.puzzle.order, order);
        // The next numbers agree only if both generators have advanced equally far, so even a
        // number drawn and thrown away would show.
        EXPECT_EQ(f.puzzle.random.Next(), reference.puzzle.random.Next());  // no number drawn
        ASSERT_EQ(f.boardWindow.refreshed.size(), refreshes + 1);
        EXPECT_EQ(f.boardWindow.refreshed.back(), kScatterArea);
        for (const RecordingWindow& w : f.trayWindows) EXPECT_TRUE(w.refreshed.empty());
    }
}

TEST(ShowHiddenPieces, WithoutSetPiecesTheOrderStays)
{
    PlayFixture f;
    // Gives an order other than the array order, so that a command which rebuilt it by index would
    // be noticed.
    for (int i : {4, 0, 9}) BringToTop(f.puzzle, i);
    const std::vector<int> order = f.puzzle.order;
    ShowHiddenPieces(f.puzzle);
    EXPECT_EQ(f.puzzle.order, order);
    ASSERT_FALSE(f.boardWindow.refreshed.empty());
    EXPECT_EQ(f.boardWindow.refreshed.back(), GetFrameView(f.puzzle, FrameView::Unscrolled));
}

TEST(ShowHiddenPieces, SetPiecesGoBeneathTheLooseOnesWhichKeepTheirOrder)
{
    PlayFixture f;
    // Loose piece 0 lies in the frame, its middle under the middle of piece 5, which was set
    // after 0 was put down.
    for (int i : {2, 9, 5}) f.SetAtHome(i);
    const Point inside = f.Centre(5);
    const Point middle0 = f.Centre(0);
    // Shifting by the difference of the two centres puts the middle of piece 0 exactly on the
    // point tested below.
    f.piece(0).MoveTo(f.piece(0).x + inside.x - middle0.x, f.piece(0).y + inside.y - middle0.y, Redraw::No);
    BringToTop(f.puzzle, 0);
    // From the top down the order is now 7, 5, 9, 2, 0, so the set piece 5 covers the middle of
    // piece 0.
    for (int i : {2, 9, 5}) BringToTop(f.puzzle, i);
    BringToTop(f.puzzle, 7);
    f.RedrawBoard();
    const Piece& hidden = f.piece(0);
    // The colour piece 0 would show at this point: the offset within the piece plus the place in
    // the picture where the piece begins.
    const Pixel ofHidden =
        BoardFixture::PicturePixel(inside.x - hidden.x + hidden.pictureX, inside.y - hidden.y + hidden.pictureY);
    // Makes sure the piece really is hidden beforehand; otherwise the check after the command
    // would prove nothing.
    ASSERT_NE(f.board.pixel(inside.x, inside.y), ofHidden);

    // The loose pieces from bottom to top, taken before the command, since their order among
    // themselves must survive it.
    std::vector<int> loose;
    for (int index : f.puzzle.order)
        if (!f.piece(index).set) loose.push_back(index);
    ShowHiddenPieces(f.puzzle);

    // In array order each set piece took slot 0, so the last one lies lowest.
    std::vector<int> expected = {9, 5, 2};
    expected.insert(expected.end(), loose.begin(), loose.end());
    EXPECT_EQ(f.puzzle.order, expected);
    EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    EXPECT_EQ(f.board.pixel(inside.x, inside.y), ofHidden);
    EXPECT_EQ(f.boardWindow.refreshed.back(), GetFrameView(f.puzzle, FrameView::Unscrolled));
}

TEST(RefreshPattern, ToggledTwiceLeavesTheFrameAsItWas)
{
    PlayFixture f;  // every piece lies left of the frame, so the frame shows the background
    const Surface background = f.background;
    const Surface board = f.board;
    const Rect frame = GetFrameView(f.puzzle, FrameView::Unscrolled);

    RefreshPattern(f.puzzle, PatternToggle::Flip);
    EXPECT_TRUE(f.puzzle.patternShown);
    Region lines;
    // The pattern is the outline of each piece at its home, whether or not the piece is there.
    for (const Piece& p : f.puzzle.pieces) lines.unite(p.region.frame().translated(p.homeX, p.homeY));
    // The frame less itself shrunk by one pixel on each side leaves a border one pixel wide.
    lines.unite(Region::rect(frame).subtracted(Region::rect({frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1})));
    for (int y = 0; y < BoardFixture::kBoardHeight; ++y)
        for (int x = 0; x < BoardFixture::kBoardWidth; ++x) {
            const Pixel expected = !frame.contains(x, y) ? background.pixel(x, y) : lines.contains(x, y) ? kBlack : kWhite;
            ASSERT_EQ(f.background.pixel(x, y), expected) << x << "," << y;
            // Outside the frame the board must keep its pieces untouched. Inside it no piece lies,
            // so the pattern shows bare.
            const Pixel onBoard = frame.contains(x, y) ? expected : board.pixel(x, y);
            ASSERT_EQ(f.board.pixel(x, y), onBoard) << x << "," << y;
        }
    EXPECT_EQ(f.boardWindow.refreshed.back(), frame);

    RefreshPattern(f.puzzle, PatternToggle::Flip);
    EXPECT_FALSE(f.puzzle.patternShown);
    EXPECT_EQ(f.background, background);
    EXPECT_EQ(f.board, board);
}

TEST(RefreshPattern, FollowsTheScrollPositionInsideTheFrameOnly)
{
    PlayFixture f;
    const Surface outside = f.background;
    RefreshPattern(f.puzzle, PatternToggle::Flip);
    const Surface unscrolled = f.background;

    f.puzzle.board.scrollX = 30;
    f.puzzle.board.scrollY = 10;
    // Keep redraws the pattern for the new scroll position without switching it off, which Flip
    // would do here.
    RefreshPattern(f.puzzle, PatternToggle::Keep);
    EXPECT_TRUE(f.puzzle.patternShown);
    const Rect frame = GetFrameView(f.puzzle, FrameView::Unscrolled);
    // The border does not scroll with the pattern, so it is checked apart from the interior.
    const Rect inner{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    int lineCount = 0;
    for (int y = 0; y < BoardFixture::kBoardHeight; ++y)
        for (int x = 0; x < BoardFixture::kBoardWidth; ++x) {
            if (!frame.contains(x, y)) {
                ASSERT_EQ(f.background.pixel(x, y), outside.pixel(x, y)) << "no line outside the frame " << x << "," << y;
            } else if (!inner.contains(x, y)) {
                ASSERT_EQ(f.background.pixel(x, y), kBlack) << "the frame's own line " << x << "," << y;
            } else if (inner.contains(x + 30, y + 10)) {
                // Pixel (x, y) now shows what stood at (x + 30, y + 10). Points whose source falls
                // outside the interior are skipped, because the unscrolled copy holds border or
                // plain background there.
                ASSERT_EQ(f.background.pixel(x, y), unscrolled.pixel(x + 30, y + 10)) << x << "," << y;
                lineCount += f.background.pixel(x, y) == kBlack;
            }
        }
    // Without this the comparison could pass on a stretch that is white throughout.
    EXPECT_GT(lineCount, 0);
    EXPECT_EQ(f.board.pixel(frame.left + 20, frame.top + 20), f.background.pixel(frame.left + 20, frame.top + 20));
}

TEST(SetOutlineOptions, OutlinesFollowTheRulesForEveryKindOfPieceAndInTrays)
{
    PlayFixture f;
    const Point beside = f.Beside(1, 0);
    f.piece(1).MoveTo(beside.x, beside.y, Redraw::No);
    f.Join({0, 1});
    f.SetAtHome(5);  // 5 and 6 side by side at home
    f.SetAtHome(6);
    Tray& tray = f.AddTray(120, 100);
    f.PutInTray(10, tray, {20, 20});

    struct Case {
        bool outline;
        bool setOutline;
    };
    // One after another, so each step changes what must show.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "outline " << c.outline << ", set outline " << c.setOutline);
        // Read anew at each step, so that exactly one tray refresh per change can be demanded.
        const std::size_t trayRefreshes = f.trayWindows.front().refreshed.size();
        SetOutlineOptions(f.puzzle, {.drawOutline = c.outline, .drawSetOutline = c.setOutline});
        EXPECT_EQ(f.puzzle.drawOutline, c.outline);
        EXPECT_EQ(f.puzzle.drawSetOutline, c.setOutline);
        // The options are held by the puzzle and by each piece, and the two must agree, for
        // grouped, set and tray pieces too.
        for (const Piece& p : f.puzzle.pieces) {
            EXPECT_EQ(p.drawOutline, c.outline);
            EXPECT_EQ(p.drawSetOutline, c.setOutline);
        }

        const Region loose = Shown(f, 3);
        ExpectLinesExactly(f.board, loose, c.outline ? loose.frame() : Region(), "loose piece");
        // The frame of the union has no line along the joint, so a group is outlined as one piece.
        const Region group = Shown(f, 0).united(Shown(f, 1));
        ExpectLinesExactly(f.board, group, c.outline ? group.frame() : Region(), "group");
        const Region set = Shown(f, 5).united(Shown(f, 6));
        // Set outlines take precedence: each set piece then gets its own frame, the shared edge
        // between 5 and 6 included. With only the general outline on, the set pieces are framed as
        // one block, and with both off no line is drawn.
        const Region setLines = c.setOutline ? Shown(f, 5).frame().united(Shown(f, 6).frame())
                                : c.outline  ? set.frame()
                                             : Region();
        ExpectLinesExactly(f.board, set, setLines, "set pieces");
        const Region inTray = Shown(f, 10);
        // A tray piece is placed in its tray's coordinates and drawn on the tray's own surface,
        // not on the board's.
        ExpectLinesExactly(tray.surfaceDC, inTray, c.outline ? inTray.frame() : Region(), "piece in a tray");

        EXPECT_EQ(f.boardWindow.refreshed.back(), kScatterArea);
        ASSERT_EQ(f.trayWindows.front().refreshed.size(), trayRefreshes + 1);
        EXPECT_EQ(f.trayWindows.front().refreshed.back(), (Rect{0, 0, 120, 100}));
    }
}

TEST(GatherPiecesInto, WhatLiesWhollyBeyondASmallerBoardComesBackJustInside)
{
    PlayFixture f;
    Tray& tray = f.AddTray(100, 100);
    f.PutInTray(10, tray, {600, 400});  // trays keep their own pieces
    f.SetAtHome(11);
    f.piece(3).MoveTo(600, 100, Redraw::No);   // beyond the right edge
    f.piece(8).MoveTo(610, 420, Redraw::No);   // beyond the corner
    f.piece(5).MoveTo(480, 200, Redraw::No);   // across the right edge: stays
    f.piece(6).MoveTo(-200, 150, Redraw::No);  // left of the board, as a frame moved into view leaves it
    f.piece(7).MoveTo(200, -300, Redraw::No);  // above it
    f.piece(1).MoveTo(f.Beside(1, 0).x, f.Beside(1, 0).y, Redraw::No);
    const int group = f.Join({0, 1});
    // The distance between the members, which must stay the same because a group has to come back
    // as a whole.
    const Point apart{f.piece(1).x - f.piece(0).x, f.piece(1).y - f.piece(0).y};
    for (int m : {0, 1}) f.piece(m).MoveTo(f.piece(m).x + 300, f.piece(m).y + 340, Redraw::No);
    // The group holds a position of its own besides those of its members, so it is shifted by the
    // same (300, 340).
    f.puzzle.currentGroup->MoveTo(f.puzzle.currentGroup->x + 300, f.puzzle.currentGroup->y + 340);
    const std::vector<int> order = f.puzzle.order;
    const Point set{f.piece(11).x, f.piece(11).y};

    // The board's visible size is changed first, and the command is then given the same size.
    f.puzzle.board.visibleWidth = 500;
    f.puzzle.board.visibleHeight = 350;
    GatherPiecesInto(f.puzzle, 500, 350);

    // Edges are compared by the piece's bounds and not by its x and y, since the bounds decide
    // where it is seen to end.
    const auto box = [&](int i) { return f.piece(i).GetBounds({.atPosition = true}); };
    // The right edge lands exactly on the new width, while y stays at 100: only the axis on which
    // the piece lay outside is corrected. Piece 8 lay outside on both, so both change.
    EXPECT_EQ(box(3).right, 500);
    EXPECT_EQ(f.piece(3).y, 100);
    EXPECT_EQ((Point{box(8).right, box(8).bottom}), (Point{500, 350}));
    EXPECT_EQ(f.piece(5).x, 480);
    // On the left and at the top pieces come back to the scatter limits, not to zero, and again
    // the other coordinate is kept.
    EXPECT_EQ((Point{box(6).left, f.piece(6).y}), (Point{f.puzzle.scatterLeft, 150}));
    EXPECT_EQ((Point{f.piece(7).x, box(7).top}), (Point{200, f.puzzle.scatterTop}));
    const PieceGroup& g = *f.puzzle.GroupWithId(group);
    EXPECT_EQ(g.bounds.bottom, 350);
    // The stored bounds must be moved along with the members, or they would no longer enclose
    // them.
    EXPECT_EQ(g.bounds, box(0).united(box(1)));
    EXPECT_EQ((Point{f.piece(1).x - f.piece(0).x, f.piece(1).y - f.piece(0).y}), apart);
    EXPECT_EQ((Point{f.piece(10).x, f.piece(10).y}), (Point{600, 400}));
    EXPECT_EQ((Point{f.piece(11).x, f.piece(11).y}), set);
    EXPECT_EQ(f.puzzle.order, order);
    EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
}

}  // namespace
