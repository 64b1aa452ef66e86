#pragma once

#include "model/grouping.h"
#include "model/puzzle.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

// A made puzzle of 4 x 3 pieces, 40 x 40 cells (knobs of 5 for jigsaw), its frame at (300, 200),
// every piece laid out loose in two rows at the left, apart from the others. Nothing is drawn:
// the play fixture draws the board.
struct PuzzleFixture : BoardFixture {
    std::list<RecordingWindow> trayWindows;

    explicit PuzzleFixture(PieceStyle style = PieceStyle::Jigsaw, int columns = 4, int rows = 3)
    {
        Prepare(columns, rows, columns * 40, rows * 40, style);
        EXPECT_EQ(puzzle.Generate(99), GenerateResult::Made);
        for (int i = 0; i < puzzle.pieceCount; ++i) piece(i).MoveTo(4 + 64 * (i % 4), 60 + 70 * (i / 4), Redraw::No);
        puzzle.drawOutline = true;
        for (Piece& p : puzzle.pieces) p.drawOutline = true;
    }

    Piece& piece(int i) { return puzzle.piece(i); }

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

    // Sets piece i at its home on the board.
    void SetAtHome(int i)
    {
        piece(i).MoveTo(piece(i).homeX, piece(i).homeY, Redraw::No);
        piece(i).set = true;
    }

    // Joins pieces lying in one holder into a new group, in the order given; answers its id.
    int Join(const std::vector<int>& members)
    {
        const int id = puzzle.CreateGroup(0, nullptr);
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
        piece(i).holder = &tray;
        piece(i).MoveTo(to.x, to.y, Redraw::No);
        tray.contents.Add(i);
    }
};
