#pragma once

class Puzzle;

// How far a puzzle is: its pieces set at home out of all, its groups of joined pieces and the
// pieces waiting in trays. A puzzle not made has no pieces and is never finished.
struct Progress {
    int setPieces = 0;
    int pieces = 0;
    int groups = 0;
    int inTrays = 0;

    [[nodiscard]] bool finished() const { return pieces > 0 && setPieces == pieces; }

    friend bool operator==(const Progress&, const Progress&) = default;
};

[[nodiscard]] Progress ProgressOf(const Puzzle& puzzle);

// Tells once that a puzzle was finished: at the first look that finds it so. A puzzle that
// was finished already when it came into play (a finished one opened again) is not told.
class FinishLatch {
public:
    // A new puzzle is in play.
    void Restart(const Progress& now) { told_ = now.finished(); }
    // True exactly once per puzzle: the first time it is found finished.
    [[nodiscard]] bool JustFinished(const Progress& now);

private:
    bool told_ = false;
};
