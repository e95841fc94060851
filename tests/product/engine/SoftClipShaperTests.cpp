#include "product/engine/SoftClipShaper.h"

#include <gtest/gtest.h>
#include <cmath>

TEST (SoftClipShaper, FollowsTheRationalCurveOnBothSides)
{
    const SoftClipShaper shaper;

    for (float x : { -8.0f, -1.0f, -0.25f, 0.0f, 0.1f, 0.5f, 1.0f, 3.0f, 100.0f })
    {
        const double u = x >= 0 ? x * 1.99998 : x * -2.00002;
        const double p = u * u * u + 3.0 * u * u + 6.0 * u;
        const double expected = (x >= 0 ? 1.0 : -1.0) * p / (p + 12.0);
        EXPECT_NEAR (shaper.processSample (x), expected, 1.0e-6) << x;
    }
}

TEST (SoftClipShaper, ApproximatesTanhAndStaysWithinUnity)
{
    const SoftClipShaper shaper;
    float previous = -1.0f;

    for (int i = -4000; i <= 4000; ++i)
    {
        const auto x = (float) i / 1000.0f;
        const auto y = shaper.processSample (x);
        EXPECT_NEAR (y, std::tanh (x), 0.05) << x;
        EXPECT_LE (std::abs (y), 1.0f) << x;
        EXPECT_GE (y, previous) << x;   // monotonic
        previous = y;
    }

    // Slope 1 at the origin.
    EXPECT_NEAR (shaper.processSample (1.0e-4f) / 1.0e-4f, 1.0f, 1.0e-3f);
    EXPECT_NEAR (shaper.processSample (1.0e6f), 1.0f, 1.0e-5f);
}

TEST (SoftClipShaper, BufferShapesEveryChannelButLeavesAClearBufferAlone)
{
    const SoftClipShaper shaper;
    juce::AudioBuffer<float> buffer (2, 4);
    buffer.clear();
    shaper.processBuffer (buffer, 4);
    EXPECT_TRUE (buffer.hasBeenCleared());

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4; ++i)
            buffer.setSample (c, i, (float) (c * 4 + i) - 3.0f);

    shaper.processBuffer (buffer, 3);

    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ (buffer.getSample (c, i), shaper.processSample ((float) (c * 4 + i) - 3.0f));

        EXPECT_FLOAT_EQ (buffer.getSample (c, 3), (float) (c * 4 + 3) - 3.0f);   // beyond numSamples
    }
}
