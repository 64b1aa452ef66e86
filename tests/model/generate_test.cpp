/*
 * Checks how Puzzle::Generate cuts a picture into pieces: cell sizes, edge kinds, regions, homes,
 * scatter points and refusals. The Generate tests let BoardFixture::Prepare set the counts,
 * picture size and style, then cut, usually with a fixed seed, and read the pieces back. Prepare
 * has to come first, since Generate works from what it set. The two Random tests seed the puzzle's
 * own generator and call the drawing methods directly, without a cut.
 */
#include "model/invariants.h"
#include "model/puzzle.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Cell width of column n and height of row m as Generate lays them out, read back from the
// pieces' cells (boxes without tabs).
std::vector<int> ColumnWidths(const Puzzle& p)
{
    std::vector<int> widths;
    for (int n = 0; n < p.columns; ++n) widths.push_back(p.piece(n).GetBounds({.withoutTabs = true}).width());
    return widths;
}

std::vector<int> RowHeights(const Puzzle& p)
{
    std::vector<int> heights;
    // Pieces are stored row by row, so m * columns is the first of row m: with 10 columns, row 2
    // starts at piece 20.
    for (int m = 0; m < p.rows; ++m)
        heights.push_back(p.piece(m * p.columns).GetBounds({.withoutTabs = true}).height());
    return heights;
}

TEST(Generate, CellSizesGiveTheRemainderToTheFirstColumnsAndRows)
{
    struct Case {
        int columns, rows, width, height;
        std::vector<int> widths, heights;
        int knob;  // from the base row height, the same in every row
    };
    // 103 over 10 columns is 10 with 3 left over, so the first three get 11; 100 over 7 rows is 14
    // with 2 left over. The knob is the base height over 8, rounded down: 14 / 8 = 1 and 23 / 8 =
    // 2.
    const Case cases[] = {
        {10, 7, 103, 100, {11, 11, 11, 10, 10, 10, 10, 10, 10, 10}, {15, 15, 14, 14, 14, 14, 14}, 1},
        // Rows of 24 and 23: a knob of 24 / 8 in the first rows would not fit the sockets below.
        {3, 4, 90, 94, {30, 30, 30}, {24, 24, 23, 23}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        BoardFixture f;
        f.Prepare(c.columns, c.rows, c.width, c.height, PieceStyle::Jigsaw);
        ASSERT_EQ(f.puzzle.Generate(11), GenerateResult::Made);
        EXPECT_EQ(ColumnWidths(f.puzzle), c.widths);
        EXPECT_EQ(RowHeights(f.puzzle), c.heights);
        for (const Piece& piece : f.puzzle.pieces) EXPECT_EQ(piece.knobSize, c.knob);
        // Homes of the cells follow the frame's origin.
        const Piece& last = f.puzzle.pieces.back();
        // A home is the corner of the box with its tabs, and a tab sticks out by two knob sizes;
        // adding that back gives the cell's corner. In the first case the last cell starts at 300
        // + 103 - 10 = 393, so the widths before it must add up to 93.
        EXPECT_EQ(last.homeX + (last.leftEdge == EdgeKind::Tab ? 2 * c.knob : 0), 300 + c.width - c.widths.back());
        EXPECT_EQ(last.homeY + (last.topEdge == EdgeKind::Tab ? 2 * c.knob : 0), 200 + c.height - c.heights.back());
    }
}

TEST(Generate, EdgesAreFlatOnTheBorderAndTabAgainstSocketInside)
{
    struct Case {
        int columns, rows;
        PieceStyle style;
    };
    // In a single column, a single row or a single piece, opposite sides of one piece lie on the
    // border at once.
    for (const Case c : {Case{6, 5, PieceStyle::Jigsaw}, Case{1, 6, PieceStyle::Jigsaw}, Case{6, 1, PieceStyle::Jigsaw},
                         Case{1, 1, PieceStyle::Jigsaw}, Case{5, 4, PieceStyle::Rectangles}}) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        BoardFixture f;
        f.Prepare(c.columns, c.rows, 240, 180, c.style);
        ASSERT_EQ(f.puzzle.Generate(5), GenerateResult::Made);
        EXPECT_EQ(f.puzzle.pieceCount, c.columns * c.rows);
        EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");  // seams, borders, neighbours, order
        for (const Piece& piece : f.puzzle.pieces) {
            EXPECT_NE(piece.topEdge, EdgeKind::Unset);
            if (c.style == PieceStyle::Rectangles) {
                EXPECT_EQ(piece.knobSize, 0);
            }
        }
        if (c.columns * c.rows == 1) {
            const Piece& only = f.puzzle.pieces[0];
            // A missing neighbour is -1, so four of them add up to -4.
            EXPECT_EQ(only.upNeighbour + only.downNeighbour + only.leftNeighbour + only.rightNeighbour, -4);
            EXPECT_EQ(only.region, Region::rect({0, 0, 240, 180}));
        }
    }
}

