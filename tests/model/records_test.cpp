/*
 * Checks the puzzle's record types on their own, with no window or user input: the index list,
 * group and tray bookkeeping, a piece's geometry tests, and the discarding of a made puzzle. The
 * tests build records by hand, and those that need a cut puzzle prepare a BoardFixture and then
 * call Generate. Groups and trays share one scheme of ids and cursors, so what is shown for one
 * helps in reading the other. The last test runs the invariant checker on an intact puzzle, then
 * on fresh ones broken one way each.
 */
#include "model/invariants.h"
#include "model/piece_index_list.h"
#include "model/puzzle.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace {

TEST(PieceIndexList, AddRemoveCopy)
{
    PieceIndexList list;
    for (int v : {5, 3, 5, 9}) list.Add(v);
    EXPECT_EQ(list.count(), 4);
    EXPECT_TRUE(list.Remove(5));  // the first 5 goes
    EXPECT_FALSE(list.Remove(42));
    // Sized to the three entries left after the one successful Remove; the survivors keep the
    // order they were added in.
    std::array<int, 3> out{};
    list.CopyTo(out);
    EXPECT_EQ(out, (std::array<int, 3>{3, 5, 9}));
}

TEST(Puzzle, CreateGroupHandsOutIds)
{
    // An id of 0 asks for lastGroupId + 1. Any other id is taken as given and raises lastGroupId
    // only when larger: 7 makes the next one 8, while 3 leaves it at 8. That 3 is already in use,
    // yet a sixth group is made, so keeping ids unique is up to the caller.
    Puzzle p;
    EXPECT_EQ(p.CreateGroup(0, nullptr), 1);
    EXPECT_EQ(p.CreateGroup(0, nullptr), 2);
    Tray& tray = p.AddTrayRecord(4);
    EXPECT_EQ(p.CreateGroup(0, &tray), 3);
    EXPECT_EQ(p.currentGroup->holder, &tray);
    EXPECT_EQ(p.CreateGroup(7, nullptr), 7);
    EXPECT_EQ(p.CreateGroup(0, nullptr), 8);
    EXPECT_EQ(p.CreateGroup(3, nullptr), 3);
    EXPECT_EQ(p.lastGroupId, 8);
    EXPECT_EQ(p.groupCount(), 6);
    EXPECT_EQ(&p.groups.back(), p.currentGroup);
}

TEST(Puzzle, FindGroupMovesTheCursorOrFillsTheFoundSlot)
{
    Puzzle p;
    PieceGroup sentinel;
    // A non-null marker tells "left alone" from "set to null", which is what a miss in a filled
    // list does further down.
    p.foundGroup = &sentinel;
    EXPECT_FALSE(p.FindGroup(1, CursorMove::No));  // empty list: nothing changes
    EXPECT_EQ(p.foundGroup, &sentinel);

    for (int i = 0; i < 3; ++i) p.CreateGroup(0, nullptr);
    PieceGroup* third = p.currentGroup;
    ASSERT_TRUE(p.FindGroup(1, CursorMove::No));
    EXPECT_EQ(p.foundGroup->id, 1);
    EXPECT_EQ(p.currentGroup, third);
    ASSERT_TRUE(p.FindGroup(2, CursorMove::Yes));
    EXPECT_EQ(p.currentGroup->id, 2);
    // A miss leaves the current group where it was but clears foundGroup, even when the call was
    // asked to move the cursor.
    EXPECT_FALSE(p.FindGroup(9, CursorMove::Yes));
    EXPECT_EQ(p.currentGroup->id, 2);
    EXPECT_EQ(p.foundGroup, nullptr);
}

