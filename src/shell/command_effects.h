#pragma once

// What a command does to the puzzle in play beyond what its handler shows. Discards: the
// puzzle may be thrown away for another one or for none, so a changed one is asked about
// first. Changes: the puzzle changes as play changes it. Exit is neither: closing the window
// asks, however it is closed.
enum class PuzzleEffect { None, Changes, Discards };

// For a menu item or a recent-file entry.
[[nodiscard]] PuzzleEffect PuzzleEffectOf(int menuItem);
