// Run under ThreadSanitizer in CI (the sanitizer build runs every test named *Concurrency*).
#include "support/TestProcessor.h"

#include <gtest/gtest.h>
#include <thread>

using namespace vantel;
using movra_test::makeTestProcessor;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    struct AliveListener : Param::Listener
    {
        void paramChanged (Param*, double v, double, int) override
        {
            // Touching the object proves it is still alive when called.
            lastValue.store (v);
            calls.fetch_add (1);
        }

        std::atomic<double> lastValue { 0.0 };
        std::atomic<int> calls { 0 };
    };
}

TEST (ParamConcurrency, AutomationProcessingAndListenerRegistrationOnThreeThreads)
{
    auto p = makeTestProcessor();
    p->recordChanges = false;
    p->prepareToPlay (48000.0, 64);

    std::atomic<bool> stop { false };
    const auto numParams = p->getNumParameters();

    // On a loaded machine the audio thread may be scheduled late: the other two wait for its
    // first block so that all three really overlap.
    auto waitForAudio = [&] { while (p->blocksProcessed.load() == 0) std::this_thread::yield(); };

    std::thread automation ([&]
    {
        waitForAudio();
        juce::Random r (1);
        for (int i = 0; i < 20000; ++i)
            p->setParameter (i % numParams, r.nextFloat());
    });

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;

        while (! stop.load() || p->blocksProcessed.load() < 100)
        {
            buffer.clear();
            p->processBlock (buffer, midi);
            p->gain->setValue (p->gain->getValue() > 0 ? -1.0 : 1.0, paramSourceMidi, nullptr);
        }
    });

    std::thread registration ([&]
    {
        waitForAudio();
        for (int i = 0; i < 2000; ++i)
        {
            auto listener = std::make_unique<AliveListener>();
            auto* param = p->getParamSet().getParam (i % numParams);
            param->addListener (listener.get());
            std::this_thread::yield();
            param->removeListener (listener.get());
            // Destroyed right after removal: a walk still calling it would be a use after free.
        }
    });

    automation.join();
    registration.join();
    stop.store (true);
    audio.join();

    EXPECT_GE (p->blocksProcessed.load(), 100);
}

TEST (ParamConcurrency, ListenerRemovedOnAnotherThreadIsNeverCalledAfterRemoval)
{
    ParamFloat param ("x", "X", nullptr, 0.0, 0.0, 1.0, 0.0, "");
    std::atomic<bool> stop { false };

    std::thread notifier ([&]
    {
        double v = 0.0;
        while (! stop.load())
        {
            v = v > 0.5 ? 0.0 : 1.0;
            param.setValue (v, paramSourceHost, nullptr);
        }
    });

    for (int i = 0; i < 500; ++i)
    {
        AliveListener listener;
        param.addListener (&listener);
        param.removeListener (&listener);
        const auto callsAtRemoval = listener.calls.load();
        std::this_thread::yield();
        EXPECT_EQ (listener.calls.load(), callsAtRemoval);
    }

    stop.store (true);
    notifier.join();
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
