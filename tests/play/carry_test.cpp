#include "model/invariants.h"
#include "play/board_commands.h"
#include "play/snap.h"
#include "play_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PieceAt, TakesTheTopmostLoosePiece)
{
    PlayFixture f;
    // Piece 7 over piece 2: the later one in the z-order wins.
    f.piece(7).MoveTo(f.piece(2).x + 5, f.piece(2).y + 5, Redraw::No);
    const Point both = f.Centre(2);
    EXPECT_EQ(PieceAt(f.puzzle, &f.puzzle.board, both.x + 3, both.y + 3), 7);
    BringToTop(f.puzzle, 2);
    EXPECT_EQ(PieceAt(f.puzzle, &f.puzzle.board, both.x + 3, both.y + 3), 2);
    // A set piece is never hit: the click reaches the loose piece beneath it.
    f.piece(2).set = true;
    EXPECT_EQ(PieceAt(f.puzzle, &f.puzzle.board, both.x + 3, both.y + 3), 7);
    // Another holder's pieces are not this holder's.
    const Tray& tray = f.AddTray(100, 100);
    EXPECT_EQ(PieceAt(f.puzzle, &tray, both.x + 3, both.y + 3), std::nullopt);
    EXPECT_EQ(PieceAt(f.puzzle, &f.puzzle.board, 630, 470), std::nullopt);
}

// Pieces piled in one cell of the grid, sent up and down the z-order to every kind of level:
// the cell keeps them in z-order, as its painting from the top down needs.
TEST(MoveToLevel, KeepsTheGridsCellsInZOrder)
{
    PlayFixture f;
    f.puzzle.pieceGridFrom = 0;
    for (int i = 0; i < f.puzzle.pieceCount; ++i) {
        f.piece(i).MoveTo(100 + i % 3, 100 + i % 2, Redraw::No);
        f.puzzle.Refile(f.piece(i));
    }
    f.puzzle.FilePieces();
    ASSERT_EQ(f.puzzle.pieceGrid.Check(f.puzzle.pieces), "");
    const int top = f.puzzle.pieceCount - 1;
    const std::pair<int, int> moves[] = {{0, top}, {5, 6}, {7, 6}, {3, 0}, {9, 4}, {2, top - 1}, {11, 0}, {4, 10}};
    for (const auto& [index, level] : moves) {
        SCOPED_TRACE(std::to_string(index) + " to " + std::to_string(level));
        MoveToLevel(f.puzzle, index, level);
        ASSERT_EQ(f.piece(index).level, level);
        ASSERT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    }
}

// Pieces of one cell of the grid, some raised already.
struct Stacked : PlayFixture {
    Stacked()
    {
        puzzle.pieceGridFrom = 0;
        for (int i = 0; i < puzzle.pieceCount; ++i) piece(i).MoveTo(100 + 7 * (i % 4), 100 + 5 * (i % 3), Redraw::No);
        for (int i : {4, 1, 8}) BringToTop(puzzle, i);
        puzzle.FilePieces();
    }
};

// Many pieces moved in one pass: each ends at its level and the others keep their order in the
// slots left, the grid's cells with them. Raising is BringToTop of each in turn; putting pieces
// carried to the top back into their slots is MoveToLevel of each from the lowest slot up.
TEST(MoveToLevels, EachEndsAtItsLevelAndTheOthersKeepTheirOrder)
{
    const std::vector<std::vector<LevelMove>> cases = {
        {{3, 8}, {0, 1}, {11, 10}, {6, 2}}, {{10, 2}}, {{5, 11}, {2, 0}}, {{8, 11}, {1, 10}}};
    for (const std::vector<LevelMove>& moves : cases) {
        SCOPED_TRACE(moves.size());
        Stacked f;
        std::vector<int> others;
        for (int index : f.puzzle.order)
            if (std::none_of(moves.begin(), moves.end(), [&](const LevelMove& m) { return m.index == index; }))
                others.push_back(index);
        MoveToLevels(f.puzzle, moves);
        for (const LevelMove& m : moves) EXPECT_EQ(f.piece(m.index).level, m.level);
        std::vector<int> othersAfter;
        for (int index : f.puzzle.order)
            if (std::none_of(moves.begin(), moves.end(), [&](const LevelMove& m) { return m.index == index; }))
                othersAfter.push_back(index);
        EXPECT_EQ(othersAfter, others);
        EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    }

    Stacked oneByOne;
    Stacked together;
    for (int i : {2, 9, 8, 5}) BringToTop(oneByOne.puzzle, i);
    BringAllToTop(together.puzzle, {2, 9, 8, 5});
    EXPECT_EQ(together.puzzle.order, oneByOne.puzzle.order);
    EXPECT_EQ(CheckPuzzleInvariants(together.puzzle), "");

    const std::vector<LevelMove> slots{{9, 1}, {8, 4}, {2, 5}, {5, 9}};
    for (const LevelMove& m : slots) MoveToLevel(oneByOne.puzzle, m.index, m.level);
    MoveToLevels(together.puzzle, slots);
    EXPECT_EQ(together.puzzle.order, oneByOne.puzzle.order);
    EXPECT_EQ(CheckPuzzleInvariants(together.puzzle), "");
}

