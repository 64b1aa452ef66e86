#pragma once

#include "platform/rect.h"

#include <span>
#include <vector>

class Puzzle;
class Tray;

// The pieces that start a border: loose, ungrouped pieces lying on the board (not in a tray)
// with at least one side on the picture's edge, in index order.
[[nodiscard]] std::vector<int> LooseEdgePiecesOnBoard(const Puzzle& puzzle);

// Top-left corners for boxes of the given sizes laid out in rows from (gap, gap), `gap` apart
// and between rows, each row as long as fits in `width` (a box wider than that has a row of
// its own). No two boxes overlap.
[[nodiscard]] std::vector<Point> LayOutInRows(std::span<const Point> sizes, int width, int gap);

// Moves `pieces` from the board into `tray`, laid out in rows as wide as its view; the tray's
// content grows to hold them, and the board where they lay and the whole tray are redrawn.
void GatherIntoTray(Puzzle& puzzle, Tray& tray, std::span<const int> pieces);
