#pragma once

#include <optional>

class Puzzle;

// Where a piece fits beside one of its true neighbours: the neighbour, and the top-left at
// which the piece's bounding box lines up with it exactly.
struct SnapPartner {
    int partner = -1;
    int x = 0;
    int y = 0;
};

// The first neighbour (up, down, left, right) whose body lies within kSnapDistance of where it
// belongs beside the piece's body, in the same holder and not in the piece's own group. Set
// neighbours are never partners: a set piece is never grouped.
[[nodiscard]] std::optional<SnapPartner> FindSnapPartner(const Puzzle& puzzle, int index);

// The join a put-down of the carried piece (or its group) makes: the top-left its box moves to,
// so that it lines up with `partner`, which it then joins.
struct SnapJoin {
    int x = 0;
    int y = 0;
    int partner = -1;
};

// Which join the carried piece or group makes, if any: for a group, the first member (in the
// order they joined) that fits decides. At most one join per put-down. Nothing is changed.
[[nodiscard]] std::optional<SnapJoin> TrySnap(const Puzzle& puzzle, int index);

// Makes the join once the carried pieces lie at its place: a piece joins its partner's group
// or starts one with it; a group takes the partner in, or absorbs the partner's group and keeps
// its own id. With outlines drawn, the joined group is redrawn so one line runs around it.
void Join(Puzzle& puzzle, int index, const SnapJoin& join);
