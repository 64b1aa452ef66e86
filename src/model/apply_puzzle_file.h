#pragma once

#include <functional>

class Puzzle;
class Tray;
struct ParsedPuzzleFile;
struct TrayFileRecord;

// Opens the window of a tray just read from a file, at the place and size its record keeps.
using OpenTrayWindow = std::function<void(Tray&, const TrayFileRecord&)>;

// Lays a file that parsed as Read onto a puzzle just cut from its header (the grid, the size,
// as rectangles, with or without outlines): the trays (each opened through `openWindow`), the
// groups, every piece's outline cut with the file's edges, the piece at its place, level,
// holder and group, and each tray grown to hold what it was given. Pieces the file stopped short
// of keep their scattered places. Nothing is drawn: the caller redraws the board and the trays.
void ApplyPuzzleFile(Puzzle& puzzle, const ParsedPuzzleFile& file, const OpenTrayWindow& openWindow);