TEST(Carry, PickUpCarryAndPutDownLeaveNoTrace)
{
    PlayFixture f;
    f.piece(5).MoveTo(f.piece(4).x + 20, f.piece(4).y + 10, Redraw::No);  // 5 over 4
    f.RedrawBoard();
    const Point grab = f.Centre(4);  // 4 is under 5 only at its right; grab its left half
    f.Click({grab.x - 12, grab.y});
    ASSERT_TRUE(f.state.carrying);
    EXPECT_EQ(f.state.carriedPiece, 4);
    EXPECT_EQ(f.puzzle.order.back(), 4);  // raised on pick-up
    EXPECT_EQ(f.host.cursor, PlayCursor::Cross);
    EXPECT_EQ(f.host.sounds, std::vector<PlaySound>{PlaySound::Click});

    for (int step = 1; step <= 10; ++step) {
        const Rect before = f.piece(4).GetBounds({.atPosition = true});
        f.Move({grab.x - 12 + 23 * step, grab.y + (step % 2 == 0 ? 9 : -7) * step});
        // Each step shows exactly the union of the old and the new box.
        EXPECT_EQ(f.boardWindow.refreshed.back(), before.united(f.piece(4).GetBounds({.atPosition = true})));
    }
    EXPECT_EQ(f.piece(4).x, f.puzzle.carry.lastMouseX - f.puzzle.carry.grabOffsetX);
    f.Click({f.puzzle.carry.lastMouseX, f.puzzle.carry.lastMouseY});
    EXPECT_FALSE(f.state.carrying);
    EXPECT_TRUE(f.puzzle.carry.imageDC.isNull());
    EXPECT_EQ(f.host.cursor, PlayCursor::Puzzle);
    EXPECT_EQ(f.host.sounds.back(), PlaySound::Click);
    EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");

    // What the board shows equals a fresh rebuild: no trace of the carried image is left.
    const Surface shown = f.board;
    f.RedrawBoard();
    EXPECT_EQ(shown, f.board);
}

TEST(Carry, RefusedAtTheToolbarAndResumedWithTheWholeJump)
{
    PlayFixture f;
    const Point grab = f.Centre(0);
    const int offsetY = grab.y - f.piece(0).y;
    f.Click(grab);
    // The box's top would reach the toolbar's bottom edge (y 24): refused.
    f.Move({grab.x + 30, 24 + offsetY});
    EXPECT_EQ(f.host.cursor, PlayCursor::No);
    EXPECT_EQ(f.piece(0).x, grab.x - (grab.x - 4));  // unchanged at 4
    EXPECT_EQ(f.puzzle.carry.lastMouseX, grab.x);
    f.Move({grab.x + 40, 10});  // over the toolbar itself
    EXPECT_EQ(f.host.cursor, PlayCursor::No);
    // One pixel lower is accepted, and the piece makes the whole jump at once.
    f.Move({grab.x + 50, 25 + offsetY});
    EXPECT_EQ(f.host.cursor, PlayCursor::Cross);
    EXPECT_EQ(f.piece(0).x, 4 + 50);
    EXPECT_EQ(f.piece(0).y, 25);
}

