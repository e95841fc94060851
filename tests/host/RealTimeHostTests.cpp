// The built VST3 under the conditions hosts create: every common sample rate, tiny and oversized
// blocks, every parameter moving while it plays, automation from another thread while the state
// is restored.
#include "support/AllocationCounter.h"
#include "support/HostTestSupport.h"

#include <gtest/gtest.h>
#include <thread>

using namespace movra_test;

namespace
{
    void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
    }

    // The first sample that is NaN, infinite or subnormal, as text; empty when every one is fine.
    std::string firstBadSample (const juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto kind = std::fpclassify (buffer.getSample (c, i));

                if (kind == FP_NAN || kind == FP_INFINITE || kind == FP_SUBNORMAL)
                    return "channel " + std::to_string (c) + " sample " + std::to_string (i)
                         + " = " + std::to_string (buffer.getSample (c, i));
            }

        return {};
    }

    // The plug-in's own parameters (the VST3 adds a bypass and the MIDI-controller parameters).
    std::vector<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
    {
        std::vector<juce::AudioProcessorParameter*> params;

        for (auto* p : plugin.getParameters())
            if (! p->getName (64).startsWith ("MIDI CC") && p != plugin.getBypassParameter())
                params.push_back (p);

        return params;
    }
}

TEST (RealTimeHost, EveryRateAndBlockSizeWithParametersSweptStaysFiniteAndAllocationFree)
{
    const double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };
    const int blockSizes[] = { 1, 7, 64, 512, 4096 };
    constexpr int preparedBlockSize = 512;

    for (auto rate : rates)
    {
        auto plugin = loadBuiltPlugin (PluginFormat::vst3, rate, preparedBlockSize);
        ASSERT_NE (plugin, nullptr);

        const auto params = ownParameters (*plugin);
        ASSERT_EQ (params.size(), 23u);
        countOnlyAllocationsOfModule (juce::File (MOVRA_VST3_BINARY));
        juce::Random random (42);
        juce::MidiBuffer midi;

        for (auto blockSize : blockSizes)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            const auto numBlocks = juce::jlimit (8, 2000, (int) (rate * 0.02) / blockSize);

            for (int block = 0; block < numBlocks; ++block)
            {
                // Every parameter moves: one new value per block, round the set.
                auto* param = params[(size_t) block % params.size()];
                param->setValueNotifyingHost (random.nextFloat());

                const bool silence = block % 4 == 3;

                if (silence)
                    buffer.clear();
                else
                    fillWithNoise (buffer, random);

                midi.clear();

                // The first block of each size may size the plug-in's work buffers.
                const auto allocations = countAllocations ([&] { plugin->processBlock (buffer, midi); });

                if (block > 0)
                    ASSERT_EQ (allocations, 0) << "(allocations by the plug-in's own code) " << rate << " Hz, block size " << blockSize << ", block " << block;

                const auto bad = firstBadSample (buffer);
                ASSERT_TRUE (bad.empty()) << rate << " Hz, block size " << blockSize << ": " << bad;
            }
        }
    }

    AllocationCounter::setFilter (nullptr);
}

TEST (RealTimeHostConcurrency, AutomationFromAnotherThreadWhileTheStateIsRestored)
{
    auto plugin = loadBuiltPlugin (PluginFormat::vst3, 48000.0, 256);
    ASSERT_NE (plugin, nullptr);

    const auto params = ownParameters (*plugin);
    juce::MemoryBlock state;
    plugin->getStateInformation (state);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (3);

        while (! stop.load())
        {
            fillWithNoise (buffer, random);
            plugin->processBlock (buffer, midi);

            if (! firstBadSample (buffer).empty())
                finite = false;

            ++blocks;
        }
    });

    std::thread automation ([&]
    {
        juce::Random random (5);

        while (! stop.load())
            params[(size_t) random.nextInt ((int) params.size())]->setValueNotifyingHost (random.nextFloat());
    });

    // Restores the state again and again for a second and a half and until the audio thread has
    // run 50 blocks beside it, however slowly a loaded machine lets it.
    const auto start = juce::Time::getMillisecondCounter();
    auto restoring = [&] { return juce::Time::getMillisecondCounter() - start < 1500 || blocks.load() < 50; };

    while (restoring() && juce::Time::getMillisecondCounter() - start < 120000)
    {
        plugin->setStateInformation (state.getData(), (int) state.getSize());
        waitForPostedMessages();
    }

    stop = true;
    audio.join();
    automation.join();

    EXPECT_GE (blocks.load(), 50);
    EXPECT_TRUE (finite.load());
}
