#include "shell/command_states.h"
#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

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

    const Case cases[] = {
        {"nothing", none, {}},
        {"collection open", open, {40012, 40013, 40022, 40023}},
        {"with entries", entries, {40012, 40013, 40014, 40015, 40022, 40023, 40005, 40006, 40004}},
        {"in the middle", middle, {40012, 40013, 40014, 40015, 40016, 40017, 40022, 40023, 40005, 40006, 40004}},
        {"entries count only with an open collection", entriesWithoutOpen, {}},
        {"made", made, {40003, 40019, 40018, 40008, 40007, 40009, 40021}},
        {"picture loaded", loaded, {40005, 40006, 40004}},
        {"advanced", advanced, {40002}},
        {"simple with a saved puzzle", saved, {40002}},
    };
    for (const Case& c : cases) {
        const auto states = ByMenuItem(c.conditions);
        for (const auto& [item, enabled] : states) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), item) != c.enabled.end();
            EXPECT_EQ(enabled, expected) << c.what << ": item " << item;
        }
    }
}

TEST(CommandStates, ButtonsFollowTheirMenuItems)
{
    CommandConditions all;
    all.collectionOpen = all.hasEntries = all.made = true;
    for (const CommandState& s : ComputeCommandStates(all)) {
        if (s.button != 0) {
            EXPECT_EQ(s.button, ButtonOf(s.menuItem));
        }
    }
    // The rules run in a fixed order: the collection's first, Open Saved Puzzle last.
    const auto states = ComputeCommandStates(all);
    EXPECT_EQ(states.front(), (CommandState{1011, 40012, true}));
    EXPECT_EQ(states.back().menuItem, 40002);
    EXPECT_EQ(states.size(), 19u);
}

TEST(CommandTable, IdsLabelsAndButtons)
{
    EXPECT_EQ(LabelStringOf(cmd::kOpenImage), 501);
    EXPECT_EQ(LabelStringOf(cmd::kDrawSetOutline), 542);
    EXPECT_EQ(ButtonOf(cmd::kOpenImage), 1000);
    EXPECT_EQ(ButtonOf(cmd::kExit), 1019);
    EXPECT_EQ(ButtonOf(cmd::kHelpTopics), 1020);
    EXPECT_EQ(ButtonOf(cmd::kSavePuzzleAs), 0);
    EXPECT_EQ(MenuOfButton(1020), cmd::kHelpTopics);
    EXPECT_EQ(MenuOfButton(1003), cmd::kMake);
}

}  // namespace