// How many 4-connected parts a region falls into.
int Parts(const Region& region)
{
    const Rect box = region.boundingRect();
    // One mark per pixel of the bounding box, row by row; at() subtracts the box's corner, so it
    // may only be asked about pixels inside the box.
    std::vector<char> seen(static_cast<std::size_t>(box.width() * box.height()), 0);
    auto at = [&](int x, int y) -> char& { return seen[static_cast<std::size_t>((y - box.top) * box.width() + x - box.left)]; };
    int parts = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            if (at(x, y) || !region.contains(x, y)) continue;
            ++parts;
            std::vector<Point> stack{{x, y}};
            at(x, y) = 1;
            while (!stack.empty()) {
                const Point p = stack.back();
                stack.pop_back();
                for (const Point n : {Point{p.x + 1, p.y}, Point{p.x - 1, p.y}, Point{p.x, p.y + 1}, Point{p.x, p.y - 1}}) {
                    // The box test comes first because at() would index outside seen for a pixel
                    // beyond the box. Marking a pixel when it is pushed, not when it is popped,
                    // keeps it from being stacked twice.
                    if (!box.contains(n.x, n.y) || at(n.x, n.y) || !region.contains(n.x, n.y)) continue;
                    at(n.x, n.y) = 1;
                    stack.push_back(n);
                }
            }
        }
    return parts;
}

TEST(Generate, PiecesAtHomeCoverThePictureExactlyOnceEachInOnePart)
{
    struct Case {
        int columns, rows, width, height;
    };
    // Ordinary proportions, with and without remainders (rows of 24 and 23 among them), and
    // cells far narrower than high, where sockets left and right must not meet; a seed each.
    for (const Case c : {Case{12, 9, 300, 200}, Case{7, 5, 301, 203}, Case{20, 15, 640, 480}, Case{5, 4, 150, 94},
                         Case{15, 5, 1500, 1000}, Case{40, 2, 800, 600}}) {
        // The last seed is above 2147483647, so it has to be carried as an unsigned number all the
        // way.
        for (std::uint32_t seed : {1u, 12345u, 4000000000u}) {
            SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " seed " << seed);
            BoardFixture f;
            f.Prepare(c.columns, c.rows, c.width, c.height, PieceStyle::Jigsaw);
            ASSERT_EQ(f.puzzle.Generate(seed), GenerateResult::Made);
            // Without knobs the pieces would be plain cells, and covering the picture would prove
            // little.
            ASSERT_GT(f.puzzle.pieces[0].knobSize, 1);
            std::vector<int> cover(static_cast<std::size_t>(c.width * c.height), 0);
            for (const Piece& piece : f.puzzle.pieces) {
                // Regions are in the piece's own coordinates; pictureX and pictureY move them into
                // the picture. Bands end before bottom and spans before right, so pieces that meet
                // there share no pixel.
                for (const auto& band : piece.region.bands())
                    for (const auto& span : piece.region.spans(band))
                        for (int y = band.top + piece.pictureY; y < band.bottom + piece.pictureY; ++y)
                            for (int x = span.left + piece.pictureX; x < span.right + piece.pictureX; ++x) {
                                ASSERT_TRUE(x >= 0 && x < c.width && y >= 0 && y < c.height) << x << "," << y;
                                ++cover[static_cast<std::size_t>(y * c.width + x)];
                            }
            }
            // 0 is a gap between pieces, 2 or more an overlap.
            for (int i = 0; i < c.width * c.height; ++i)
                ASSERT_EQ(cover[static_cast<std::size_t>(i)], 1) << "pixel " << i % c.width << "," << i / c.width;
            for (int i = 0; i < f.puzzle.pieceCount; ++i) ASSERT_EQ(Parts(f.puzzle.piece(i).region), 1) << "piece " << i;
        }
    }
}

TEST(Generate, KnobSizeZeroKeepsTheKindsButCutsRectangles)
{
    BoardFixture f;
    f.Prepare(4, 10, 100, 70, PieceStyle::Jigsaw);  // rows 7 high: k = 0
    ASSERT_EQ(f.puzzle.Generate(9), GenerateResult::Made);
    // Edge kinds are still drawn when the knob size is 0, so tabs or sockets must turn up although
    // every region is a full box.
    bool sawKnob = false;
    for (const Piece& piece : f.puzzle.pieces) {
        EXPECT_EQ(piece.knobSize, 0);
        EXPECT_EQ(piece.region, Region::rect({0, 0, piece.width, piece.height}));
        sawKnob = sawKnob || piece.rightEdge == EdgeKind::Tab || piece.rightEdge == EdgeKind::Socket;
    }
    EXPECT_TRUE(sawKnob);
}

