// Lets a test prove that a piece of audio code allocates nothing. Counting happens only on the
// thread that armed it. In a plain build the program's malloc family forwards to the C library
// and counts on the way; a sanitizer owns malloc itself, so there its allocator hook counts.
#include "AllocationCounter.h"

#include <cstddef>

#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define MOVRA_SANITIZED_ALLOCATOR 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define MOVRA_SANITIZED_ALLOCATOR 1
 #endif
#endif

#ifndef MOVRA_SANITIZED_ALLOCATOR
 #define MOVRA_SANITIZED_ALLOCATOR 0
#endif

namespace
{
    thread_local bool armed = false;
    thread_local int count = 0;
    thread_local movra_test::AllocationCounter::Filter filter = nullptr;

    inline void noteAllocation() noexcept
    {
        if (! armed)
            return;

        if (filter != nullptr)
        {
            armed = false;
            const auto counts = filter();
            armed = true;

            if (! counts)
                return;
        }

        ++count;
    }
}

#if MOVRA_SANITIZED_ALLOCATOR

extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));

namespace
{
    void onMalloc (const volatile void*, std::size_t) { noteAllocation(); }
    void onFree (const volatile void*) {}

    const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onMalloc, onFree) != 0;
}

#else

extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);

    void* malloc (std::size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t n, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc (n, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
            return 22; // EINVAL

        noteAllocation();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr || size == 0 ? 0 : 12; // ENOMEM
    }

    void free (void* p)
    {
        __libc_free (p);
    }
}

#endif

namespace movra_test
{

void AllocationCounter::arm() noexcept
{
    count = 0;
    armed = true;
}

int AllocationCounter::disarm() noexcept
{
    armed = false;
    return count;
}

void AllocationCounter::setFilter (Filter newFilter) noexcept
{
    filter = newFilter;
}

} // namespace movra_test
