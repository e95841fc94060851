#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

namespace movra_test
{

/** Runs the message loop until the condition holds or the deadline passes; returns the
    condition's last answer. Tests wait for what they expect with a generous deadline and then
    assert on it, never on how fast it came: a loaded machine may be slow. Call it on the
    message thread. */
template <typename Condition>
bool waitUntil (Condition&& condition, int deadlineMs = 20000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) deadlineMs;
    auto* messageManager = juce::MessageManager::getInstance();

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();

        messageManager->runDispatchLoopUntil (5);
    }

    return true;
}

/** Waits until every message posted to the message thread before this call has been delivered:
    posts one more and waits for it (JUCE delivers posted messages in the order they were posted).
    A test that checks that something did NOT happen waits for this first, so that what it checks
    had every chance to happen. */
inline bool waitForPostedMessages (int deadlineMs = 20000)
{
    auto delivered = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([delivered] { delivered->store (true); });
    return waitUntil ([&delivered] { return delivered->load(); }, deadlineMs);
}

/** Waits until a timer of the given interval, started now, has fired: every timer started
    earlier with the same or a shorter interval has fired by then too. */
inline bool waitForTimersOf (int intervalMs, int deadlineMs = 20000)
{
    auto fired = std::make_shared<bool> (false);
    juce::Timer::callAfterDelay (intervalMs, [fired] { *fired = true; });
    return waitUntil ([&fired] { return *fired; }, deadlineMs);
}

/** Waits the same way off the message thread (for conditions another thread makes true). */
template <typename Condition>
bool waitUntilOffMessageThread (Condition&& condition, int deadlineMs = 20000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) deadlineMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();

        juce::Thread::sleep (1);
    }

    return true;
}

} // namespace movra_test
