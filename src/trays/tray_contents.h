#pragma once

class Puzzle;
class Tray;

// Moves every piece and every group lying in `tray` by (dx, dy) in its view coordinates.
// Only the numbers change: nothing is drawn, and the caller redraws the tray.
void ShiftTrayContents(Puzzle& puzzle, Tray& tray, int dx, int dy);

// Brings the pieces of tray `id` in line with its scroll position: they move by the difference
// between the position they reflect (appliedScrollX/Y) and scrollX/Y, the content's left and
// top edges move with them, and its size stays. The tray becomes current; an unknown id does
// nothing.
void ScrollTray(Puzzle& puzzle, int id);
