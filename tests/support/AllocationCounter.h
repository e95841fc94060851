#pragma once

#include <utility>

namespace movra_test
{

/** Counts the heap allocations (operator new, and malloc, calloc and realloc where no sanitizer
    owns them) made by the calling thread while armed. */
struct AllocationCounter
{
    static void arm() noexcept;
    static int disarm() noexcept;
    static bool countsMalloc() noexcept;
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
