#pragma once

#include <span>

class Puzzle;

// Adds the pieces (in order, skipping those already in it) to group `groupId`, keeping its
// bounds, outline and reference positions. A group with no holder yet takes its first member's.
void AddToGroup(Puzzle& puzzle, int groupId, std::span<const int> indices);

// Deletes group `id`; its pieces are the caller's to release. False when there is no such group.
bool DeleteGroup(Puzzle& puzzle, int id);
