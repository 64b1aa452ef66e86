/*
 * Answers by allocating the block without exceptions and freeing it again.
 */
#include "platform/memory.h"

#include <new>

bool CanAllocate(std::size_t bytes)
{
    void* block = ::operator new(bytes, std::nothrow);
    if (block == nullptr) return false;
    ::operator delete(block);
    return true;
}
