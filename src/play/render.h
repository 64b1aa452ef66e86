#pragma once

#include "platform/rect.h"

#include <vector>

class Holder;
class Puzzle;

enum class FrameView { Unscrolled, Scrolled };

// The visible frame. Unscrolled, it is the frame's place in the board window; scrolled, the
// same place in the unscrolled coordinates that set pieces keep.
[[nodiscard]] Rect GetFrameView(const Puzzle& puzzle, FrameView view);

// The pieces of a holder that show in a rectangle of its window, and the part of the rectangle
// that no solid core covers, which shows the background. The walk down the z-order stops once
// the cores met so far cover the rectangle, so pieces wholly beneath them are not listed.
struct PiecesInArea {
    std::vector<int> topFirst;
    Rect uncovered;
};
[[nodiscard]] PiecesInArea FindPiecesInArea(const Puzzle& puzzle, const Rect& rect, const Holder& holder);

// Whether a redrawn area is shown in the holder's window at once, or left for a later refresh.
enum class Refresh { Later, Now };

// Rebuilds `rect` (client coordinates) of a holder's composite surface from the background
// (on the board: the preview, the frame and its pattern) and the holder's pieces in z-order.
// Afterwards the puzzle's scratch surface holds a copy of that composite surface.
void RedrawArea(Puzzle& puzzle, const Rect& rect, Holder& holder, Refresh refresh);

// Draws the part of piece `index`'s group inside `clip` (holding-window coordinates), with
// one outline around the whole group when the puzzle's drawOutline is on.
void DrawGroupPart(Puzzle& puzzle, const Rect& clip, int index);
