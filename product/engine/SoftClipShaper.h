#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A rational approximation of tanh: 0 at 0, slope about 1 there, approaching +1 and -1.

    With u = |x| times the gain of its side, the curve is P / (P + 12) with P = u^3 + 3u^2 + 6u,
    carrying the sign of x.
*/
struct SoftClipShaper
{
    float processSample (float x) const noexcept
    {
        const auto u = x >= 0.0f ? x * positiveGain : x * negativeGain;
        const auto p = ((u + 3.0f) * u + 6.0f) * u;
        const auto y = p / (p + 12.0f);
        return x >= 0.0f ? y : -y;
    }

    /** Shapes the first numSamples of every channel; a buffer flagged clear is left alone. */
    void processBuffer (juce::AudioBuffer<float>& buffer, int numSamples) const noexcept;

    /** Shapes n samples in place, passes times (the same result as processSample applied that
        often, four samples at a time). */
    void processSamples (float* samples, int n, int passes = 1) const noexcept;

    float positiveGain = 1.99998f;
    float negativeGain = -2.00002f;
};
