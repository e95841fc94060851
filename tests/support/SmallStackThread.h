#pragma once

#include "support/WaitUntil.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace movra_test
{

/** The stack a host may give the thread it calls a plug-in on: far less than a program's main
    thread has (8 MB on Linux). */
constexpr size_t smallHostStackBytes = 512 * 1024;

/** Runs the function on a thread of its own with a stack of the given size and waits for it to
    end, running the message loop meanwhile (a host's call may wait for the message thread). A
    stack overflow there ends the whole test program, so a test that calls this fails as loudly
    as a host would crash. False when the thread did not start or did not end before the deadline.
    Call it on the message thread. */
inline bool runOnSmallStack (std::function<void()> function, size_t stackBytes = smallHostStackBytes,
                             int deadlineMs = 60000)
{
    struct SmallStack : public juce::Thread
    {
        SmallStack (std::function<void()> f, size_t bytes)
            : juce::Thread ("small stack", bytes), work (std::move (f)) {}

        void run() override        { work(); }

        std::function<void()> work;
    };

    auto thread = std::make_unique<SmallStack> (std::move (function), stackBytes);

    if (! thread->startThread())
        return false;

    if (waitUntil ([&] { return ! thread->isThreadRunning(); }, deadlineMs))
        return true;

    // Still running: left to the end of the program rather than waited for without end.
    thread.release();
    return false;
}

} // namespace movra_test
