#pragma once

#include "platform/rect.h"

#include <QSize>

class QScrollBar;
struct Game;
struct ShellState;
class Puzzle;

// The frame's two scroll bars, shown when the puzzle is larger than the frame's view.
struct FrameScrollBars {
    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
};

// Sets a bar to the range 0..maximum with the given page: its positions run from 0 to
// maximum - page, the last one showing the final page.
void ApplyScrollInfo(QScrollBar& bar, int maximum, int page, int position);

// Where this window lays a new puzzle's frame out in a client area of `client`: its view in
// the bottom right corner, never above or left of the board.
[[nodiscard]] Point FrameOriginIn(const ShellState& shell, QSize client);

// The part of the client area where the frame is shown: at the frame's origin, the frame's
// view as large as the screen allows, cut to what of it the client area holds.
[[nodiscard]] QSize FrameViewIn(const ShellState& shell, QSize client);

// Fits the puzzle's frame into a view of `view` at the frame's origin: the visible size of the
// frame, each bar shown (ranged, its position kept within the new range) or hidden and laid
// along the view's bottom or right edge. Answers whether the scroll position had to change.
bool FitFrame(Puzzle& puzzle, const FrameScrollBars& bars, QSize view, int barThickness);

// The client area is now `client`. Before a puzzle is made the frame's place follows it (its
// view in the bottom right corner). A made puzzle keeps its frame and its pieces: the frame is
// fitted to what of its view the client holds, the composite surface covers the client, pieces
// left wholly beyond it come back inside, and the board is drawn again. True when pieces came
// back inside: the puzzle changed.
bool LayOutBoard(Game& game, const FrameScrollBars& bars, QSize client, int barThickness);