TEST(Puzzle, RemovingARecordMovesItsCursors)
{
    Puzzle p;
    for (int i = 0; i < 3; ++i) p.AddTrayRecord(0);
    // The two cursors start on different trays, so each removal shows which of them has to move:
    // first only the current one, then both from tray 3.
    ASSERT_TRUE(p.FindTray(2, CursorMove::Yes));
    ASSERT_TRUE(p.FindTray(3, CursorMove::No));
    p.RemoveTrayRecord(2);  // current goes to its successor
    EXPECT_EQ(p.currentTray->id, 3);
    p.RemoveTrayRecord(3);  // no successor: the predecessor
    EXPECT_EQ(p.currentTray->id, 1);
    EXPECT_EQ(p.foundTray->id, 1);
    p.RemoveTrayRecord(1);
    EXPECT_EQ(p.currentTray, nullptr);
    EXPECT_EQ(p.foundTray, nullptr);
    EXPECT_EQ(p.lastTrayId, 3);  // ids are not reused
    EXPECT_EQ(p.AddTrayRecord(0).id, 4);
}

TEST(Piece, HitTestIncludesBothEndsThenAsksTheRegion)
{
    Puzzle puzzle;
    Holder& board = puzzle.board;
    Tray& tray = puzzle.AddTrayRecord(1);
    Piece p;
    p.x = 10;
    p.y = 20;
    p.width = 8;
    p.height = 8;
    p.holder = &board;
    p.region = Region::rect({0, 0, 8, 8});
    EXPECT_TRUE(p.HitTest(&board, 10, 20));
    // Relative to the piece this is (8, 4): inside the inclusive box, but a region 8 wide covers
    // only 0 to 7.
    EXPECT_FALSE(p.HitTest(&board, 18, 24));  // on the box's right edge, outside the region
    p.region = Region::rect({0, 0, 9, 9});
    EXPECT_TRUE(p.HitTest(&board, 18, 28));  // both ends of the box count
    EXPECT_FALSE(p.HitTest(&board, 19, 28));
    // The point would hit on the board, so only the holder makes the difference here, and only the
    // set flag in the next check.
    EXPECT_FALSE(p.HitTest(&tray, 12, 22));
    p.set = true;
    EXPECT_FALSE(p.HitTest(&board, 12, 22));
}

TEST(Piece, IsNearHomeWithinFourPixels)
{
    Puzzle puzzle;
    Piece p;
    p.holder = &puzzle.board;
    p.homeX = 100;
    p.homeY = 50;
    // Each axis is measured by itself: 4 off in both passes, though the straight distance is about
    // 5.7.
    EXPECT_TRUE(p.IsNearHome(104, 46));
    EXPECT_TRUE(p.IsNearHome(96, 54));
    EXPECT_FALSE(p.IsNearHome(105, 50));
    EXPECT_FALSE(p.IsNearHome(100, 45));
    p.holder = &puzzle.AddTrayRecord(2);
    EXPECT_FALSE(p.IsNearHome(100, 50));
    p.holder = &puzzle.board;
    p.set = true;
    EXPECT_FALSE(p.IsNearHome(100, 50));
}

TEST(Piece, SetPieceNeverMoves)
{
    Surface surface(50, 50, kWhite);
    Puzzle puzzle;
    // The board draws through a pointer, so the surface is declared before the puzzle and outlives
    // it.
    puzzle.board.surface = &surface;
    Piece p;
    p.width = 5;
    p.height = 5;
    p.region = Region::rect({0, 0, 5, 5});
    p.holder = &puzzle.board;
    p.set = true;
    p.MoveTo(20, 20, Redraw::Yes);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(surface, Surface(50, 50, kWhite));
}

