#pragma once

#include <cstddef>
#include <functional>

// Runs `work(from, to)` over [0, count) split into consecutive parts on up to eight threads, a
// part for every `perPart` items at least, and answers whether every part answered true. Work
// that fits in one part, or threads that cannot be had, run on the calling thread. Each part
// must touch only its own items.
bool RunInParts(std::size_t count, std::size_t perPart, const std::function<bool(std::size_t, std::size_t)>& work);
