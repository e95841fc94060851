#include <gtest/gtest.h>

#include "framework/gui/EmbeddedTypefaces.h"

#include <atomic>
#include <thread>
#include <vector>

// Look-and-feels of several editors may come and go on different threads of a host; the holder
// must be created once, shared while in use and deleted by its last user.
TEST (EmbeddedTypefacesConcurrency, AcquireAndReleaseFromManyThreads)
{
    ASSERT_EQ (vantel::EmbeddedTypefaces::getUserCount(), 0);

    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;

    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back ([&failures]
        {
            for (int i = 0; i < 50; ++i)
            {
                auto* holder = vantel::EmbeddedTypefaces::acquire();

                if (holder == nullptr || holder->getBoldFont().getTypefacePtr() == nullptr)
                    ++failures;

                vantel::EmbeddedTypefaces::release();
            }
        });
    }

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (failures.load(), 0);
    EXPECT_EQ (vantel::EmbeddedTypefaces::getUserCount(), 0);
    EXPECT_EQ (vantel::EmbeddedTypefaces::getInstanceIfExists(), nullptr);

    // An unbalanced release is ignored.
    vantel::EmbeddedTypefaces::release();
    EXPECT_EQ (vantel::EmbeddedTypefaces::getUserCount(), 0);
}
