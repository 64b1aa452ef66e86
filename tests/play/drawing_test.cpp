#include "model/grouping.h"
#include "model/puzzle.h"
#include "play/render.h"
#include "play_fixture.h"
#include "platform/random.h"
#include "support/board_fixture.h"
#include "support/reference_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <list>
#include <string>

namespace {

// One kind of board to draw: a cut of the fixture's picture, and how its pieces show.
struct Scene {
    std::uint32_t seed;
    int columns;
    int rows;
    int width;
    int height;
    PieceStyle style;
    bool outlines;      // loose pieces and groups outlined
    bool setOutlines;   // set pieces outlined all round
    int frameScroll;    // the frame shows this much less than the picture, scrolled that far
};

std::string Name(const Scene& s)
{
    return std::to_string(s.columns) + "x" + std::to_string(s.rows) + " of " + std::to_string(s.width) + "x" +
           std::to_string(s.height) + (s.style == PieceStyle::Jigsaw ? " jigsaw" : " rectangles") + " seed " +
           std::to_string(s.seed);
}

constexpr std::array kScenes{
    Scene{7, 5, 4, 200, 160, PieceStyle::Jigsaw, true, false, 0},
    Scene{3, 12, 9, 360, 270, PieceStyle::Rectangles, false, false, 0},
    Scene{11, 20, 15, 400, 300, PieceStyle::Jigsaw, true, true, 0},
    Scene{5, 9, 6, 270, 180, PieceStyle::Jigsaw, true, false, 30},
    Scene{13, 6, 5, 97, 83, PieceStyle::Rectangles, true, false, 10},
    Scene{17, 40, 30, 330, 250, PieceStyle::Jigsaw, true, false, 0},
};

// A cut puzzle in every state a piece can show: loose pieces scattered (some across the board's
// edges), set pieces with set and loose neighbours, two groups, and a tray holding a piece and
// a group.
struct DrawnBoard : BoardFixture {
    std::list<RecordingWindow> trayWindows;
    Tray* tray = nullptr;

    // Filed, every piece is filed in the piece grid, as a puzzle of many pieces has them, and
    // the board is painted from the grid's cells; else through the whole z-order.
    DrawnBoard(const Scene& s, bool filed)
    {
        Prepare(s.columns, s.rows, s.width, s.height, s.style);
        puzzle.pieceGridFrom = filed ? 0 : std::numeric_limits<int>::max();
        puzzle.drawOutline = s.outlines;
        puzzle.frameVisibleWidth = s.width - s.frameScroll;
        puzzle.frameVisibleHeight = s.height - s.frameScroll / 2;
        EXPECT_EQ(puzzle.Generate(s.seed), GenerateResult::Made);
        for (Piece& p : puzzle.pieces) {
            p.drawOutline = s.outlines;
            p.drawSetOutline = s.setOutlines;
        }
        const int c = s.columns;
        // The last row alternately set, and the whole first column: corners and lone set pieces.
        for (int n = 0; n < c; n += 2) SetAtHome((s.rows - 1) * c + n);
        for (int m = 1; m < s.rows - 1; ++m) SetAtHome(m * c);
        puzzle.board.scrollX = s.frameScroll;
        puzzle.board.scrollY = s.frameScroll / 2;
        // A pair and an L of three, lying as at home wherever their first member was scattered;
        // the L goes under a loose piece, so another piece's z-level lies between its members.
        Join({1, 2});
        Join({c + 1, c + 2, 2 * c + 1});
        std::swap(puzzle.order[static_cast<std::size_t>(c + 2)], puzzle.order[static_cast<std::size_t>(2 * c + 3)]);
        std::swap(puzzle.piece(c + 2).level, puzzle.piece(2 * c + 3).level);
        // A piece half over the board's right edge and one over its bottom.
        puzzle.piece(3).MoveTo(kBoardWidth - puzzle.piece(3).width / 2, 100, Redraw::No);
        puzzle.piece(c + 3).MoveTo(20, kBoardHeight - puzzle.piece(c + 3).height / 3, Redraw::No);

        RecordingWindow& window = trayWindows.emplace_back();
        window.origin = {420, 40};
        window.size = {150, 120};
        tray = &puzzle.AddTrayRecord(0);
        tray->window = &window;
        tray->visibleWidth = tray->contentWidth = 150;
        tray->visibleHeight = tray->contentHeight = 120;
        EXPECT_TRUE(MakeSurface(tray->surfaceDC, 150, 120));
        tray->surface = &tray->surfaceDC;
        PutInTray(4, {-3, 10});
        PutInTray(c + 4, {50, 60});
        PutInTray(c + 5, {50 + puzzle.piece(c + 5).homeX - puzzle.piece(c + 4).homeX,
                          60 + puzzle.piece(c + 5).homeY - puzzle.piece(c + 4).homeY});
        AddToGroup(puzzle, puzzle.CreateGroup(0, tray), std::array{c + 4, c + 5});
        puzzle.FilePieces();
    }

