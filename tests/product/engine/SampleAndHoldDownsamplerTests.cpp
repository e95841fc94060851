#include "product/engine/SampleAndHoldDownsampler.h"

#include <gtest/gtest.h>

namespace
{
    juce::AudioBuffer<float> makeRamp (int numChannels, int numSamples)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, (float) (i + 1) * (c == 0 ? 1.0f : -1.0f));

        return buffer;
    }

    // Lengths of the runs of equal values in channel 0.
    std::vector<int> runLengths (const juce::AudioBuffer<float>& buffer)
    {
        std::vector<int> runs;
        const auto* x = buffer.getReadPointer (0);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            if (i == 0 || x[i] != x[i - 1])
                runs.push_back (0);

            ++runs.back();
        }

        return runs;
    }
}

TEST (SampleAndHoldDownsampler, HoldLastsTheWholeNumberOfSamplesNotBelowTheInverseRate)
{
    struct Case { float rate; int expectedRun; };

    // 1 / (1 + 440) is a full downsample at 44100 Hz: 441 samples per taken sample.
    for (const auto& c : { Case { 1.0f, 1 }, Case { 0.5f, 2 }, Case { 1.0f / 2.5f, 3 }, Case { 1.0f / 441.0f, 441 } })
    {
        SampleAndHoldDownsampler downsampler;
        downsampler.rate = c.rate;
        auto buffer = makeRamp (2, c.expectedRun * 6);
        downsampler.process (buffer, nullptr);

        const auto runs = runLengths (buffer);
        ASSERT_EQ (runs.size(), 6u) << c.rate;

        for (auto run : runs)
            EXPECT_EQ (run, c.expectedRun) << c.rate;

        // The first sample is taken at once and both channels hold the same instants.
        EXPECT_EQ (buffer.getSample (0, 0), 1.0f);
        EXPECT_EQ (buffer.getSample (1, c.expectedRun), -(float) (c.expectedRun + 1));
        EXPECT_EQ (buffer.getSample (1, c.expectedRun * 2 - 1), -(float) (c.expectedRun + 1));
    }
}

TEST (SampleAndHoldDownsampler, PerSampleRatesDecideEachReload)
{
    SampleAndHoldDownsampler downsampler;
    auto buffer = makeRamp (1, 8);
    const float rates[] = { 0.25f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f };
    downsampler.process (buffer, rates);

    const float expected[] = { 1, 1, 1, 1, 5, 6, 6, 8 };

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (buffer.getSample (0, i), expected[i]) << i;
}

TEST (SampleAndHoldDownsampler, HoldCarriesAcrossBlocksAndCountdownOneRestarts)
{
    SampleAndHoldDownsampler downsampler;
    downsampler.rate = 0.25f;

    auto first = makeRamp (1, 2);
    downsampler.process (first, nullptr);

    auto second = makeRamp (1, 4);
    second.applyGain (10.0f);
    downsampler.process (second, nullptr);
    EXPECT_EQ (second.getSample (0, 0), 1.0f);
    EXPECT_EQ (second.getSample (0, 1), 1.0f);
    EXPECT_EQ (second.getSample (0, 2), 30.0f);

    downsampler.countdown = 1.0f;
    auto third = makeRamp (1, 2);
    third.applyGain (100.0f);
    downsampler.process (third, nullptr);
    EXPECT_EQ (third.getSample (0, 0), 100.0f);
    EXPECT_EQ (third.getSample (0, 1), 100.0f);
}

TEST (SampleAndHoldDownsampler, ClearBufferLosesItsFlagWhenHeldValuesAreWritten)
{
    SampleAndHoldDownsampler downsampler;
    downsampler.rate = 0.25f;

    auto loud = makeRamp (1, 1);
    downsampler.process (loud, nullptr);

    juce::AudioBuffer<float> silent (1, 3);
    silent.clear();
    downsampler.process (silent, nullptr);

    EXPECT_FALSE (silent.hasBeenCleared());
    EXPECT_EQ (silent.getSample (0, 0), 1.0f);
    EXPECT_EQ (silent.getSample (0, 2), 1.0f);
}

TEST (SampleAndHoldDownsampler, NewChannelsStartFromSilence)
{
    SampleAndHoldDownsampler downsampler;
    downsampler.reserveChannels (2);
    downsampler.rate = 0.25f;

    auto mono = makeRamp (1, 1);
    downsampler.process (mono, nullptr);

    auto stereo = makeRamp (2, 2);
    downsampler.process (stereo, nullptr);
    EXPECT_EQ (downsampler.heldChannels, 2);
    EXPECT_EQ (stereo.getSample (0, 0), 0.0f);
    EXPECT_EQ (stereo.getSample (1, 1), 0.0f);
}

namespace
{
    // The rule one sample at a time: 1 off the countdown, and the sample where it reaches 0 or
    // less is taken and the countdown starts again from the hold length at that sample.
    juce::AudioBuffer<float> sampleBySample (juce::AudioBuffer<float> buffer, const std::vector<float>& holds)
    {
        float countdown = 1.0f, held[2] {};

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            countdown -= 1.0f;

            for (int c = 0; c < 2; ++c)
            {
                if (countdown <= 0.0f)
                    held[c] = buffer.getSample (c, i);
                else
                    buffer.setSample (c, i, held[c]);
            }

            if (countdown <= 0.0f)
                countdown = holds[(size_t) i];
        }

        return buffer;
    }
}

TEST (SampleAndHoldDownsampler, RunsOfHeldSamplesFollowTheCountdownSampleBySample)
{
    // Hold lengths include whole numbers, which can end exactly on a block's last sample.
    juce::Random random (7);
    const int numSamples = 4000;
    std::vector<float> holds ((size_t) numSamples);

    for (auto& h : holds)
        h = random.nextBool() ? (float) random.nextInt ({ 1, 9 }) : 0.3f + 8.0f * random.nextFloat();

    const auto input = makeRamp (2, numSamples);

    // 0: the per-sample holds; otherwise one hold length for every take.
    for (float oneHold : { 0.0f, 4.0f, 3.5f })
    {
        const bool perSampleHolds = oneHold == 0.0f;
        const auto expected = sampleBySample (input, perSampleHolds ? holds : std::vector<float> ((size_t) numSamples, oneHold));
        SampleAndHoldDownsampler downsampler;
        downsampler.reserveChannels (2);
        auto output = input;
        int start = 0;

        while (start < numSamples)
        {
            const auto length = juce::jmin (random.nextInt ({ 1, 40 }), numSamples - start);
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, length);

            if (perSampleHolds)
            {
                downsampler.processHolds (block, holds.data() + start);
            }
            else
            {
                downsampler.rate = 1.0f / oneHold;
                downsampler.process (block, nullptr);
            }

            start += length;
        }

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < numSamples; ++i)
                ASSERT_EQ (output.getSample (c, i), expected.getSample (c, i))
                    << "hold " << oneHold << ", channel " << c << ", sample " << i;
    }
}
