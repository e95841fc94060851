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

    /** While set, an allocation counts only when the filter says so. The filter runs with the
        counter disarmed, so it may allocate itself. Null counts every allocation. */
    using Filter = bool (*)();
    static void setFilter (Filter filter) noexcept;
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
