/*
 * Redraws parts of a board or tray and compares the result pixel by pixel with colours worked out
 * from the picture, the outlines, the frame and the stacking order. The shared fixture lays the
 * pieces at home; a test then changes positions, flags, groups or holders directly, and the
 * painting comes with a later call to RedrawArea or DrawGroupPart. The checks read the holder's
 * own surface, while a recording window keeps the rectangles it was asked to refresh. Since the
 * tests write fields themselves, they must keep linked ones in step by hand, such as the order
 * with the levels.
 */
#include "model/puzzle.h"
#include "play/render.h"
#include "play_fixture.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

namespace {

// Filled over a surface before a redraw, so that a pixel the redraw did not reach stands out from
// white and black.
constexpr Pixel kMarker = 0xFF123456u;

// A made puzzle whose pieces all lie at home, loose, in grid order (the last on top).
struct RenderFixture : BoardFixture {
    // The check on Generate has to be an EXPECT: the ASSERT macros return from the function, which
    // a constructor does not allow.
    RenderFixture(int columns, int rows, int w, int h, PieceStyle style)
    {
        Prepare(columns, rows, w, h, style);
        EXPECT_EQ(puzzle.Generate(21), GenerateResult::Made);
        PlaceAllAtHome();
    }

    Piece& piece(int i) { return puzzle.piece(i); }

    // Makes a set piece without any dropping or snapping. The stacking order is left alone and
    // nothing is painted, so a redraw has to follow before the board shows the change.
    void SetAtHome(int i)
    {
        Piece& p = piece(i);
        p.MoveTo(p.homeX, p.homeY, Redraw::No);
        p.set = true;
    }

    void RedrawBoard() { RedrawArea(puzzle, {0, 0, kBoardWidth, kBoardHeight}, puzzle.board, Refresh::Now); }

