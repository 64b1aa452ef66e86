#pragma once

#include <cstddef>

// Whether a block of `bytes` can be had right now. Callers that size memory from outside
// input ask first and refuse cleanly, instead of relying on std::bad_alloc: the sanitizer
// runtimes abort on a failed allocation rather than throw.
[[nodiscard]] bool CanAllocate(std::size_t bytes);

// Asks for the cache line holding `address` ahead of its use: a hint, which changes no result.
inline void Prefetch(const void* address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}
