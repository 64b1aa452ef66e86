/*
 * Checks which menu commands are enabled under which conditions. Each case gives one set of
 * conditions and the full list of items it enables; ComputeCommandStates is run on it, its result
 * is turned into a map by menu item, and the map is compared in both directions.
 */
#include "shell/command_states.h"
#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Keys the computed states by menu item for lookup. If an item came twice, the later state would
// replace the earlier one.
std::map<int, bool> ByMenuItem(const CommandConditions& c)
{
    std::map<int, bool> out;
    for (const CommandState& s : ComputeCommandStates(c)) out[s.menuItem] = s.enabled;
    return out;
}

TEST(CommandStates, EachConditionEnablesItsCommands)
{
    struct Case {
        const char* what;
        CommandConditions conditions;
        std::vector<int> enabled;  // every other ruled item is disabled
    };
    CommandConditions none;
    CommandConditions open = none;
    open.collectionOpen = true;
    CommandConditions entries = open;
    entries.hasEntries = true;
    CommandConditions middle = entries;
    middle.hasPrevious = middle.hasNext = true;
    // Entries and a previous puzzle without an open collection: the case below expects this to
    // enable nothing.
    CommandConditions entriesWithoutOpen = none;
    entriesWithoutOpen.hasEntries = entriesWithoutOpen.hasPrevious = true;
    CommandConditions made = none;
    made.made = true;
    CommandConditions loaded = none;
    loaded.pictureLoaded = true;
    CommandConditions advanced = none;
    advanced.advanced = true;
    CommandConditions saved = none;
    saved.savedPuzzleExists = true;
    // The saved puzzle is left unset here, so in this case kOpenSavedPuzzle has to come from the
    // advanced condition.
    CommandConditions all = middle;
    all.made = all.pictureLoaded = all.advanced = true;

    using namespace cmd;
    const std::vector<int> collection{kSaveCollection, kAddImage, kSaveCollectionAs, kCloseCollection};
    const std::vector<int> withEntries{kSaveCollection, kAddImage, kRemoveImage, kUpdateImage, kSaveCollectionAs,
                                       kCloseCollection, kSetNumberOfPieces, kSetSize, kMake};
    const std::vector<int> puzzle{kSavePuzzle, kPattern, kSound, kShufflePieces, kShowHiddenPieces, kAddTray,
                                  kSavePuzzleAs};
    // The lists grow as the conditions do, each starting from the one before, so an item added to
    // withEntries is also expected in the middle and everything cases.
    std::vector<int> inTheMiddle = withEntries;
    inTheMiddle.insert(inTheMiddle.end(), {kPreviousPuzzle, kNextPuzzle});
    std::vector<int> everything = inTheMiddle;
    everything.insert(everything.end(), puzzle.begin(), puzzle.end());
    everything.push_back(kOpenSavedPuzzle);

    const Case cases[] = {
        {"nothing", none, {}},
        {"collection open", open, collection},
        {"with entries", entries, withEntries},
        {"in the middle", middle, inTheMiddle},
        {"entries count only with an open collection", entriesWithoutOpen, {}},
        {"made", made, puzzle},
        {"picture loaded", loaded, {kSetNumberOfPieces, kSetSize, kMake}},
        {"advanced", advanced, {kOpenSavedPuzzle}},
        {"simple with a saved puzzle", saved, {kOpenSavedPuzzle}},
        {"everything", all, everything},
    };
    for (const Case& c : cases) {
        const auto states = ByMenuItem(c.conditions);
        // The loop below visits only items that have a state, so an expected item with no state at
        // all would go unnoticed without this check.
        for (int item : c.enabled) EXPECT_TRUE(states.contains(item)) << c.what << ": no rule for item " << item;
        for (const auto& [item, enabled] : states) {
            // An item outside the list must be disabled, so a command enabled by too many
            // conditions fails here as well.
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), item) != c.enabled.end();
            EXPECT_EQ(enabled, expected) << c.what << ": item " << item;
        }
    }
}

}  // namespace
