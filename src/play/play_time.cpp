/*
 * Keeps the time of finished stretches in banked_ and adds the running stretch, measured from
 * runningSince_, whenever the time is asked for.
 */
#include "play/play_time.h"

#include <algorithm>
#include <limits>

namespace {

class SteadyClock final : public PlayClock {
public:
    [[nodiscard]] std::chrono::milliseconds Now() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }
};

}  // namespace

const PlayClock& SteadyPlayClock()
{
    static const SteadyClock clock;
    return clock;
}

void PlayTime::Restart(std::chrono::seconds already)
{
    banked_ = already;
    // Without a new start, a running clock would add the previous puzzle's stretch to this one.
    runningSince_ = clock_.Now();
}

void PlayTime::SetRunning(bool running)
{
    if (running == running_) return;
    if (running)
        runningSince_ = clock_.Now();
    else
        banked_ = Elapsed();
    // Changed last, since Elapsed() counts the stretch being banked only while running_ is still
    // true.
    running_ = running;
}

std::chrono::milliseconds PlayTime::Elapsed() const
{
    // A clock that went back adds nothing.
    return running_ ? banked_ + std::max(clock_.Now() - runningSince_, std::chrono::milliseconds{0}) : banked_;
}

std::int32_t PlayTime::Seconds() const
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Elapsed()).count();
    return static_cast<std::int32_t>(std::min<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::max()));
}
