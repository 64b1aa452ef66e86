#pragma once

#include <optional>
#include <span>

class Puzzle;

// Where a piece fits beside one of its true neighbours: the neighbour, and the top-left at
// which the piece's bounding box lines up with it exactly.
struct SnapPartner {
    int partner = -1;
    int x = 0;
    int y = 0;
};

// The first neighbour (up, down, left, right) whose body lies within 4 pixels of where it
// belongs beside the piece's body, in the same window and not in the piece's own group. Set
// neighbours are never partners: a set piece is never grouped.
[[nodiscard]] std::optional<SnapPartner> FindSnapPartner(const Puzzle& puzzle, int index);

// Joins the carried piece or group to a neighbour that fits, moving it exactly into line.
// At most one join per put-down.
bool TrySnap(Puzzle& puzzle, int index);

// Adds the pieces (in order, skipping those already in it) to group `groupId`, keeping its
// bounds, outline and reference positions.
void AddToGroup(Puzzle& puzzle, int groupId, std::span<const int> indices);
bool DeleteGroup(Puzzle& puzzle, int id);
