#pragma once

#include <chrono>
#include <cstdint>

// Where the time played comes from: a steady clock in the program, one the test moves by hand.
class PlayClock {
public:
    virtual ~PlayClock() = default;
    [[nodiscard]] virtual std::chrono::milliseconds Now() const = 0;
};

// The steady clock of the system; it holds nothing, so one serves every window.
[[nodiscard]] const PlayClock& SteadyPlayClock();

// The time a puzzle has been played: what it came with, plus every stretch it was running.
// It starts paused; the window runs it while it is active and shows a puzzle not yet finished.
class PlayTime {
public:
    explicit PlayTime(const PlayClock& clock) : clock_(clock) {}

    // A new puzzle, played `already` before (read from its file); the running state is kept.
    void Restart(std::chrono::seconds already);
    void SetRunning(bool running);
    [[nodiscard]] bool running() const { return running_; }
    [[nodiscard]] std::chrono::milliseconds Elapsed() const;
    [[nodiscard]] std::int32_t Seconds() const;

private:
    const PlayClock& clock_;
    std::chrono::milliseconds banked_{0};
    std::chrono::milliseconds runningSince_{0};
    bool running_ = false;
};