TEST(Generate, TheSameSeedCutsTheSamePuzzle)
{
    // Each call cuts on a fixture of its own, so no generator state carries over and the seed is
    // the only difference between two results.
    auto edges = [](std::uint32_t seed) {
        BoardFixture f;
        f.Prepare(8, 6, 320, 240, PieceStyle::Jigsaw);
        EXPECT_EQ(f.puzzle.Generate(seed), GenerateResult::Made);
        std::vector<int> out;
        for (const Piece& p : f.puzzle.pieces) {
            out.insert(out.end(), {static_cast<int>(p.bottomEdge), static_cast<int>(p.rightEdge), p.x, p.y});
        }
        return out;
    };
    EXPECT_EQ(edges(77), edges(77));
    EXPECT_NE(edges(77), edges(78));
}

TEST(Generate, CutsMadeOneAfterTheOtherDifferAndTheirSeedCutsThemAgain)
{
    BoardFixture f;
    f.Prepare(8, 6, 320, 240, PieceStyle::Jigsaw);
    ASSERT_EQ(f.puzzle.Generate(), GenerateResult::Made);
    // Generate without an argument chooses a seed and leaves it here; it is read now because the
    // next call replaces it.
    const std::uint32_t first = f.puzzle.lastSeed;
    std::vector<EdgeKind> firstEdges;
    for (const Piece& p : f.puzzle.pieces) firstEdges.push_back(p.rightEdge);
    ASSERT_EQ(f.puzzle.Generate(), GenerateResult::Made);  // within the same second
    EXPECT_NE(f.puzzle.lastSeed, first);
    ASSERT_EQ(f.puzzle.Generate(first), GenerateResult::Made);
    std::vector<EdgeKind> again;
    for (const Piece& p : f.puzzle.pieces) again.push_back(p.rightEdge);
    EXPECT_EQ(again, firstEdges);
}

// Pins the order of the draws: bottom edge, right edge, then x and y of the scatter point. An
// added or swapped draw would make a given seed cut a different puzzle.
TEST(Generate, FirstDrawsDecideTheFirstPiece)
{
    // Seed 1 draws 41, 18467, 6334, 26500, ...: bottom Tab (41 < 16384), right Socket
    // (18467), then the scatter point from 6334 and 26500.
    BoardFixture f;
    f.Prepare(3, 3, 90, 90, PieceStyle::Jigsaw);
    ASSERT_EQ(f.puzzle.Generate(1), GenerateResult::Made);
    const Piece& first = f.puzzle.pieces[0];
    EXPECT_EQ(first.bottomEdge, EdgeKind::Tab);
    EXPECT_EQ(first.rightEdge, EdgeKind::Socket);
    // x = floor(6334 / 32768 × (640 − 30 − 0)), y = floor(26500 / 32768 × (480 − 30 − 30) + 30)
    EXPECT_EQ(first.x, 117);
    EXPECT_EQ(first.y, 369);
}

TEST(RandomEdgeKind, EvenSplitAtHalfTheRange)
{
    // Find seeds whose first draw is 16383 and 16384 by stepping the state directly.
    auto seedFor = [](int wanted) {
        // The search has no upper end: it relies on the wanted value being the first draw of some
        // seed.
        for (std::uint32_t seed = 0;; ++seed) {
            Random r;
            r.Seed(seed);
            if (r.Next() == wanted) return seed;
        }
    };
    Puzzle p;
    // Draws run from 0 to 32767, so 16383 ends the lower half and 16384 begins the upper; a split
    // that is off by one shows here.
    p.random.Seed(seedFor(16383));
    EXPECT_EQ(p.RandomEdgeKind(), EdgeKind::Tab);
    p.random.Seed(seedFor(16384));
    EXPECT_EQ(p.RandomEdgeKind(), EdgeKind::Socket);
}

