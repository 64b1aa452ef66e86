/*
 * Sorts a command id by one range test for recent entries and then by two fixed lists.
 */
#include "shell/command_effects.h"

#include "shell/command_table.h"

#include <algorithm>
#include <iterator>

namespace {

// A command in neither list counts as None, so one that replaces the puzzle has to be listed here.
constexpr int kDiscarding[] = {cmd::kOpenImage,      cmd::kOpenSavedPuzzle, cmd::kMake,
                               cmd::kNewCollection,  cmd::kOpenCollection,  cmd::kAddImage,
                               cmd::kRemoveImage,    cmd::kPreviousPuzzle,  cmd::kNextPuzzle,
                               cmd::kCloseCollection};
constexpr int kChanging[] = {cmd::kShowHiddenPieces, cmd::kShufflePieces, cmd::kAddTray, cmd::kGatherEdgePieces};

bool Holds(const auto& ids, int id) { return std::find(std::begin(ids), std::end(ids), id) != std::end(ids); }

}  // namespace

// Ids from 3000 to 40000 count as recent entries: 3105 discards, while a button id such as 1003
// gives None.
PuzzleEffect PuzzleEffectOf(int menuItem)
{
    // Every recent entry opens a picture, a puzzle or a collection.
    if (menuItem >= cmd::kFirstRecentPicture && menuItem < cmd::kFirstMenuId) return PuzzleEffect::Discards;
    if (Holds(kDiscarding, menuItem)) return PuzzleEffect::Discards;
    if (Holds(kChanging, menuItem)) return PuzzleEffect::Changes;
    return PuzzleEffect::None;
}