TEST(Carry, AGroupIsCarriedWholeAndEndsTopmostInMemberOrder)
{
    PlayFixture f;
    // Join 1 to 0 (1 dropped beside 0), then carry the group by its member 0.
    f.DropAt(1, f.Beside(1, 0, 2, 1));
    ASSERT_TRUE(f.piece(0).grouped);
    ASSERT_EQ(f.puzzle.groupCount(), 1);
    const std::vector<int> members(f.puzzle.groups.front().members.begin(), f.puzzle.groups.front().members.end());
    EXPECT_EQ(members, (std::vector<int>{1, 0}));

    const int dx0 = f.piece(1).x - f.piece(0).x;
    const Point grab = f.Centre(0);
    f.Click(grab);
    EXPECT_EQ(f.state.carriedPiece, 0);
    f.Move({grab.x + 100, grab.y + 150});
    f.Click({grab.x + 100, grab.y + 150});
    EXPECT_EQ(f.piece(1).x - f.piece(0).x, dx0);  // moved as one
    const std::size_t n = f.puzzle.order.size();
    EXPECT_EQ(f.puzzle.order[n - 2], 1);
    EXPECT_EQ(f.puzzle.order[n - 1], 0);
    EXPECT_EQ(f.puzzle.groups.front().x, std::min(f.piece(0).x, f.piece(1).x));
    EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
}

TEST(TrySet, WithinFourPixelsOfHomeOnEachAxis)
{
    struct Case {
        int dx, dy, scrollX;
        bool set;
    };
    const Case cases[] = {{4, -4, 0, true}, {-4, 4, 0, true}, {5, 0, 0, false}, {0, -5, 0, false},
                          {4, 4, 30, true}, {5, 0, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " scrolled " << c.scrollX);
        PlayFixture f(PieceStyle::Rectangles);
        f.puzzle.board.scrollX = c.scrollX;
        f.puzzle.frameVisibleWidth = 120;  // the frame shows less than the puzzle
        const Piece& p = f.piece(6);
        // A set piece is drawn at home - scroll: that is where it is put down.
        f.DropAt(6, {p.homeX - c.scrollX + c.dx, p.homeY + c.dy});
        EXPECT_EQ(p.set, c.set);
        EXPECT_EQ(f.host.sounds.back(), c.set ? PlaySound::Join : PlaySound::Click);
        if (c.set) {
            EXPECT_EQ(p.x, p.homeX);
            EXPECT_EQ(p.y, p.homeY);
        }
        EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    }
}

TEST(TrySet, OneMemberNearHomeSetsTheWholeGroup)
{
    PlayFixture f(PieceStyle::Rectangles);
    // 4 joins 0 from below, making a group; then the group is dropped with 0 near home.
    f.DropAt(4, f.Beside(4, 0, 1, -2));
    ASSERT_TRUE(f.piece(0).grouped);
    const int id = f.piece(0).groupId;
    f.DropAt(0, {f.piece(0).homeX + 3, f.piece(0).homeY - 2});
    for (int i : {0, 4}) {
        EXPECT_TRUE(f.piece(i).set) << i;
        EXPECT_FALSE(f.piece(i).grouped) << i;
        EXPECT_EQ(f.piece(i).groupId, 0) << i;
        EXPECT_EQ(f.piece(i).x, f.piece(i).homeX) << i;
    }
    EXPECT_FALSE(f.puzzle.FindGroup(id, CursorMove::No));
    EXPECT_EQ(f.puzzle.groupCount(), 0);
    EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
}

TEST(Commands, PutTheCarriedPieceDownWhereItLies)
{
    PlayFixture f;
    const Point grab = f.Centre(3);
    f.Click(grab);
    // Carried to where it would fit its home: a command's put-down neither sets nor joins.
    f.Move({grab.x + f.piece(3).homeX - f.piece(3).x, grab.y + f.piece(3).homeY - f.piece(3).y});
    const std::size_t sounds = f.host.sounds.size();
    PutDownWhereItLies(f.play);
    EXPECT_FALSE(f.state.carrying);
    EXPECT_FALSE(f.piece(3).set);
    EXPECT_EQ(f.host.sounds.size(), sounds);
    EXPECT_TRUE(f.puzzle.carry.maskDC.isNull());
    const Surface shown = f.board;
    f.RedrawBoard();
    EXPECT_EQ(shown, f.board);
}

