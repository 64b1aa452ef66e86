#pragma once

#include "model/piece.h"

#include <string>

// What the next Make builds. Written by the size dialog, the puzzle-file reader and the
// collection commands; Make copies it into the Puzzle.
struct PuzzleSettings {
    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    PieceStyle style = PieceStyle::Rectangles;
    bool adjustToImage = false;
    bool keepRatio = false;
    bool adjustToScreen = false;
    std::string currentPicturePath;
};
