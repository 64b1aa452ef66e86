#pragma once

class PieceWindow;
class Puzzle;
class Tray;

// Makes the content and the surface at least newWidth x newHeight (the surface keeps its
// picture), optionally records them as the visible size, and updates the scroll bars.
// Answers whether the new size is larger than the old visible size in either direction.
bool Resize(Tray& tray, int newWidth, int newHeight, bool setVisible);

// The current tray's answer to a new client size: grows as needed, gives up a scroll position
// the content no longer needs, and redraws.
void ResizeTray(Puzzle& puzzle, int clientWidth, int clientHeight);

// Grows the holding tray's content so that the piece, or its group, lies inside it.
void FitTrayToPiece(Puzzle& puzzle, int index);

// Closes tray `id` unless it holds a piece; answers whether it was closed.
bool CloseTray(Puzzle& puzzle, int id);

// The id of the tray shown in `window`, or 0. Found with CursorMove::Yes it becomes current.
int FindTrayByWindow(Puzzle& puzzle, const PieceWindow* window, bool makeCurrent);
