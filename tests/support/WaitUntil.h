#pragma once

#include <juce_events/juce_events.h>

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
