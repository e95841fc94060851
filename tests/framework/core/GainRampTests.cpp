/*
 * Pins down how GainRamp moves its gain, starting from 1 by default, over buffers, single frames
 * and cross-fades. A 512-sample buffer gets a straight ramp that lands exactly on the target at
 * sample 256, and the call returns true. A 64-sample buffer moves a quarter of the remaining
 * distance and returns false. A single step moves 1/256 of what remains.
 */
#include "framework/core/GainRamp.h"

#include <gtest/gtest.h>

using namespace vantel;

namespace
{
    // Fills every channel with 1, so each output sample equals the gain applied to it.
    juce::AudioBuffer<float> ones (int channels, int n)
    {
        juce::AudioBuffer<float> b (channels, n);

        for (int c = 0; c < channels; ++c)
            juce::FloatVectorOperations::fill (b.getWritePointer (c), 1.0f, n);

        return b;
    }
}

TEST (GainRamp, LongBufferReachesTheTargetExactlyAtSampleSteps)
{
    GainRamp ramp;
    auto buffer = ones (2, 512);

    EXPECT_TRUE (ramp.applyToBuffer (buffer, 512, 0.0f));
    EXPECT_EQ (ramp.gain, 0.0f);

    for (int c = 0; c < 2; ++c)
    {
        const auto* s = buffer.getReadPointer (c);
        EXPECT_EQ (s[0], 1.0f);
        // The gain at sample i is 1 - i/256, so sample 128 gets 0.5, and from sample 256 on the
        // target 0 holds exactly.
        EXPECT_NEAR (s[128], 0.5f, 1.0e-6f);
        EXPECT_GT (s[255], 0.0f);
        EXPECT_EQ (s[256], 0.0f);
        EXPECT_EQ (s[511], 0.0f);

        for (int i = 1; i < 256; ++i)
            ASSERT_LT (s[i], s[i - 1]);
    }
}

TEST (GainRamp, ShortBuffersMoveAQuarterOfTheRemainingDistancePerCall)
{
    GainRamp ramp;
    // Each value is the one before times 0.75, because 64 of the 256 ramp samples cover a quarter
    // of the remaining distance.
    const float expectedStartGains[] = { 1.0f, 0.75f, 0.5625f, 0.421875f, 0.31640625f };

    for (auto expected : expectedStartGains)
    {
        auto buffer = ones (1, 64);
        EXPECT_FLOAT_EQ (ramp.gain, expected);
        EXPECT_FALSE (ramp.applyToBuffer (buffer, 64, 0.0f));
        EXPECT_FLOAT_EQ (buffer.getSample (0, 0), expected);
        EXPECT_GT (buffer.getSample (0, 63), ramp.gain);
    }

    // A new target is approached from where the gain stands.
    const auto from = ramp.gain;
    auto buffer = ones (1, 64);
    ramp.applyToBuffer (buffer, 64, 1.0f);
    EXPECT_FLOAT_EQ (ramp.gain, from + (1.0f - from) * 0.25f);
}

TEST (GainRamp, ArrivedGainsAreExactAndClearBuffersStayClear)
{
    struct Case { float gain, target; bool returns; float sample; };
    // A gain a tiny distance from its target (0.500004 against 0.5) snaps to it and returns true;
    // 0.6 is still moving, so the first sample keeps 0.6.
    const Case cases[] = {
        { 1.0f,      1.0f, true,  1.0f },   // untouched
        { 0.0f,      0.0f, true,  0.0f },   // zeroed
        { 0.500004f, 0.5f, true,  0.5f },   // within reach: set exactly
        { 0.6f,      0.5f, false, 0.6f },   // still moving, starts from the gain
    };

    for (const auto& c : cases)
    {
        GainRamp ramp;
        ramp.gain = c.gain;
        auto buffer = ones (1, 64);

        EXPECT_EQ (ramp.applyToBuffer (buffer, 64, c.target), c.returns) << c.gain;
        EXPECT_FLOAT_EQ (buffer.getSample (0, 0), c.sample) << c.gain;

        if (c.returns)
        {
            EXPECT_EQ (ramp.gain, c.target);
        }
    }

    GainRamp ramp;
    juce::AudioBuffer<float> silent (2, 64);
    silent.clear();
    ramp.applyToBuffer (silent, 64, 0.5f);

    EXPECT_TRUE (silent.hasBeenCleared());
    // The gain moves even though the samples stay zero: 1 + (0.5 - 1) * 0.25 = 0.875.
    EXPECT_FLOAT_EQ (ramp.gain, 0.875f);
}

TEST (GainRamp, PerSampleStepsAndCrossfades)
{
    GainRamp ramp;
    float left = 1.0f, right = -2.0f;
    float* frame[] = { &left, &right };

    EXPECT_FALSE (ramp.applyStep (frame, 2, 0.0f));
    EXPECT_FLOAT_EQ (left, 255.0f / 256.0f);
    EXPECT_FLOAT_EQ (right, -2.0f * 255.0f / 256.0f);

    // One step covers 1/256 of what remains, so after 256 samples about 1/e is left.
    for (int i = 1; i < 256; ++i)
        ramp.crossfadeSample (0.0f, 1.0f, 0.0f);

    // Steps of 255/256 each leave about (255/256)^256 ≈ 0.3672 of the starting gain.
    EXPECT_NEAR (ramp.gain, 0.3672f, 0.001f);

    // A block cross-fade with a fixed increment: weight of io goes 1 -> 0 over 256 samples.
    GainRamp fade;
    float io[300], other[300];
    std::fill (std::begin (io), std::end (io), 1.0f);
    std::fill (std::begin (other), std::end (other), 0.0f);

    EXPECT_TRUE (fade.crossfadeBuffer (other, io, 300, 0.0f));
    EXPECT_EQ (io[0], 1.0f);
    // Here io keeps 1 - i/256 of itself, so sample 64 holds 0.75, and from sample 256 on it holds
    // only the other signal.
    EXPECT_NEAR (io[64], 0.75f, 1.0e-6f);
    EXPECT_GT (io[255], 0.0f);
    EXPECT_EQ (io[256], 0.0f);
    EXPECT_EQ (io[299], 0.0f);
}
