#pragma once

#include "platform/rect.h"

class PieceWindow;
class Puzzle;

enum class FrameView { Unscrolled, Scrolled };

// The visible frame. Unscrolled, it is the frame's place in the board window; scrolled, the
// same place in the unscrolled coordinates that set pieces keep.
[[nodiscard]] Rect GetFrameView(const Puzzle& puzzle, FrameView view);

// Rebuilds `rect` (client coordinates) of a window's composite surface from the background,
// the preview, the frame and the pieces of that window in z-order. trayId 0 is the board.
// Afterwards the puzzle's scratch surface holds a copy of that composite surface; when a
// window is given, the rectangle is shown in it at once.
void RedrawArea(Puzzle& puzzle, const Rect& rect, int trayId, PieceWindow* window);

// Draws the part of piece `index`'s group inside `clip` (holding-window coordinates), with
// one outline around the whole group when the puzzle's drawOutline is on.
void DrawGroupPart(Puzzle& puzzle, const Rect& clip, int index);
