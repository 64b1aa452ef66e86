#pragma once

#include <string>

class Puzzle;

// Checks every rule a made puzzle must keep (z-order, neighbours, edges, windows, set pieces,
// groups, trays, ids and cursors). Returns an empty string when all hold, otherwise a
// description of the first one broken. An empty puzzle always passes.
[[nodiscard]] std::string CheckPuzzleInvariants(const Puzzle& puzzle);
