#include "model/invariants.h"
#include "play/snap.h"
#include "play_fixture.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Members(const Puzzle& p, int groupId)
{
    for (const PieceGroup& g : p.groups)
        if (g.id == groupId) return {g.members.begin(), g.members.end()};
    return {};
}

TEST(Snap, LinesUpExactlyWithinFourPixelsOnly)
{
    struct Case {
        int ex, ey;
        bool joins;
    };
    for (const Case c : {Case{-4, -4, true}, Case{4, 3, true}, Case{-5, 0, false}, Case{0, 5, false}}) {
        SCOPED_TRACE(testing::Message() << c.ex << "," << c.ey);
        PlayFixture f;
        const Point exact = f.Beside(5, 1);  // 5 lies under 1
        f.DropAt(5, f.Beside(5, 1, c.ex, c.ey));
        EXPECT_EQ(f.piece(5).grouped, c.joins);
        if (c.joins) {
            EXPECT_EQ(f.piece(5).x, exact.x);
            EXPECT_EQ(f.piece(5).y, exact.y);
            EXPECT_EQ(f.host.sounds.back(), PlaySound::Join);
        }
        EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    }
}

TEST(Snap, TwoSinglePiecesMakeTheNextGroupWithTheDroppedPieceFirst)
{
    PlayFixture f;
    f.puzzle.CreateGroup(6, nullptr);  // an earlier group raised the last id
    f.puzzle.RemoveGroup(6);
    f.DropAt(2, f.Beside(2, 1, 1, 1));
    ASSERT_TRUE(f.piece(2).grouped);
    EXPECT_EQ(f.piece(2).groupId, 7);
    EXPECT_EQ(f.piece(1).groupId, 7);
    EXPECT_EQ(f.puzzle.groupCount(), 1);
    EXPECT_EQ(Members(f.puzzle, 7), (std::vector<int>{2, 1}));
    // The group's box and outline are the union of its members'.
    const PieceGroup& g = f.puzzle.groups.front();
    EXPECT_EQ(g.bounds, f.piece(1).GetBounds({.atPosition = true}).united(f.piece(2).GetBounds({.atPosition = true})));
    EXPECT_EQ(g.region.translated(g.x, g.y),
              f.piece(1).region.translated(f.piece(1).x, f.piece(1).y).united(f.piece(2).region.translated(f.piece(2).x, f.piece(2).y)));
}

TEST(Snap, UpperNeighbourBeforeLeftThenTheLeftOnTheNextPutDown)
{
    PlayFixture f;
    // 1 and 4 lie as they do at home (not touching each other); 5 fits both.
    const Point for4 = f.Beside(4, 1);
    f.piece(4).MoveTo(for4.x, for4.y, Redraw::No);
    f.RedrawBoard();
    f.DropAt(5, f.Beside(5, 1, 2, 2));
    ASSERT_TRUE(f.piece(5).grouped);
    EXPECT_EQ(f.piece(5).groupId, f.piece(1).groupId);
    EXPECT_FALSE(f.piece(4).grouped);
    // Picked up and put down where it lies, the group now finds the left neighbour.
    const Point at = f.Centre(5);
    f.Click(at);
    f.Move(at);
    f.Click(at);
    EXPECT_EQ(f.piece(4).groupId, f.piece(5).groupId);
    EXPECT_EQ(Members(f.puzzle, f.piece(5).groupId), (std::vector<int>{5, 1, 4}));
}

TEST(Snap, AGroupAbsorbsAnotherAndKeepsItsId)
{
    PlayFixture f;
    f.DropAt(1, f.Beside(1, 0, 1, 0));  // group A: 1, 0
    f.DropAt(5, f.Beside(5, 4, 0, 1));  // group B: 5, 4
    ASSERT_EQ(f.puzzle.groupCount(), 2);
    const int a = f.piece(0).groupId;
    const int b = f.piece(4).groupId;
    // Carry B by 4 so that 4 fits under 0.
    f.DropAt(4, f.Beside(4, 0, -2, 3));
    EXPECT_EQ(f.puzzle.groupCount(), 1);
    EXPECT_FALSE(f.puzzle.FindGroup(a, CursorMove::No));
    for (int i : {0, 1, 4, 5}) EXPECT_EQ(f.piece(i).groupId, b) << i;
    EXPECT_EQ(Members(f.puzzle, b), (std::vector<int>{5, 4, 1, 0}));
    EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
}

