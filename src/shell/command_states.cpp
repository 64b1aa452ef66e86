#include "shell/command_states.h"

std::vector<CommandState> ComputeCommandStates(const CommandConditions& c)
{
    const bool o = c.collectionOpen;
    const bool oe = o && c.hasEntries;
    const bool m = c.made;
    const bool canMake = c.pictureLoaded || oe;
    return {
        {1011, 40012, o},
        {1012, 40013, o},
        {1013, 40014, oe},
        {1014, 40015, oe},
        {1015, 40016, oe && c.hasPrevious},
        {1016, 40017, oe && c.hasNext},
        {0, 40022, o},
        {0, 40023, o},
        {1002, 40003, m},
        {1018, 40019, m},
        {1017, 40018, m},
        {1007, 40008, m},
        {1006, 40007, m},
        {1008, 40009, m},
        {0, 40021, m},
        {1004, 40005, canMake},
        {1005, 40006, canMake},
        {1003, 40004, canMake},
        {1001, 40002, c.advanced || c.savedPuzzleExists},
    };
}

std::vector<int> InterfaceRuleItems()
{
    return {40001, 40005, 40006, 40010, 40011, 40012, 40013, 40014, 40015, 40021, 40022, 40023, 40024, 40025};
}
