#pragma once

class PieceWindow;
class Puzzle;
class Tray;

enum class CursorMove;

// Whether a resize also records the new size as the tray's visible size.
enum class VisibleSize { Keep, Set };

// Moves every piece and every group lying in `tray` by (dx, dy) in its view coordinates.
// Only the numbers change: nothing is drawn, and the caller redraws the tray.
void ShiftTrayContents(Puzzle& puzzle, Tray& tray, int dx, int dy);

// Brings the pieces of tray `id` in line with its scroll position: they move by the difference
// between the position they reflect (appliedScrollX/Y) and scrollX/Y, the content's left and
// top edges move with them, and its size stays. The tray becomes current; an unknown id does
// nothing.
void ScrollTray(Puzzle& puzzle, int id);

// Makes the content and the surface at least newWidth x newHeight (the surface keeps its
// picture), records them as the visible size when asked, and updates the scroll bars.
// Answers whether the new size is larger than the old visible size in either direction.
bool Resize(Tray& tray, int newWidth, int newHeight, VisibleSize visible);

// Grows the holding tray's content so that the piece, or its group, lies inside it.
void FitTrayToPiece(Puzzle& puzzle, int index);

// Closes tray `id` unless it holds a piece; answers whether it was closed.
bool CloseTray(Puzzle& puzzle, int id);

// The id of the tray shown in `window`, or 0. Found with CursorMove::Yes it becomes current,
// else it goes to the found slot.
int FindTrayByWindow(Puzzle& puzzle, const PieceWindow* window, CursorMove moveCursor);
