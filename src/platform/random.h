#pragma once

#include <cstdint>

// The program's random numbers: a linear congruential generator with a 32-bit state.
// Each draw sets state = state × 214013 + 2531011 (mod 2^32) and yields bits 16 to 30,
// a number 0..32767. The exact sequence matters: a seed gives the same puzzle every time.
class Random {
public:
    static constexpr int kMax = 32767;

    void Seed(std::uint32_t seed) { state_ = seed; }
    int Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_ = 1;
};
