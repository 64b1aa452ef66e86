#pragma once

#include "play/carry.h"
#include "play/render.h"
#include "play/snap.h"
#include "support/puzzle_fixture.h"

#include <gtest/gtest.h>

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

// The puzzle fixture's puzzle with the board drawn, played through a recording host.
struct PlayFixture : PuzzleFixture {
    RecordingHost host;
    PlayState state;
    PlayContext play{puzzle, state, host};

    explicit PlayFixture(PieceStyle style = PieceStyle::Jigsaw, int columns = 4, int rows = 3)
        : PuzzleFixture(style, columns, rows)
    {
        RedrawBoard();
    }

    void RedrawBoard() { RedrawArea(puzzle, {0, 0, kBoardWidth, kBoardHeight}, puzzle.board, Refresh::Now); }

    // Pointer actions in a holder's window, the board's when none is named.
    void Click(Point p, Holder* in = nullptr) { ClickAt(play, in ? *in : puzzle.board, p.x, p.y); }
    void Move(Point p, Holder* in = nullptr) { MouseMoveAt(play, in ? *in : puzzle.board, p.x, p.y); }

    // Picks piece i (and its group) up and carries it within its holder so that its bounding
    // box's top-left ends at `to`; answers where the pointer is. Nothing is put down.
    Point CarryTo(int i, Point to, Holder* in = nullptr)
    {
        const Point grab = Centre(i);
        const Point pointer{to.x + grab.x - piece(i).x, to.y + grab.y - piece(i).y};
        Click(grab, in);
        Move(pointer, in);
        return pointer;
    }
    // Carries piece i so its box's top-left lands at `to`, and puts it down there.
    void DropAt(int i, Point to, Holder* in = nullptr) { Click(CarryTo(i, to, in), in); }
};
