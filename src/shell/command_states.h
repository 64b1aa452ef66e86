#pragma once

#include <vector>

// What the enable rules look at, evaluated once per recomputation.
struct CommandConditions {
    bool collectionOpen = false;  // O
    bool hasEntries = false;      // E: the collection has at least one entry
    bool hasPrevious = false;     // Pv: the current entry has a previous one
    bool hasNext = false;         // Nx: the current entry has a next one
    bool made = false;            // M: a puzzle is made
    bool pictureLoaded = false;   // L
    bool advanced = false;        // the Advanced interface is in use
    bool savedPuzzleExists = false;  // F: the Simple interface's puzzle file exists
    bool looseEdgePieceOnBoard = false;  // a loose, ungrouped edge piece lies on the board
};

// One rule's outcome: the toolbar button (cmd::kNoButton for none) and the menu item it sets
// together.
struct CommandState {
    int button = 0;
    int menuItem = 0;
    bool enabled = false;
};

// The outcome of every enable rule of the command table, in the order the rules are applied.
[[nodiscard]] std::vector<CommandState> ComputeCommandStates(const CommandConditions& c);

// The menu items the interface type grays (Simple) or enables (Advanced), before the enable
// rules run again over most of them.
[[nodiscard]] std::vector<int> InterfaceRuleItems();
