#include "platform/parts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Every item is worked exactly once, however many threads share them, and none when there are none.
TEST(RunEach, WorksEveryItemOnce)
{
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
        SCOPED_TRACE(count);
        std::vector<int> times(count, 0);
        RunEach(count, [&](std::size_t item) { ++times[item]; });
        EXPECT_EQ(times, std::vector<int>(count, 1));
    }
}

// An item that throws stops the items not yet begun, and the caller gets what it threw once
// every thread has stopped.
TEST(RunEach, WhatAnItemThrowsReachesTheCaller)
{
    std::vector<int> times(500, 0);
    EXPECT_THROW(RunEach(times.size(),
                         [&](std::size_t item) {
                             ++times[item];
                             if (item == 0) throw std::runtime_error("item 0");
                             std::this_thread::sleep_for(std::chrono::milliseconds(2));
                         }),
                 std::runtime_error);
    EXPECT_EQ(times[0], 1);
    int worked = 0;
    for (int t : times) {
        EXPECT_LE(t, 1);
        worked += t;
    }
    // The first item throws at once, while each of the others takes a while: only those begun
    // by then are worked.
    EXPECT_LT(worked, 250);
}

}  // namespace
