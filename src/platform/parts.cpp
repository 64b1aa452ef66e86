/*
 * Splits work over threads in two ways: RunInParts fixes even ranges beforehand, while RunEach
 * lets threads draw items from a shared counter. In both the calling thread works too, so the job
 * gets done even when no helper can be started, and the helpers are joined before results or
 * failures are read.
 */
#include "platform/parts.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

bool RunInParts(std::size_t count, std::size_t perPart, const std::function<bool(std::size_t, std::size_t)>& work)
{
    constexpr std::size_t kMostThreads = 8;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // A count below perPart, zero included, still makes one part, so work is then called once,
    // even for (0, 0).
    const std::size_t parts =
        std::clamp<std::size_t>(count / std::max<std::size_t>(perPart, 1), 1, std::min(cores, kMostThreads));
    // Neighbouring parts share a bound, so no item is skipped or done twice: 10 items in 3 parts
    // break at 0, 3, 6 and 10.
    auto bound = [&](std::size_t part) { return count * part / parts; };
    // Bytes rather than a vector of bool, whose packed bits several threads could not write
    // without a race.
    std::vector<std::uint8_t> done(parts, 1);
    std::vector<std::jthread> helpers;  // joined however this ends
    helpers.reserve(parts);
    std::size_t started = 1;
    for (; started < parts; ++started) {
        const std::size_t part = started;
        try {
            helpers.emplace_back([&, part] { done[part] = work(bound(part), bound(part + 1)); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: this one does the rest
        }
    }
    done[0] = work(0, bound(1));
    for (std::size_t part = started; part < parts; ++part) done[part] = work(bound(part), bound(part + 1));
    for (std::jthread& helper : helpers) helper.join();
    return std::all_of(done.begin(), done.end(), [](std::uint8_t d) { return d != 0; });
}

void RunEach(std::size_t count, const std::function<void(std::size_t)>& work)
{
    constexpr std::size_t kMostThreads = 16;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({count, cores, kMostThreads});
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;  // the first item that threw; the items left are dropped
    auto takeItems = [&] {
        // The atomic increment hands each index to one thread.
        for (std::size_t item = next++; item < count; item = next++) {
            try {
                work(item);
            } catch (...) {
                const std::lock_guard lock(failing);
                if (!failure) failure = std::current_exception();
                // Moves the counter to the end so that threads find no further item; items already
                // taken still run to their end.
                next = count;
            }
        }
    };
    std::vector<std::jthread> helpers;  // joined however this ends
    helpers.reserve(threads);
    for (std::size_t started = 1; started < threads; ++started) {
        try {
            helpers.emplace_back(takeItems);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: those started and this one do the rest
        }
    }
    takeItems();
    for (std::jthread& helper : helpers) helper.join();
    // Needs no lock here, as the joined helpers can no longer write it.
    if (failure) std::rethrow_exception(failure);
}