    void SetAtHome(int i)
    {
        Piece& p = puzzle.piece(i);
        p.MoveTo(p.homeX, p.homeY, Redraw::No);
        p.set = true;
    }

    void Join(std::initializer_list<int> members)
    {
        const Piece& first = puzzle.piece(*members.begin());
        for (int m : members) {
            Piece& p = puzzle.piece(m);
            p.MoveTo(first.x + p.homeX - first.homeX, first.y + p.homeY - first.homeY, Redraw::No);
        }
        AddToGroup(puzzle, puzzle.CreateGroup(0, nullptr), std::vector<int>(members));
    }

    void PutInTray(int i, Point at)
    {
        puzzle.piece(i).holder = tray;
        puzzle.piece(i).MoveTo(at.x, at.y, Redraw::No);
        tray->contents.Add(i);
    }

    void RedrawAll()
    {
        RedrawArea(puzzle, {0, 0, kBoardWidth, kBoardHeight}, puzzle.board, Refresh::Now);
        RedrawArea(puzzle, {0, 0, tray->visibleWidth, tray->visibleHeight}, *tray, Refresh::Now);
    }
};

// Each board is drawn through the whole z-order, and with its pieces filed in the grid, from
// the grid's cells.
constexpr std::array kFiled{false, true};

TEST(BoardDrawing, FullRedrawMatchesThePlainDrawing)
{
    for (const Scene& s : kScenes) for (const bool filed : kFiled) {
        SCOPED_TRACE(Name(s) + (filed ? " filed" : ""));
        DrawnBoard f(s, filed);
        FillRect(f.board, f.board.rect(), 0xFF00FF00u);
        f.RedrawAll();
        EXPECT_TRUE(reference::MatchesDrawing(f.puzzle, f.puzzle.board, f.board));
        EXPECT_TRUE(reference::MatchesDrawing(f.puzzle, *f.tray, f.tray->surfaceDC));
    }
}

// Redrawing one area after another, as play does, leaves the same pixels as redrawing it all.
TEST(BoardDrawing, RedrawsOfPartsAddUpToTheWhole)
{
    for (const Scene& s : kScenes) for (const bool filed : kFiled) {
        SCOPED_TRACE(Name(s) + (filed ? " filed" : ""));
        DrawnBoard f(s, filed);
        f.RedrawAll();
        // Move pieces under the parts about to be redrawn, then redraw them in strips of odd
        // sizes that cut pieces, the preview and the frame.
        for (const auto& [index, to] : {std::pair{5, Point{290, 190}}, std::pair{s.columns * 2, Point{10, 35}}}) {
            f.puzzle.piece(index).MoveTo(to.x, to.y, Redraw::No);
            f.puzzle.Refile(f.puzzle.piece(index));
        }
        for (int top = 0; top < BoardFixture::kBoardHeight; top += 37)
            for (int left = 0; left < BoardFixture::kBoardWidth; left += 101)
                RedrawArea(f.puzzle, Rect{left, top, left + 101, top + 37}, f.puzzle.board, Refresh::Later);
        EXPECT_TRUE(reference::MatchesDrawing(f.puzzle, f.puzzle.board, f.board));
    }
}

// While a piece or a group is carried, the board shows it on top where it now lies, step
// after step, as the plain drawing does.
TEST(BoardDrawing, CarriedPiecesShowOnTopAtEveryStep)
{
    for (const Scene& s : kScenes) for (const bool filed : kFiled) {
        SCOPED_TRACE(Name(s) + (filed ? " filed" : ""));
        DrawnBoard f(s, filed);
        f.RedrawAll();
        RecordingHost host;
        PlayState state;
        PlayContext play{f.puzzle, state, host};
        // The L-shaped group by its second member, then a lone piece.
        for (const int index : {s.columns + 2, s.columns * 2 + 2}) {
            SCOPED_TRACE(index);
            const Rect core = f.puzzle.piece(index).GetBounds({.atPosition = true, .withoutKnobs = true});
            Point at{(core.left + core.right) / 2, (core.top + core.bottom) / 2};
            ClickAt(play, f.puzzle.board, at.x, at.y);
            for (const Point step : {Point{3, 1}, Point{-40, 25}, Point{17, -60}}) {
                at = {at.x + step.x, at.y + step.y};
                MouseMoveAt(play, f.puzzle.board, at.x, at.y);
                ASSERT_TRUE(reference::MatchesDrawing(f.puzzle, f.puzzle.board, f.board));
            }
            ClickAt(play, f.puzzle.board, at.x, at.y);
        }
    }
}

// Pieces piled many deep: the redraw leaves out those wholly hidden, and the board must not
// show it. Pieces of the pile, a group among them, partly over one another in every way.
TEST(BoardDrawing, ADeepPileMatchesThePlainDrawing)
{
    for (const PieceStyle style : {PieceStyle::Jigsaw, PieceStyle::Rectangles}) for (const bool filed : kFiled) {
        SCOPED_TRACE(std::string(style == PieceStyle::Jigsaw ? "jigsaw" : "rectangles") + (filed ? " filed" : ""));
        BoardFixture f;
        f.Prepare(30, 30, 300, 300, style);
        f.puzzle.drawOutline = true;
        f.puzzle.pieceGridFrom = filed ? 0 : std::numeric_limits<int>::max();
        ASSERT_EQ(f.puzzle.Generate(4), GenerateResult::Made);
        Random random;
        random.Seed(12);
        for (Piece& p : f.puzzle.pieces) {
            p.drawOutline = true;
            p.MoveTo(40 + random.Next() % 60, 250 + random.Next() % 50, Redraw::No);
            f.puzzle.Refile(p);
        }
        Piece& first = f.puzzle.piece(400);
        Piece& second = f.puzzle.piece(401);
        second.MoveTo(first.x + second.homeX - first.homeX, first.y + second.homeY - first.homeY, Redraw::No);
        f.puzzle.Refile(second);
        AddToGroup(f.puzzle, f.puzzle.CreateGroup(0, nullptr), std::array{400, 401});
        f.puzzle.piece(899).visible = false;
        ASSERT_EQ(f.puzzle.pieceGrid.Check(f.puzzle.pieces), "");
        RedrawArea(f.puzzle, {0, 0, BoardFixture::kBoardWidth, BoardFixture::kBoardHeight}, f.puzzle.board, Refresh::Now);
        EXPECT_TRUE(reference::MatchesDrawing(f.puzzle, f.puzzle.board, f.board));
        // The pile alone, after its top pieces moved away, and where they went.
        for (int i = 880; i < 899; ++i) {
            f.puzzle.piece(i).MoveTo(500, 40 + i % 10 * 12, Redraw::No);
            f.puzzle.Refile(f.puzzle.piece(i));
        }
        RedrawArea(f.puzzle, {38, 248, 120, 320}, f.puzzle.board, Refresh::Now);
        RedrawArea(f.puzzle, {480, 30, 640, 200}, f.puzzle.board, Refresh::Now);
        EXPECT_TRUE(reference::MatchesDrawing(f.puzzle, f.puzzle.board, f.board));
    }
}

// The same boards with every piece filed in the piece grid: carries across its cells, put
// down loose, set at home, joined and taken into the tray, redraw small areas from the cells
// and must show exactly what the plain drawing does.
TEST(BoardDrawing, FiledPiecesDrawAsTheWholeOrderDoes)
{
    for (const Scene& s : kScenes) {
        SCOPED_TRACE(Name(s));
        DrawnBoard f(s, true);
        f.RedrawAll();
        RecordingHost host;
        PlayState state;
        PlayContext play{f.puzzle, state, host};
        Random random;
        random.Seed(s.seed);
        auto inBoard = [](Point p) {
            return Point{std::clamp(p.x, 8, BoardFixture::kBoardWidth - 8), std::clamp(p.y, 8, BoardFixture::kBoardHeight - 8)};
        };
        for (int carry = 0; carry < 12; ++carry) {
            SCOPED_TRACE(carry);
            const int wanted = random.Next() % f.puzzle.pieceCount;
            const Piece& picked = f.puzzle.piece(wanted);
            if (picked.set || picked.holder != &f.puzzle.board) continue;
            const Rect core = picked.GetBounds({.atPosition = true, .withoutKnobs = true});
            Point at{(core.left + core.right) / 2, (core.top + core.bottom) / 2};
            // The topmost loose piece under the pointer, as the whole z-order tells it.
            int topmost = -1;
            for (auto level = f.puzzle.order.rbegin(); level != f.puzzle.order.rend() && topmost < 0; ++level)
                if (f.puzzle.piece(*level).HitTest(&f.puzzle.board, at.x, at.y)) topmost = *level;
            ClickAt(play, f.puzzle.board, at.x, at.y);
            if (!state.carrying) continue;
            ASSERT_EQ(state.carriedPiece, topmost);
            for (const Point step : {Point{70, 3}, Point{-5, 66}, Point{-131, -20}}) {
                at = inBoard({at.x + step.x, at.y + step.y});
                MouseMoveAt(play, f.puzzle.board, at.x, at.y);
                ASSERT_TRUE(reference::MatchesDrawing(f.puzzle, f.puzzle.board, f.board));
            }
            const Piece& piece = f.puzzle.piece(state.carriedPiece);
            const int left = piece.leftNeighbour;
            // The pointer keeps its offset from the piece's box: moved by as much as the box must.
            if (carry % 4 == 1) {
                at = {at.x + piece.homeX - f.puzzle.board.scrollX - piece.x, at.y + piece.homeY - f.puzzle.board.scrollY - piece.y};
            } else if (carry % 4 == 2 && left >= 0 && !f.puzzle.piece(left).set &&
                       f.puzzle.piece(left).holder == &f.puzzle.board) {
                const Piece& l = f.puzzle.piece(left);
                at = {at.x + l.x + piece.homeX - l.homeX - piece.x, at.y + l.y + piece.homeY - l.homeY - piece.y};
            }
            if (carry % 4 == 3) {
                ClickAt(play, *f.tray, 40 + carry, 50);
                ASSERT_TRUE(reference::MatchesDrawing(f.puzzle, *f.tray, f.tray->surfaceDC));
            } else {
                MouseMoveAt(play, f.puzzle.board, at.x, at.y);
                ClickAt(play, f.puzzle.board, at.x, at.y);
            }
            ASSERT_TRUE(reference::MatchesDrawing(f.puzzle, f.puzzle.board, f.board));
            // The board puts a set piece in the tray on purpose, so only the filing is checked.
            ASSERT_EQ(f.puzzle.pieceGrid.Check(f.puzzle.pieces), "");
        }
        // Blanked and rebuilt in small squares, each found from the cells, set pieces shifted by
        // the frame's scroll among them.
        FillRect(f.board, f.board.rect(), kBlack);
        for (int top = 0; top < BoardFixture::kBoardHeight; top += 23)
            for (int left = 0; left < BoardFixture::kBoardWidth; left += 29)
                RedrawArea(f.puzzle, Rect{left, top, left + 29, top + 23}, f.puzzle.board, Refresh::Later);
        EXPECT_TRUE(reference::MatchesDrawing(f.puzzle, f.puzzle.board, f.board));
    }
}

}  // namespace