TEST(Piece, GetBoundsPullsInTabsAndKnobs)
{
    Piece p;
    p.x = 100;
    p.y = 200;
    p.width = 48;
    p.height = 40;
    p.knobSize = 4;
    p.leftEdge = EdgeKind::Tab;
    p.topEdge = EdgeKind::Socket;
    p.rightEdge = EdgeKind::Flat;
    p.bottomEdge = EdgeKind::Tab;
    EXPECT_EQ(p.GetBounds(), (Rect{0, 0, 48, 40}));
    EXPECT_EQ(p.GetBounds({.atPosition = true}), (Rect{100, 200, 148, 240}));
    // Each option moves an affected side in by twice knobSize, here 8. withoutTabs affects the tab
    // sides: left 0 + 8, bottom 40 - 8.
    EXPECT_EQ(p.GetBounds({.withoutTabs = true}), (Rect{8, 0, 48, 32}));
    // withoutKnobs affects tabs and sockets alike, so the top moves too; the flat right side
    // stays.
    EXPECT_EQ(p.GetBounds({.atPosition = true, .withoutKnobs = true}), (Rect{108, 208, 148, 232}));
    // The two options add up: left 8 + 8 = 16, top 8, bottom 40 - 16 = 24.
    EXPECT_EQ(p.GetBounds({.withoutTabs = true, .withoutKnobs = true}), (Rect{16, 8, 48, 24}));

    for (EdgeKind* e : {&p.leftEdge, &p.topEdge, &p.rightEdge, &p.bottomEdge}) *e = EdgeKind::Flat;
    p.knobSize = 0;
    EXPECT_EQ(p.GetBounds({.withoutTabs = true, .withoutKnobs = true}), p.GetBounds());
}

TEST(Puzzle, ClearDiscardsAMadePuzzleOnce)
{
    BoardFixture f;
    f.Prepare(4, 3, 120, 90, PieceStyle::Jigsaw);
    ASSERT_EQ(f.puzzle.Generate(1), GenerateResult::Made);
    f.puzzle.CreateGroup(0, nullptr);
    f.puzzle.AddTrayRecord(0);
    f.puzzle.board.scrollX = 7;
    f.puzzle.fileName = "saved.fpp";
    f.puzzle.Clear();
    EXPECT_FALSE(f.puzzle.made);
    EXPECT_TRUE(f.puzzle.pieces.empty());
    EXPECT_TRUE(f.puzzle.order.empty());
    EXPECT_EQ(f.puzzle.groupCount(), 0);
    EXPECT_EQ(f.puzzle.trayCount(), 0);
    EXPECT_EQ(f.puzzle.lastGroupId, 0);
    EXPECT_EQ(f.puzzle.lastTrayId, 0);
    EXPECT_EQ(f.puzzle.currentGroup, nullptr);
    EXPECT_EQ(f.puzzle.board.scrollX, 0);
    EXPECT_EQ(f.board, Surface(BoardFixture::kBoardWidth, BoardFixture::kBoardHeight, kWhite));
    // The cut's settings and the file name outlive Clear; only the made puzzle's contents go.
    EXPECT_EQ(f.puzzle.columns, 4);
    EXPECT_EQ(f.puzzle.fileName, "saved.fpp");

    // A second Clear does nothing, even to the board.
    f.board.setPixel(0, 0, kBlack);
    // The black pixel would turn white if Clear repainted the board; with made already false it
    // returns early.
    f.puzzle.Clear();
    EXPECT_EQ(f.board.pixel(0, 0), kBlack);
}

