#pragma once

#include "app/shell_state.h"
#include "collection/collection.h"
#include "model/puzzle.h"
#include "model/puzzle_settings.h"
#include "model/source_image.h"
#include "play/carry.h"

// Everything one run of the program holds: the shell's state, the picture, the puzzle cut
// from it, the settings of the next one, the collection and the state of play. The picture outlives the puzzle, which borrows
// its surfaces. Passed by reference; tests make their own.
struct Game {
    ShellState shell;
    SourceImage picture;
    Puzzle puzzle;
    PuzzleSettings settings;
    Collection collection;
    PlayState play;
};
