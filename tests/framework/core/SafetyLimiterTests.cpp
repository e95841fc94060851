#include "framework/core/SafetyLimiter.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

using namespace vantel;

TEST (SafetyLimiter, SignalsUnderTheThresholdPassUnchanged)
{
    SafetyLimiter limiter;
    juce::Random random (7);

    for (int i = 0; i < 20000; ++i)
    {
        const auto x = (random.nextFloat() * 2.0f - 1.0f) * 3.999f;
        ASSERT_EQ (limiter.processSample (x), x);
    }

    EXPECT_EQ (limiter.gain, 1.0f);
}

TEST (SafetyLimiter, APeakSetsTheTargetThenTheGainHoldsFor4096Samples)
{
    SafetyLimiter limiter;
    const auto first = limiter.processSample (8.0f);

    EXPECT_FLOAT_EQ (limiter.targetGain, 0.12375f);
    EXPECT_FLOAT_EQ (limiter.peak, 8.0f);

    // One attack step of 1/64 of the way to the target, applied to the peak sample itself.
    const auto attacked = 1.0f + (0.12375f - 1.0f) / 64.0f;
    EXPECT_FLOAT_EQ (first, 8.0f * attacked);

    for (int i = 1; i < 4096; ++i)
        ASSERT_FLOAT_EQ (limiter.processSample (0.5f), 0.5f * attacked) << i;

    // The 4096th quiet sample takes the first release step: 1/256 of the way back to 1.
    const auto released = attacked + (1.0f - attacked) / 256.0f;
    EXPECT_FLOAT_EQ (limiter.processSample (0.5f), 0.5f * released);
    EXPECT_EQ (limiter.targetGain, 1.0f);
    EXPECT_EQ (limiter.peak, 4.0f);
    EXPECT_FLOAT_EQ (limiter.processSample (0.5f), 0.5f * released);
}

TEST (SafetyLimiter, ASustainedLoudSignalSettlesUnderFullScale)
{
    SafetyLimiter limiter;
    float last = 0.0f;

    for (int i = 0; i < 2000; ++i)
        last = limiter.processSample (i % 2 == 0 ? 10.0f : -10.0f);

    EXPECT_NEAR (std::abs (last), 0.99f, 0.001f);
    EXPECT_EQ (limiter.gain, limiter.targetGain);
}