    // The outline of piece i where it lies, in board coordinates.
    Region Outline(int i, int dx = 0, int dy = 0) { return piece(i).region.translated(piece(i).x + dx, piece(i).y + dy); }
};

TEST(RedrawArea, EmptyBoardShowsWhitePreviewAndFrame)
{
    RenderFixture f(4, 3, 120, 90, PieceStyle::Rectangles);
    for (Piece& p : f.puzzle.pieces) p.visible = false;
    FillRect(f.board, f.board.rect(), kMarker);
    // Smaller than the board on purpose: pixels beyond 500 x 400 must still hold the marker, which
    // proves that the redraw stays within its area.
    const Rect rect{0, 0, 500, 400};
    RedrawArea(f.puzzle, rect, f.puzzle.board, Refresh::Now);
    for (int y = 0; y < BoardFixture::kBoardHeight; ++y)
        for (int x = 0; x < BoardFixture::kBoardWidth; ++x) {
            // The area is tested first, as nothing outside it may change. Inside it the frame and
            // the preview take their own pixels, and what is left is white. The preview lies at y
            // 30, so board row 35 is compared with preview row 5.
            Pixel expected = kWhite;
            if (!rect.contains(x, y))
                expected = kMarker;
            else if (Rect::fromSize(300, 200, 120, 90).contains(x, y))
                expected = f.background.pixel(x, y);  // the frame: outline and white inside
            else if (Rect::fromSize(0, 30, 60, 40).contains(x, y))
                expected = f.preview.pixel(x, y - 30);
            ASSERT_EQ(f.board.pixel(x, y), expected) << x << "," << y;
        }
    // The loop takes the frame's colours from the background surface and would also pass if no
    // outline had been drawn there. This pixel pins the outline itself.
    EXPECT_EQ(f.board.pixel(300, 250), kBlack);  // the frame's left edge
    ASSERT_EQ(f.boardWindow.refreshed.size(), 1u);
    EXPECT_EQ(f.boardWindow.refreshed[0], rect);
    EXPECT_EQ(f.puzzle.redrawDC, f.board);  // the scratch keeps a copy of the composite
}

TEST(RedrawArea, CoveringCoreStopsTheWalk)
{
    RenderFixture f(3, 3, 180, 180, PieceStyle::Jigsaw);
    // Piece 4 (the middle) on top of piece 0, both far from the frame.
    f.piece(0).MoveTo(40, 250, Redraw::No);
    f.piece(4).MoveTo(40, 250, Redraw::No);
    // Order and level describe the same stack from both sides, so they change together: piece 4
    // takes the top place 8, and piece 8 takes the place 4 that it left.
    std::swap(f.puzzle.order[4], f.puzzle.order[8]);
    f.piece(4).level = 8;
    f.piece(8).level = 4;

    // The core is the box without the knobs, which the piece fills completely. Only such a part
    // can hide everything beneath it; the full box of a jigsaw piece has gaps at its edges.
    const Rect core = f.piece(4).GetBounds({.atPosition = true, .withoutKnobs = true});
    const Rect inside{core.left + 2, core.top + 2, core.right - 2, core.bottom - 2};
    FillRect(f.board, f.board.rect(), kMarker);
    // Piece 0 lies at the very same position but must be missing from the list, because the search
    // may end once piece 4 covers the whole area. With nothing uncovered, no background is needed
    // either.
    const PiecesInArea covered = FindPiecesInArea(f.puzzle, inside, f.puzzle.board);
    EXPECT_EQ(covered.topFirst, std::vector<int>{4});
    EXPECT_TRUE(covered.uncovered.isEmpty());
    RedrawArea(f.puzzle, inside, f.puzzle.board, Refresh::Later);
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            ASSERT_EQ(f.board.pixel(x, y), BoardFixture::PicturePixel(x - 40 + f.piece(4).pictureX, y - 250 + f.piece(4).pictureY));

    // A rectangle reaching past the core must draw the piece beneath.
    const PiecesInArea past = FindPiecesInArea(f.puzzle, {core.left - 3, core.top, core.right, core.bottom}, f.puzzle.board);
    // Three pixels to the left of the core are enough to bring piece 0 back, listed after piece 4
    // because the topmost piece comes first.
    EXPECT_EQ(past.topFirst, (std::vector<int>{4, 0}));
}

TEST(RedrawArea, InvisiblePiecesShowWhatLiesBeneath)
{
    RenderFixture f(2, 2, 100, 100, PieceStyle::Rectangles);
    f.RedrawBoard();
    // A reference to the piece that is hidden below. Hiding changes no coordinates, so both checks
    // look at the same board pixel.
    const Piece& top = f.piece(3);
    EXPECT_EQ(f.board.pixel(top.x + 10, top.y + 10), BoardFixture::PicturePixel(top.pictureX + 10, top.pictureY + 10));
    f.piece(3).visible = false;
    f.RedrawBoard();
    EXPECT_EQ(f.board.pixel(top.x + 10, top.y + 10), kWhite);  // inside the frame, nothing there
}

TEST(RedrawArea, LooseJigsawPiecesShowTheirPictureAndOutline)
{
    RenderFixture f(3, 3, 180, 150, PieceStyle::Jigsaw);
    for (Piece& p : f.puzzle.pieces) p.drawOutline = true;
    f.piece(4).MoveTo(20, 300, Redraw::No);
    f.RedrawBoard();
    const Piece& p = f.piece(4);
    const Region outline = f.Outline(4);
    const Region frame = outline.frame();
    // The loops run one pixel past the box on each side, so they also catch a picture or outline
    // that spills over its edge. The border is tested before the inside, since a border pixel can
    // belong to the outline region too.
    for (int y = p.y - 1; y <= p.y + p.height; ++y)
        for (int x = p.x - 1; x <= p.x + p.width; ++x) {
            Pixel expected = kWhite;
            if (frame.contains(x, y))
                expected = kBlack;
            else if (outline.contains(x, y))
                expected = BoardFixture::PicturePixel(x - p.x + p.pictureX, y - p.y + p.pictureY);
            ASSERT_EQ(f.board.pixel(x, y), expected) << x << "," << y;
        }
}

// Without the set outline the black line is the border of the three pieces' union, so the picture
// runs on across their joints. With it, each piece keeps its own border and the joints show as
// lines.
TEST(RedrawArea, SetNeighboursShowNoLineBetweenThem)
{
    for (bool setOutline : {false, true}) {
        SCOPED_TRACE(setOutline ? "set outline on" : "set outline off");
        RenderFixture f(4, 3, 240, 180, PieceStyle::Jigsaw);
        for (Piece& p : f.puzzle.pieces) {
            p.drawOutline = true;
            p.drawSetOutline = setOutline;
        }
        // 1 and 2 side by side, 5 below 1: set. The rest lies away from the frame.
        for (int i : {1, 2, 5}) f.SetAtHome(i);
        // These pieces lie at home after the fixture, where they would cover or touch the set ones
        // and change the pixels under test.
        for (int i : {0, 3, 4, 6, 7, 8, 9, 10, 11}) f.piece(i).MoveTo(0, 470, Redraw::No);
        f.RedrawBoard();

        const Region all = f.Outline(1).united(f.Outline(2)).united(f.Outline(5));
        const Region lines =
            setOutline ? f.Outline(1).frame().united(f.Outline(2).frame()).united(f.Outline(5).frame()) : all.frame();
        const Rect box = all.boundingRect();
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                // The box round an L of three pieces also holds pixels that belong to none of
                // them; those are not compared.
                if (!all.contains(x, y)) continue;
                const Pixel expected =
                    lines.contains(x, y) ? kBlack : BoardFixture::PicturePixel(x - f.puzzle.originX, y - f.puzzle.originY);
                ASSERT_EQ(f.board.pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(RedrawArea, SetPieceShowsOnlyInsideTheVisibleFrameAndScrolls)
{
    RenderFixture f(4, 2, 200, 100, PieceStyle::Rectangles);  // 50 x 50 cells
    f.puzzle.frameVisibleWidth = 120;  // the frame shows 120 of 200 columns
    // The background has to be drawn again, because the frame's visible width changed after the
    // fixture was prepared and the outline must now end at column 120.
    FillRect(f.background, f.background.rect(), kWhite);
    DrawRectangle(f.background, GetFrameView(f.puzzle, FrameView::Unscrolled));
    for (int i = 0; i < 8; ++i) {
        if (i == 2)
            f.SetAtHome(2);  // cell x 100..150 straddles the visible edge at 120
        else
            f.piece(i).MoveTo(0, 470, Redraw::No);
    }
    // Row 225 is picture row 25, the middle of the upper row of cells, clear of the frame's upper
    // and lower lines.
    const int row = 225;
    auto expectRow = [&](int scroll) {
        for (int x = 290; x < 440; ++x) {
            // Turns a board column into a picture column. With scroll 60, board x 340 gives 340 -
            // 300 + 60 = 100, the piece's first column, and x 389 gives 149, its last.
            const int pictureX = x - 300 + scroll;
            // The piece is tested before the outline because it covers it: at scroll 0, x 419 is
            // picture column 119 and shows the picture. At scroll 60 the piece ends before that
            // edge, and x 419 is black again.
            Pixel expected = kWhite;
            if (x >= 300 && x < 420 && pictureX >= 100 && pictureX < 150)
                expected = BoardFixture::PicturePixel(pictureX, row - 200);
            else if (x == 300 || x == 419)
                expected = kBlack;  // the frame's outline
            ASSERT_EQ(f.board.pixel(x, row), expected) << "scroll " << scroll << " x " << x;
        }
    };
    f.RedrawBoard();
    expectRow(0);
    f.puzzle.board.scrollX = 60;  // now cells 60..180 show: the piece at frame x 40..90
    f.RedrawBoard();
    expectRow(60);
}

TEST(RedrawArea, GroupIsOutlinedAsAWhole)
{
    RenderFixture f(3, 3, 180, 180, PieceStyle::Jigsaw);
    f.puzzle.drawOutline = true;
    for (Piece& p : f.puzzle.pieces) p.drawOutline = true;
    // Pieces 3 and 4 joined, moved together away from home by (-250, 50).
    const int id = f.puzzle.CreateGroup(0, nullptr);
    PieceGroup& group = *f.puzzle.currentGroup;
    Rect bounds;
    for (int i : {3, 4}) {
        Piece& p = f.piece(i);
        // Both members move by the same amount, which keeps them fitted together; the group's box
        // is then gathered from their new places.
        p.MoveTo(p.x - 250, p.y + 50, Redraw::No);
        p.grouped = true;
        p.groupId = id;
        group.members.Add(i);
        bounds.unite(p.GetBounds({.atPosition = true}));
    }
    group.width = bounds.width();
    group.height = bounds.height();
    group.MoveTo(bounds.left, bounds.top);
    // The smaller picture coordinates belong to the box's top left corner, so a single offset maps
    // the whole group to the picture.
    group.pictureX = std::min(f.piece(3).pictureX, f.piece(4).pictureX);
    group.pictureY = std::min(f.piece(3).pictureY, f.piece(4).pictureY);
    // The group's region is kept relative to its box, as a piece's region is to the piece, hence
    // the shift back by the corner.
    group.region = f.Outline(3, -bounds.left, -bounds.top).united(f.Outline(4, -bounds.left, -bounds.top));
    for (int i : {0, 1, 2, 5, 6, 7, 8}) f.piece(i).MoveTo(600, 470, Redraw::No);
    f.RedrawBoard();

    const Region all = group.region.translated(bounds.left, bounds.top);
    const Region line = all.frame();
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x) {
            if (!all.contains(x, y)) continue;
            // Both members ask for an outline of their own, yet black is expected just along the
            // border of the union, with no line at their joint.
            const Pixel expected =
                line.contains(x, y) ? kBlack : BoardFixture::PicturePixel(x - bounds.left + group.pictureX, y - bounds.top + group.pictureY);
            ASSERT_EQ(f.board.pixel(x, y), expected) << x << "," << y;
        }

    // Drawing the group in tiles gives the same pixels as drawing it whole.
    Surface whole = f.board;
    // The marker shows up in the comparison if the tiles leave a gap.
    FillRect(f.board, bounds, kMarker);
    for (int ty = bounds.top; ty < bounds.bottom; ty += 17)
        for (int tx = bounds.left; tx < bounds.right; tx += 23) {
            // Tiles of 23 x 17 do not divide the box evenly by design, and their edges cut through
            // outlines and knobs. The last ones are clipped, so nothing outside the box is
            // repainted.
            const Rect tile = Rect{tx, ty, tx + 23, ty + 17}.intersected(bounds);
            // DrawGroupPart is called directly here, without RedrawArea to lay the white ground
            // beneath the group first.
            FillRect(f.board, tile, kWhite);
            DrawGroupPart(f.puzzle, tile, 3);
        }
    EXPECT_EQ(f.board, whole);
}

TEST(RedrawArea, TrayGetsWhiteBackgroundAndOnlyItsPieces)
{
    RenderFixture f(2, 2, 100, 100, PieceStyle::Rectangles);
    RecordingWindow trayWindow;
    Tray& tray = f.puzzle.AddTrayRecord(0);
    tray.window = &trayWindow;
    tray.visibleWidth = tray.contentWidth = 120;
    tray.visibleHeight = tray.contentHeight = 90;
    ASSERT_TRUE(MakeSurface(tray.surfaceDC, 120, 90));
    FillRect(tray.surfaceDC, tray.surfaceDC.rect(), kMarker);
    Piece& inTray = f.piece(1);
    // The link between piece and tray has two sides: the piece names its holder, and the tray
    // lists the piece in its contents below.
    inTray.holder = &tray;
    inTray.MoveTo(10, 20, Redraw::No);
    tray.contents.Add(1);
    // A board piece at the same coordinates must not show in the tray.
    f.piece(2).MoveTo(60, 20, Redraw::No);

    RedrawArea(f.puzzle, {0, 0, 120, 90}, tray, Refresh::Now);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool onPiece = x >= 10 && x < 60 && y >= 20 && y < 70;
            // Piece 1 is the right cell of the upper row, so its picture starts at column 50: tray
            // pixel (10, 20) shows picture pixel (50, 0).
            const Pixel expected = onPiece ? BoardFixture::PicturePixel(x - 10 + 50, y - 20) : kWhite;
            ASSERT_EQ(tray.surfaceDC.pixel(x, y), expected) << x << "," << y;
        }
    ASSERT_EQ(trayWindow.refreshed.size(), 1u);
    EXPECT_EQ(f.boardWindow.refreshed.size(), 0u);
    // The scratch surface took the tray's width, not the board's.
    EXPECT_EQ(f.puzzle.redrawDC.width(), 120);
}

// The scroll is added to the origin and the size stays: 100 + 20 = 120 on the left and 400 + 20 =
// 420 on the right.
TEST(GetFrameView, ScrolledAndUnscrolled)
{
    Puzzle p;
    p.originX = 100;
    p.originY = 50;
    p.frameVisibleWidth = 300;
    p.frameVisibleHeight = 200;
    p.board.scrollX = 20;
    p.board.scrollY = 5;
    EXPECT_EQ(GetFrameView(p, FrameView::Unscrolled), (Rect{100, 50, 400, 250}));
    EXPECT_EQ(GetFrameView(p, FrameView::Scrolled), (Rect{120, 55, 420, 255}));
}

TEST(RedrawArea, ASetPieceScrolledOutOfTheFrameHidesNothingWhereItWouldLie)
{
    // The frame shows 100 x 80 of the puzzle; piece 7's home lies wholly right of it, so the
    // set piece shows nowhere, and a loose piece lying under its box must show there.
    PlayFixture f;
    f.puzzle.frameVisibleWidth = 100;
    f.puzzle.frameVisibleHeight = 80;
    f.SetAtHome(7);
    const Rect home = f.piece(7).GetBounds({.atPosition = true});
    // Guards the premise: if the home reached into the frame, the set piece could rightly show
    // there.
    ASSERT_GE(home.left, GetFrameView(f.puzzle, FrameView::Unscrolled).right);
    f.piece(11).MoveTo(home.left, home.top, Redraw::No);
    BringToTop(f.puzzle, 11);
    // Raised last, so 7 lies above 11 in the order. The other way round, 11 would show even if 7
    // wrongly counted as covering.
    BringToTop(f.puzzle, 7);
    // A small redraw inside where 7's core would lie, as a carry step makes.
    const Rect core = f.piece(7).GetBounds({.atPosition = true, .withoutKnobs = true});
    // With the marker underneath, the picture found at the centre of 11 must come from this redraw
    // and not from an earlier one.
    FillRect(f.board, f.board.rect(), kMarker);
    RedrawArea(f.puzzle, {core.left + 5, core.top + 5, core.right - 5, core.bottom - 5}, f.puzzle.board, Refresh::Now);
    const Point at = f.Centre(11);
    const Piece& loose = f.piece(11);
    EXPECT_EQ(f.board.pixel(at.x, at.y), BoardFixture::PicturePixel(at.x - loose.x + loose.pictureX, at.y - loose.y + loose.pictureY));
}

}  // namespace