TEST(RandomScatterPoint, AvoidsThePreviewAndFallsBackBesideIt)
{
    BoardFixture f;
    f.Prepare(4, 4, 100, 100, PieceStyle::Rectangles);
    f.puzzle.random.Seed(42);
    for (int i = 0; i < 2000; ++i) {
        const Point at = f.puzzle.RandomScatterPoint(25, 25);
        // The preview covers x below 60 and y below 70, so being clear of it on one axis is
        // enough.
        ASSERT_TRUE(at.x >= 60 || at.y >= 70) << at.x << "," << at.y;
        ASSERT_GE(at.x, 0);
        ASSERT_LE(at.x, 640 - 25);
        ASSERT_GE(at.y, 30);
        ASSERT_LE(at.y, 480 - 25);
    }
    // A board whose only room lies beside the preview, or only below it: a point clear of
    // the preview on one axis is taken there.
    struct Room {
        const char* where;
        int boardWidth, boardHeight;
    };
    // For a 1 x 1 piece, a board height of 71 gives y from 30 to 69, so only x from 60 on is
    // clear; a width of 61 gives x from 0 to 59, so only y from 70 on is.
    for (const Room r : {Room{"beside", 640, 71}, Room{"below", 61, 480}}) {
        f.puzzle.board.visibleWidth = r.boardWidth;
        f.puzzle.board.visibleHeight = r.boardHeight;
        const Point at = f.puzzle.RandomScatterPoint(1, 1);
        // (65, 75) is the fallback point, 5 past the preview on each axis; getting it here would
        // mean giving up although there was room.
        EXPECT_NE(at, (Point{65, 75})) << r.where;
        EXPECT_TRUE(at.x >= 60 || at.y >= 70) << r.where << " " << at.x << "," << at.y;
    }
    // A board no larger than the preview: every attempt lands on it.
    f.puzzle.board.visibleWidth = 60;
    f.puzzle.board.visibleHeight = 70;
    // Here x ends at 58 and y at 68, so no draw can succeed, and the call returns only because its
    // attempts are limited.
    EXPECT_EQ(f.puzzle.RandomScatterPoint(1, 1), (Point{65, 75}));
}

TEST(Generate, BadCountsBuildNothing)
{
    struct Case {
        const char* what;
        int columns, rows;
        GenerateResult result;
    };
    // 46000 x 46000 is 2116000000, which still fits a signed 32-bit count, so that row must be
    // refused for its storage; 100000 x 100000 already fails as a count.
    const Case cases[] = {
        {"no columns", 0, 5, GenerateResult::NothingToMake},
        {"no rows", 5, 0, GenerateResult::NothingToMake},
        {"count past 32 bits", 100000, 100000, GenerateResult::OutOfMemory},
        {"records beyond memory", 46000, 46000, GenerateResult::OutOfMemory},
    };
    for (const Case& c : cases) {
        BoardFixture f;
        f.Prepare(c.columns, c.rows, 200, 200, PieceStyle::Jigsaw);
        EXPECT_EQ(f.puzzle.Generate(1), c.result) << c.what;
        EXPECT_FALSE(f.puzzle.made) << c.what;
        EXPECT_TRUE(f.puzzle.pieces.empty()) << c.what;
        EXPECT_EQ(f.puzzle.pieceCount, 0) << c.what;
        f.puzzle.Clear();  // still safe
    }
}

TEST(Generate, ZOrderIsTheGridOrderAndNothingIsDrawn)
{
    BoardFixture f;
    f.Prepare(4, 3, 120, 90, PieceStyle::Rectangles);
    const Surface before = f.board;
    ASSERT_EQ(f.puzzle.Generate(2), GenerateResult::Made);
    for (int i = 0; i < f.puzzle.pieceCount; ++i) EXPECT_EQ(f.puzzle.order[static_cast<std::size_t>(i)], i);
    // The board is painted once by whoever made the puzzle, not piece by piece while cutting.
    EXPECT_EQ(f.board, before);
}

// A large puzzle is cut on several cores; every piece must come out as the piece cut alone
// from its cell and edges.
TEST(Generate, ALargePuzzleCutsEveryPieceAsItsCellAlone)
{
    BoardFixture f;
    // 910 over 90 leaves 10 and 706 over 70 leaves 6, so cells of 11 and 10 occur both ways, and
    // the knob is 10 / 8 = 1.
    f.Prepare(90, 70, 910, 706, PieceStyle::Jigsaw);
    ASSERT_EQ(f.puzzle.Generate(8), GenerateResult::Made);
    ASSERT_GT(f.puzzle.pieces.front().knobSize, 0);
    for (const Piece& p : f.puzzle.pieces) {
        const Rect cell = p.GetBounds({.withoutTabs = true}).translated(p.pictureX, p.pictureY);
        Piece alone;
        // BuildOutline starts from the cell's place and size in the picture, the knob size and the
        // four edges, so all of them are set before the call.
        alone.x = cell.left;
        alone.y = cell.top;
        alone.width = cell.width();
        alone.height = cell.height();
        alone.knobSize = p.knobSize;
        alone.topEdge = p.topEdge;
        alone.bottomEdge = p.bottomEdge;
        alone.leftEdge = p.leftEdge;
        alone.rightEdge = p.rightEdge;
        ASSERT_TRUE(alone.BuildOutline(f.puzzle.originX, f.puzzle.originY));
        ASSERT_EQ(alone.region, p.region) << p.level;
        ASSERT_EQ(Rect::fromSize(alone.pictureX, alone.pictureY, alone.width, alone.height),
                  Rect::fromSize(p.pictureX, p.pictureY, p.width, p.height))
            << p.level;
        ASSERT_EQ(Point(alone.homeX, alone.homeY), Point(p.homeX, p.homeY)) << p.level;
    }
}

}  // namespace