TEST(Snap, TheThirdMemberFittingMovesTheWholeGroupIntoPlace)
{
    PlayFixture f;
    f.DropAt(1, f.Beside(1, 0, 1, 0));
    f.DropAt(2, f.Beside(2, 1, 0, 1));  // the group: 1, 0, 2
    ASSERT_EQ(Members(f.puzzle, f.piece(0).groupId), (std::vector<int>{1, 0, 2}));
    const int zeroFromTwo = f.piece(0).x - f.piece(2).x;
    // Carry the group by 0 so that 2 lies 3 pixels off its place above 6.
    const Point target2 = f.Beside(2, 6, 3, -3);
    f.DropAt(0, {target2.x + zeroFromTwo, target2.y + f.piece(0).y - f.piece(2).y});
    const Point exact = f.Beside(2, 6);
    EXPECT_EQ(f.piece(2).x, exact.x);
    EXPECT_EQ(f.piece(2).y, exact.y);
    EXPECT_EQ(f.piece(0).x - f.piece(2).x, zeroFromTwo);
    EXPECT_EQ(f.piece(6).groupId, f.piece(2).groupId);
    EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
}

TEST(Snap, NeverWithinOneGroupNorWithASetPiece)
{
    PlayFixture f;
    f.DropAt(1, f.Beside(1, 0, 1, 0));
    const Point at = f.Centre(0);
    f.Click(at);
    f.Move(at);
    f.Click(at);
    EXPECT_EQ(f.host.sounds.back(), PlaySound::Click);
    EXPECT_EQ(f.puzzle.groupCount(), 1);

    // A set piece keeps unscrolled coordinates: with the frame scrolled a loose piece can lie
    // at its stored place without being near its own home. It must not join it.
    PlayFixture g;
    g.puzzle.board.scrollX = 50;
    g.puzzle.frameVisibleWidth = 100;
    g.DropAt(8, {g.piece(8).homeX - 50, g.piece(8).homeY});
    ASSERT_TRUE(g.piece(8).set);
    g.DropAt(9, g.Beside(9, 8, 1, 1));
    EXPECT_FALSE(g.piece(9).grouped);
    EXPECT_FALSE(g.piece(8).grouped);
    EXPECT_EQ(CheckPuzzleInvariants(g.puzzle), "");
}

TEST(Snap, OnlyWithinOneHolder)
{
    // 5 is carried in its holder to lie, by the numbers, just beside 1 in 1's holder: the two
    // join only when both holders are the same (0 the board, else a tray).
    struct Case {
        int partnerTray, moverTray;
        bool joins;
    };
    for (const Case c : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false}, Case{1, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "partner in " << c.partnerTray << ", carried in " << c.moverTray);
        PlayFixture f;
        Tray* trays[] = {nullptr, &f.AddTray(300, 200, {40, 260}), &f.AddTray(300, 200, {340, 260})};
        if (Tray* t = trays[c.partnerTray]) f.PutInTray(1, *t, {100, 20});
        if (Tray* t = trays[c.moverTray]) f.PutInTray(5, *t, {20, 120});
        f.DropAt(5, f.Beside(5, 1, 1, 1), f.piece(5).holder);
        EXPECT_EQ(f.piece(5).grouped, c.joins);
        EXPECT_EQ(f.puzzle.groupCount(), c.joins ? 1 : 0);
        EXPECT_EQ(f.piece(5).holder->id, trays[c.moverTray] ? trays[c.moverTray]->id : 0);
        EXPECT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    }
}

}  // namespace