TEST(CarryInTrays, PiecesInATrayJoinButAreNeverSet)
{
    PlayFixture f;
    Tray& tray = f.AddTray(300, 200);
    const RecordingWindow& window = f.trayWindows.back();
    f.PutInTray(0, tray, {20, 20});
    f.PutInTray(1, tray, {200, 120});
    RedrawArea(f.puzzle, {0, 0, 300, 200}, tray, Refresh::Now);
    // 1 carried within the tray to lie 2 pixels off its place beside 0: they join.
    const Rect core = f.piece(1).GetBounds({.atPosition = true, .withoutKnobs = true});
    const Point grab{(core.left + core.right) / 2, (core.top + core.bottom) / 2};
    const Point to{f.piece(0).x + f.piece(1).homeX - f.piece(0).homeX + 2, f.piece(0).y + f.piece(1).homeY - f.piece(0).homeY};
    const Point pointer{to.x + grab.x - f.piece(1).x, to.y + grab.y - f.piece(1).y};
    f.puzzle.currentTray = &tray;
    ClickAt(f.play, tray, grab.x, grab.y);
    MouseMoveAt(f.play, tray, pointer.x, pointer.y);
    ClickAt(f.play, tray, pointer.x, pointer.y);
    EXPECT_TRUE(f.piece(1).grouped);
    EXPECT_EQ(f.piece(1).groupId, f.piece(0).groupId);
    EXPECT_EQ(f.puzzle.groups.front().holder, &tray);

    // A tray piece put down where its home would be in tray coordinates is not set.
    f.PutInTray(6, tray, {100, 20});
    const Piece& p = f.piece(6);
    const Rect core6 = p.GetBounds({.atPosition = true, .withoutKnobs = true});
    const Point grab6{(core6.left + core6.right) / 2, (core6.top + core6.bottom) / 2};
    const Point home{grab6.x + p.homeX - window.origin.x - p.x, grab6.y + p.homeY - window.origin.y - p.y};
    ClickAt(f.play, tray, grab6.x, grab6.y);
    MouseMoveAt(f.play, tray, home.x, home.y);
    ClickAt(f.play, tray, home.x, home.y);
    EXPECT_FALSE(p.set);
    EXPECT_EQ(p.holder, &tray);
}

// A board whose every pixel equals a fresh rebuild: what a put-down leaves is what a redraw shows.
void ExpectBoardAsRedrawn(PlayFixture& f)
{
    const Surface shown = f.board;
    f.RedrawBoard();
    EXPECT_EQ(shown, f.board);
}

TEST(PutDown, ASetOrAJoinLeavesTheBoardAsAFreshRedrawWouldShowIt)
{
    struct Case {
        const char* name;
        int placed;  // set at home (or left loose) before the drop
        int dropped;
        Point off;   // how far from its place beside `placed` the piece is put down
        bool setFirst;
        OutlineOptions outlines;
    };
    const Case cases[] = {
        {"right of a set piece, 4 off", 0, 1, {4, 0}, true, {true, false}},
        {"below a set piece, 4 off", 0, 4, {0, 4}, true, {true, false}},
        {"left of a set piece, off both ways", 2, 1, {-3, 2}, true, {true, true}},
        {"set outlines only", 5, 6, {2, -4}, true, {false, true}},
        {"beside a loose piece: a join", 0, 1, {3, 1}, false, {true, false}},
        {"a join with no outlines", 5, 9, {-2, 3}, false, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFixture f(PieceStyle::Jigsaw, 4, 3);
        SetOutlineOptions(f.puzzle, c.outlines);
        if (c.setFirst) f.SetAtHome(c.placed);
        f.RedrawBoard();
        const Point to = c.setFirst ? Point{f.piece(c.dropped).homeX + c.off.x, f.piece(c.dropped).homeY + c.off.y}
                                    : f.Beside(c.dropped, c.placed, c.off.x, c.off.y);
        f.DropAt(c.dropped, to);
        EXPECT_TRUE(c.setFirst ? f.piece(c.dropped).set : f.piece(c.dropped).grouped);
        ExpectBoardAsRedrawn(f);
    }
}

TEST(PutDown, AGroupCarriedIntoATrayKeepsItsOutline)
{
    PlayFixture f;
    Tray& tray = f.AddTray(300, 170, {300, 300});
    RedrawArea(f.puzzle, {0, 0, 300, 170}, tray, Refresh::Now);
    f.piece(1).MoveTo(f.Beside(1, 0).x, f.Beside(1, 0).y, Redraw::No);
    f.Join({0, 1});
    f.RedrawBoard();
    // Carried on the board to lie over the tray's window, then put down in the tray.
    const Point over = f.CarryTo(0, {330, 340});
    ClickAt(f.play, tray, over.x - 300, over.y - 300);
    ASSERT_EQ(f.piece(0).holder, &tray);
    ASSERT_EQ(f.piece(1).holder, &tray);
    const Surface shown = tray.surfaceDC;
    RedrawArea(f.puzzle, {0, 0, 300, 170}, tray, Refresh::Now);
    EXPECT_EQ(shown, tray.surfaceDC);
}

}  // namespace
