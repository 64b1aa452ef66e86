#pragma once

#include <cstddef>
#include <functional>

// Runs `work(from, to)` over [0, count) split into consecutive parts on up to eight threads, a
// part for every `perPart` items at least, and answers whether every part answered true. Work
// that fits in one part, or threads that cannot be had, run on the calling thread. Each part
// must touch only its own items.
bool RunInParts(std::size_t count, std::size_t perPart, const std::function<bool(std::size_t, std::size_t)>& work);

// Runs `work(item)` for every item of [0, count) on up to sixteen threads, each taking the next
// item as it finishes one, so items of uneven cost spread evenly. Items must touch nothing
// another touches. Threads that cannot be had leave the items to the calling thread. What an
// item throws is thrown here once all have stopped, the items not yet begun left undone.
void RunEach(std::size_t count, const std::function<void(std::size_t)>& work);
