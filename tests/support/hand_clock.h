#pragma once

#include "play/play_time.h"

#include <chrono>

// A clock the test moves by hand.
class HandClock : public PlayClock {
public:
    [[nodiscard]] std::chrono::milliseconds Now() const override { return now; }
    std::chrono::milliseconds now{100000};
};
