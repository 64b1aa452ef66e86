#pragma once

#include <optional>

class Holder;
class Puzzle;
struct PlayState;

// Tells whether a carry changed the puzzle: where the clicked piece lay when it was picked up,
// against where it lies once it is put down. A piece put back exactly where it was, in the
// same holder, not set and in the same group, changed nothing.
class CarryWatch {
public:
    // Looked at after every step of play (a click, a command's put-down); true once, when a
    // carry has just ended with the piece moved, set or joined.
    [[nodiscard]] bool Ended(const Puzzle& puzzle, const PlayState& state);

private:
    struct Place {
        int x = 0;
        int y = 0;
        const Holder* holder = nullptr;
        bool set = false;
        int groupId = 0;

        bool operator==(const Place&) const = default;
    };
    [[nodiscard]] static Place PlaceOf(const Puzzle& puzzle, int piece);

    std::optional<Place> pickedUp_;
    int piece_ = 0;
};
