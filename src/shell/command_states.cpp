/*
 * Runs each enable rule of the command table against one set of conditions, and lists the items
 * that follow the interface type.
 */
#include "shell/command_states.h"

#include "shell/command_table.h"

std::vector<CommandState> ComputeCommandStates(const CommandConditions& c)
{
    std::vector<CommandState> states;
    for (const CommandInfo& command : Commands()) {
        // Commands with no rule get no entry, so the result says nothing of Exit, for example.
        if (command.enabledWhen != nullptr) states.push_back({command.button, command.menuItem, command.enabledWhen(c)});
    }
    return states;
}

std::vector<int> InterfaceRuleItems()
{
    return {cmd::kOpenImage,      cmd::kSetNumberOfPieces, cmd::kSetSize,        cmd::kNewCollection,
            cmd::kOpenCollection, cmd::kSaveCollection,    cmd::kAddImage,       cmd::kRemoveImage,
            cmd::kUpdateImage,    cmd::kSavePuzzleAs,      cmd::kSaveCollectionAs, cmd::kCloseCollection,
            cmd::kSetAsDefault,   cmd::kResetDefault};
}