TEST(Invariants, HoldAfterGenerateAndCatchBrokenRecords)
{
    // With the pieces filed in the grid, as large puzzles keep them.
    BoardFixture f;
    f.Prepare(5, 4, 200, 160, PieceStyle::Jigsaw);
    // Set before Generate, so that even these 20 pieces are filed in the grid.
    f.puzzle.pieceGridFrom = 0;
    ASSERT_EQ(f.puzzle.Generate(3), GenerateResult::Made);
    ASSERT_TRUE(f.puzzle.pieceGrid.isBuilt());
    // An empty string means every rule holds. Without this baseline, the complaints expected below
    // would prove nothing.
    ASSERT_EQ(CheckPuzzleInvariants(f.puzzle), "");

    struct Breakage {
        const char* what;
        void (*apply)(Puzzle&);
    };
    const Breakage breakages[] = {
        {"order not a permutation", [](Puzzle& p) { p.order[0] = p.order[1]; }},
        {"level out of step", [](Puzzle& p) { p.pieces[3].level = 9; }},
        {"wrong neighbour", [](Puzzle& p) { p.pieces[6].leftNeighbour = 2; }},
        {"seam not tab against socket", [](Puzzle& p) { p.pieces[1].leftEdge = p.pieces[0].rightEdge; }},
        {"border not flat", [](Puzzle& p) { p.pieces[0].topEdge = EdgeKind::Tab; }},
        {"set piece grouped", [](Puzzle& p) {
             Piece& piece = p.pieces[2];
             piece.set = true;
             piece.x = piece.homeX;
             piece.y = piece.homeY;
             piece.grouped = true;
             piece.groupId = p.CreateGroup(0, nullptr);
             // Relies on CreateGroup having left the new group current.
             p.currentGroup->members.Add(2);
         }},
        {"grouped piece with no group", [](Puzzle& p) {
             p.pieces[4].grouped = true;
             p.pieces[4].groupId = 12;
         }},
        {"piece in a missing tray", [](Puzzle& p) {
             // Static, so that the holder pointer is still valid when the checker runs after this
             // lambda has returned.
             static Tray elsewhere;
             p.pieces[5].holder = &elsewhere;
         }},
        {"duplicate group ids", [](Puzzle& p) {
             p.CreateGroup(1, nullptr);
             p.CreateGroup(1, nullptr);
         }},
        {"cursor left on a deleted group", [](Puzzle& p) {
             p.CreateGroup(0, nullptr);
             p.groups.pop_back();  // bypasses RemoveGroup, which would move the cursor
         }},
        {"piece moved and not refiled", [](Puzzle& p) {
             Piece& piece = p.pieces[7];
             piece.MoveTo(piece.x + 3 * PieceGrid::kCell, piece.y, Redraw::No);
         }},
        {"piece nudged within its cells and not refiled", [](Puzzle& p) { p.pieces[9].x += 1; }},
        {"piece set and not refiled", [](Puzzle& p) {
             Piece& piece = p.pieces[10];
             // Moved and refiled first, so the grid matches the position and only the flag is out
             // of step. Setting the flag earlier would also stop MoveTo, which ignores set pieces.
             piece.MoveTo(piece.homeX, piece.homeY, Redraw::No);
             p.Refile(piece);
             piece.set = true;
         }},
        {"levels swapped without restacking", [](Puzzle& p) {
             // Two pieces that share a cell, brought there through the grid.
             Piece& a = p.pieces[11];
             Piece& b = p.pieces[12];
             b.MoveTo(a.x, a.y, Redraw::No);
             p.Refile(b);
             // Order and levels are swapped together and so still agree with each other; only the
             // stacking inside the shared cell is stale.
             std::swap(p.order[static_cast<std::size_t>(a.level)], p.order[static_cast<std::size_t>(b.level)]);
             std::swap(a.level, b.level);
         }},
        {"piece taken into a tray and not refiled", [](Puzzle& p) {
             Tray& tray = p.AddTrayRecord(0);
             p.pieces[8].holder = &tray;
             // Listed in the tray as well, so holder and contents agree and the grid alone lags
             // behind.
             tray.contents.Add(8);
         }},
    };
    for (const Breakage& b : breakages) {
        BoardFixture g;
        g.Prepare(5, 4, 200, 160, PieceStyle::Jigsaw);
        g.puzzle.pieceGridFrom = 0;
        ASSERT_EQ(g.puzzle.Generate(3), GenerateResult::Made);
        b.apply(g.puzzle);
        // Asks only for some complaint, not a particular one; b.what names the breakage that went
        // unnoticed.
        EXPECT_NE(CheckPuzzleInvariants(g.puzzle), "") << b.what;
    }
}

}  // namespace
