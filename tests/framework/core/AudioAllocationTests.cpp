// The audio thread must never allocate: after preparation, processing and the setters that run
// on the audio thread are checked with a counter of every allocation made on this thread.
#include "AudioTestProcessor.h"
#include "support/AllocationCounter.h"

#include "framework/core/LfoModulator.h"
#include "framework/core/SwitchableFilter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantel;
using movra_test::AudioTestProcessor;
using movra_test::countAllocations;

namespace
{
    // A one-pole smoother that allocates nothing: each sample moves state a tenth of the way to
    // the input, so a constant 1 from 0 gives 0.1, then 0.19.
    struct OnePole : VantelFilter
    {
        void prepare (float, int) override             {}
        void reset() override                          { state = 0.0f; }
        void processBlock (float* s, int n) override   { for (int i = 0; i < n; ++i) s[i] = processSample (s[i]); }
        float processSample (float x) override         { state += 0.1f * (x - state); return state; }

        float state = 0.0f;
    };

    // Fixed seed, so every run gets the same buffer; samples lie in [-level, level).
    juce::AudioBuffer<float> noise (int channels, int n, float level)
    {
        juce::Random random (3);
        juce::AudioBuffer<float> b (channels, n);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
                b.setSample (c, i, (random.nextFloat() * 2.0f - 1.0f) * level);

        return b;
    }
}

TEST (AudioAllocation, TheCounterSeesAllocations)
{
    // Both allocating lambdas must count above 0 and the empty one exactly 0, or a count of 0 in
    // the later tests would prove nothing.
    EXPECT_GT (countAllocations ([] { std::vector<int> v (100); v[5] = 1; }), 0);
    EXPECT_GT (countAllocations ([] { juce::AudioBuffer<float> b (2, 100); b.clear(); }), 0);
    EXPECT_EQ (countAllocations ([] {}), 0);
}

TEST (AudioAllocation, SwitchableFilterProcessesWithoutAllocating)
{
    SwitchableFilter filter;
    // The filters are created and prepared before counting starts; only the work inside the lambda
    // is counted.
    filter.addFilter (new OnePole());
    filter.addFilter (new OnePole());
    filter.prepare (48000.0f, 512);

    std::vector<float> block (512, 0.5f), longBlock (10 * 512, 0.25f);

    const auto count = countAllocations ([&]
    {
        for (int i = 0; i < 40; ++i)
        {
            // Every fifth pass switches filter, alternating 0, 1, 0 at passes 0, 5, 10. Every
            // seventh pass toggles enabled, off at passes 0, 14 and 28 and on at 7, 21 and 35.
            // Both the block and the per-sample paths run while these switches take effect.
            if (i % 5 == 0)
                filter.setActiveFilter (i % 2);

            if (i % 7 == 0)
                filter.setEnabled (i % 14 != 0);

            filter.processBlock (block.data(), 512);

            for (int k = 0; k < 64; ++k)
                block[(size_t) k] = filter.processSample (block[(size_t) k]);
        }

        // Longer than any block it was prepared for, during both fades.
        filter.setEnabled (true);
        filter.setActiveFilter (0);
        filter.processBlock (longBlock.data(), (int) longBlock.size());
    });

    EXPECT_EQ (count, 0);
}

TEST (AudioAllocation, DryWetProcessorProcessesWithoutAllocatingWhenChannelsRise)
{
    AudioTestProcessor processor;
    // Dry level and link are set before counting, so the mix runs at a non-default level with the
    // link on.
    processor.getParamById ("dry")->setValue (12.0, paramSourceGesture, nullptr);
    processor.getParamById ("dryWetLink")->setValue (1.0, paramSourceGesture, nullptr);

    auto dry = noise (8, 512, 1.0f), wet = noise (8, 512, 1.0f);
    // Runs eight-channel buffers through the stage, more than the processor's two outputs at
    // first.
    auto mixBlocks = [&] (int blocks)
    {
        for (int i = 0; i < blocks; ++i)
            processor.dryWet.process (dry, wet, 512);
    };

    EXPECT_EQ (countAllocations ([&] { mixBlocks (20); }), 0);

    // The host switches on more channels: the limiter list grows within its reserve.
    processor.setPlayConfigDetails (2, 8, 48000.0, 512);
    // The channel change happens outside the count; the blocks that follow must run at eight
    // channels without allocating.
    EXPECT_EQ (countAllocations ([&] { mixBlocks (20); }), 0);
    EXPECT_EQ (processor.dryWet.getNumLimiters(), 8);

    // A mapped MIDI controller moves a linked level on the audio thread.
    auto* dryLevel = processor.getParamById ("dry");
    // The MIDI move and one mix block together must not allocate; wet leaving its -3 dB default
    // shows the link moved it.
    EXPECT_EQ (countAllocations ([&] { dryLevel->setMidiValue (40, paramSourceMidi); mixBlocks (1); }), 0);
    EXPECT_NE (processor.getParamById ("wet")->getValue(), -3.0);
}

TEST (AudioAllocation, ModulationRampsAndLimitersRunWithoutAllocating)
{
    LfoModulator lfo;
    lfo.table.setSampleRate (48000.0f);
    lfo.randomSource.setSampleRate (48000.0f);
    std::vector<float> out (512);

    GainRamp ramp;
    SafetyLimiter limiter;
    // Noise at six times full scale gives the limiter gain reduction to apply.
    auto buffer = noise (2, 512, 6.0f);
    float left = 0.5f, right = 0.25f;
    float* frame[] = { &left, &right };

    const auto count = countAllocations ([&]
    {
        for (int i = 0; i < 60; ++i)
        {
            lfo.setShape (i % 6);
            // Every fourth pass uses a rate of 0; the phase goes further negative by 0.3 each
            // pass.
            lfo.setRate (i % 4 == 0 ? 0.0f : (float) i);
            lfo.setPhase (-0.3f * (float) i);
            lfo.processBlock (out.data(), 512);

            ramp.applyToBuffer (buffer, 512, (float) (i % 3) * 0.5f);
            ramp.applyStep (frame, 2, 0.5f);
            ramp.crossfadeBuffer (out.data(), buffer.getWritePointer (0), 512, 1.0f);
            ramp.crossfadeSample (0.1f, 0.2f, 0.0f);
            limiter.process (buffer.getWritePointer (1), 512);
        }
    });

    EXPECT_EQ (count, 0);
}
