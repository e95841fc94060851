// Reports to the host from one thread while the host sets a value from another: the host entry
// that JUCE calls back with a report (its echo) must not be taken for the host's value, nor the
// host's value for an echo.
#include "support/TestProcessor.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace vantel;
using movra_test::TestProcessor;
using movra_test::waitUntilOffMessageThread;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    /** Holds the thread that reports a change inside the echo of its report, until released. */
    class HeldEchoProcessor : public TestProcessor
    {
    public:
        void setParameter (int index, float value) override
        {
            if (std::this_thread::get_id() == reportingThread.load())
            {
                echoReached.store (true);
                waitUntilOffMessageThread ([this] { return released.load(); });
            }

            TestProcessor::setParameter (index, value);
        }

        std::atomic<std::thread::id> reportingThread {};
        std::atomic<bool> echoReached { false }, released { false };
    };

    struct HostListener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            changes.push_back ({ index, value });
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::mutex mutex;
        std::vector<std::pair<int, float>> changes;
    };
}

TEST (HostReportConcurrency, AHostValueSetWhileAnotherThreadReportsAChangeIsApplied)
{
    HeldEchoProcessor p;
    p.initialise();
    p.recordChanges = false;
    HostListener host;
    p.addListener (&host);

    // A change made in the plug-in, on a thread of its own, reported to the host.
    std::thread plugInSide ([&]
    {
        p.reportingThread.store (std::this_thread::get_id());
        p.gain->setValue (6.0, paramSourceGesture, nullptr);
    });

    ASSERT_TRUE (waitUntilOffMessageThread ([&] { return p.echoReached.load(); }));

    // Meanwhile the host switches "enabled" off.
    p.setParameter (2, 0.0f);
    const auto enabledWhileReporting = p.enabled->getValue();

    p.released.store (true);
    plugInSide.join();

    EXPECT_EQ (enabledWhileReporting, 0.0);
    EXPECT_EQ (p.enabled->getValue(), 0.0);
    EXPECT_EQ (p.gain->getValue(), 6.0);

    // The host heard the plug-in's change once, and not its own.
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, 0);
    EXPECT_FLOAT_EQ (host.changes[0].second, 54.0f / 66.0f);

    p.removeListener (&host);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
