/*
 * Implements GainRamp's operations on raw samples and buffers. applyToBuffer and crossfadeBuffer
 * move the gain linearly by (target - gain) / steps per sample. applyStep and crossfadeSample take
 * one proportional step per call. All of them share gain and steps, and hasArrivedAt uses a
 * 0.00001 tolerance to snap the gain to the target.
 */
#include "GainRamp.h"

#include <cmath>

namespace vantel
{

namespace
{
    // Sample i gets start + i * delta, so sample 0 takes the start gain and the last takes start +
    // (n - 1) * delta.
    void applyLinear (float* samples, int n, float start, float delta) noexcept
    {
        for (int i = 0; i < n; ++i)
            samples[i] *= start + (float) i * delta;
    }
}

// Unity gain leaves the samples untouched; zero clears them, overwriting even NaN or infinite
// values.
void GainRamp::applyConstant (float* samples, int n, float g) noexcept
{
    if (g == 1.0f)
        return;

    if (g == 0.0f)
    {
        juce::FloatVectorOperations::clear (samples, n);
        return;
    }

    juce::FloatVectorOperations::multiply (samples, g, n);
}

//==============================================================================
bool GainRamp::applyToBuffer (juce::AudioBuffer<float>& buffer, int n, float target) noexcept
{
    const auto numSamples = juce::jlimit (0, buffer.getNumSamples(), n);
    const auto numSteps = juce::jmax (1, steps);
    // A buffer flagged clear holds silence: its samples are left alone, but the gain still moves,
    // so the ramp keeps pace with time.
    const bool process = ! buffer.hasBeenCleared();

    if (hasArrivedAt (target))
    {
        gain = target;

        if (process)
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                applyConstant (buffer.getWritePointer (c), numSamples, target);

        return true;
    }

    // Example: with steps 256, n 512, gain 0 and target 1, samples 0 to 255 ramp up by 1/256 each
    // and samples 256 to 511 get 1.
    if (n >= numSteps)
    {
        const auto delta = (target - gain) / (float) numSteps;
        const auto ramped = juce::jmin (numSamples, numSteps);

        if (process)
        {
            for (int c = 0; c < buffer.getNumChannels(); ++c)
            {
                auto* samples = buffer.getWritePointer (c);
                applyLinear (samples, ramped, gain, delta);
                applyConstant (samples + ramped, numSamples - ramped, target);
            }
        }

        gain = target;
        return true;
    }

    // Otherwise only n / steps of the distance is covered. With gain 0, target 1, steps 256 and n
    // 64, endGain is 0.25 with a per-sample delta of 1/256, and the next block starts from 0.25.
    const auto endGain = gain + (target - gain) * (float) n / (float) numSteps;

    if (process)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
        {
            auto* samples = buffer.getWritePointer (c);

            if (endGain == gain)
                applyConstant (samples, numSamples, gain);
            else
                applyLinear (samples, numSamples, gain, (endGain - gain) / (float) n);
        }
    }

    gain = endGain;
    return false;
}

bool GainRamp::applyStep (float* const* channelSamples, int numChannels, float target) noexcept
{
    // Arrival is judged before the step, so the frame that reaches the target still returns false
    // and the call after it returns true.
    const bool arrived = hasArrivedAt (target);
    const auto next = nextStepGain (target);

    for (int c = 0; c < numChannels; ++c)
        if (channelSamples[c] != nullptr)
            *channelSamples[c] *= next;

    return arrived;
}

bool GainRamp::crossfadeBuffer (const float* other, float* io, int n, float target) noexcept
{
    const auto numSteps = juce::jmax (1, steps);
    n = juce::jmax (0, n);

    // At the target, or when the block covers all steps, the fade finishes within this block;
    // otherwise g runs over the whole block and carries on in the next.
    if (gain == target || n >= numSteps)
    {
        const auto delta = (target - gain) / (float) numSteps;
        const auto ramped = gain == target ? 0 : numSteps;

        for (int i = 0; i < ramped; ++i)
        {
            const auto g = gain + (float) i * delta;
            // Here g weights io and 1 - g weights other.
            io[i] = io[i] * g + other[i] * (1.0f - g);
        }

        for (int i = ramped; i < n; ++i)
            io[i] = io[i] * target + other[i] * (1.0f - target);

        gain = target;
        return true;
    }

    const auto delta = (target - gain) / (float) numSteps;

    for (int i = 0; i < n; ++i)
    {
        const auto g = gain + (float) i * delta;
        io[i] = io[i] * g + other[i] * (1.0f - g);
    }

    // The gain ends n deltas further on, the value the next block starts from.
    gain += (float) n * delta;

    if (! hasArrivedAt (target))
        return false;

    gain = target;
    return true;
}

float GainRamp::crossfadeSample (float a, float b, float target) noexcept
{
    // Here g weights b and 1 - g weights a, the opposite of crossfadeBuffer.
    if (gain == target)
        return a + (b - a) * target;

    const auto next = gain + (target - gain) / (float) juce::jmax (1, steps);
    gain = hasArrivedAt (target) ? target : next;
    return a + (b - a) * next;
}

} // namespace vantel
