#pragma once

#include <utility>

namespace movra_test
{

/** Counts the heap allocations made by the calling thread while armed: every malloc, calloc,
    realloc and aligned allocation, and so every operator new. In sanitizer builds the
    sanitizer's allocator reports them instead. */
struct AllocationCounter
{
    static void arm() noexcept;
    static int disarm() noexcept;
};

/** The number of allocations the function made on this thread. */
template <typename Function>
int countAllocations (Function&& function)
{
    AllocationCounter::arm();
    std::forward<Function> (function)();
    return AllocationCounter::disarm();
}

} // namespace movra_test
