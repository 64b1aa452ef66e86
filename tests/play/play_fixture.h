#pragma once

#include "play/carry.h"
#include "play/render.h"
#include "play/snap.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

// A host that records what play asked of it; the toolbar is the strip (0, 0)-(640, 24).
class RecordingHost : public PlayHost {
public:
    void SetCursor(PlayCursor c) override
    {
        cursor = c;
        cursors.push_back(c);
    }
    [[nodiscard]] PlayCursor Cursor() const override { return cursor; }
    void Play(PlaySound s) override { sounds.push_back(s); }
    [[nodiscard]] Rect ToolbarRect(const PieceWindow& window) const override
    {
        const auto& w = static_cast<const RecordingWindow&>(window);
        return Rect{0, 0, 640, 24}.translated(-w.origin.x, -w.origin.y);
    }
    void PointerOverPlay() override { ++pointerOverPlay; }

    PlayCursor cursor = PlayCursor::Arrow;
    std::vector<PlayCursor> cursors;
    std::vector<PlaySound> sounds;
    int pointerOverPlay = 0;
};

// A made puzzle of 4 x 3 pieces, 40 x 40 cells (knobs of 5 for jigsaw), its frame at (300, 200),
// every piece laid out loose in two rows at the left, apart from the others, and the board drawn.
struct PlayFixture : BoardFixture {
    RecordingHost host;
    PlayState state;
    PlayContext play{puzzle, state, host};
    std::list<RecordingWindow> trayWindows;

    explicit PlayFixture(PieceStyle style = PieceStyle::Jigsaw, int columns = 4, int rows = 3)
    {
        Prepare(columns, rows, columns * 40, rows * 40, style);
        EXPECT_EQ(puzzle.Generate(99), GenerateResult::Made);
        for (int i = 0; i < puzzle.pieceCount; ++i) piece(i).MoveTo(4 + 64 * (i % 4), 60 + 70 * (i / 4), Redraw::No);
        puzzle.drawOutline = true;
        for (Piece& p : puzzle.pieces) p.drawOutline = true;
        RedrawBoard();
    }

    Piece& piece(int i) { return puzzle.piece(i); }
    void RedrawBoard() { RedrawArea(puzzle, {0, 0, kBoardWidth, kBoardHeight}, 0, &boardWindow); }

    // Where piece i's box goes to lie as beside piece n at home, give or take (ex, ey).
    Point Beside(int i, int n, int ex = 0, int ey = 0)
    {
        return {piece(n).x + piece(i).homeX - piece(n).homeX + ex, piece(n).y + piece(i).homeY - piece(n).homeY + ey};
    }

    // A point inside the body of piece i where it lies.
    Point Centre(int i)
    {
        const Rect body = piece(i).GetBounds({.atPosition = true, .withoutKnobs = true});
        return {(body.left + body.right) / 2, (body.top + body.bottom) / 2};
    }

    // Pointer actions in a window holding pieces, the board when none is named.
    void Click(Point p, PieceWindow* in = nullptr) { ClickAt(play, in ? in : &boardWindow, p.x, p.y); }
    void Move(Point p, PieceWindow* in = nullptr) { MouseMoveAt(play, in ? in : &boardWindow, p.x, p.y); }

    // Picks piece i (and its group) up and carries it within its window so that its bounding
    // box's top-left ends at `to`; answers where the pointer is. Nothing is put down.
    Point CarryTo(int i, Point to, PieceWindow* in = nullptr)
    {
        const Point grab = Centre(i);
        const Point pointer{to.x + grab.x - piece(i).x, to.y + grab.y - piece(i).y};
        Click(grab, in);
        Move(pointer, in);
        return pointer;
    }
    // Carries piece i so its box's top-left lands at `to`, and puts it down there.
    void DropAt(int i, Point to, PieceWindow* in = nullptr) { Click(CarryTo(i, to, in), in); }

    // Sets piece i at its home on the board.
    void SetAtHome(int i)
    {
        piece(i).MoveTo(piece(i).homeX, piece(i).homeY, Redraw::No);
        piece(i).set = true;
    }

    // Joins pieces lying in one window into a new group, in the order given; answers its id.
    int Join(const std::vector<int>& members)
    {
        const int id = puzzle.CreateGroup(0, 0);
        AddToGroup(puzzle, id, members);
        return id;
    }

    // An empty tray showing w x h, its content as large, its window at `at` on the board.
    Tray& AddTray(int w, int h, Point at = {480, 300})
    {
        RecordingWindow& window = trayWindows.emplace_back();
        window.origin = at;
        window.size = {w, h};
        Tray& tray = puzzle.AddTrayRecord(0);
        tray.window = &window;
        tray.visibleWidth = tray.contentWidth = w;
        tray.visibleHeight = tray.contentHeight = h;
        EXPECT_TRUE(MakeSurface(tray.surfaceDC, w, h));
        return tray;
    }

    // Moves piece i from the board into `tray`, its box's top-left at `to` in the tray's view.
    void PutInTray(int i, Tray& tray, Point to)
    {
        piece(i).AttachToWindow(tray.window, &tray.surfaceDC, tray.id);
        piece(i).MoveTo(to.x, to.y, Redraw::No);
        tray.contents.Add(i);
    }
};
