#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace vantel
{

/** A gain that moves to a target while it is applied to samples: linearly over a block, or by
    1/steps of the remaining distance per sample frame. It also cross-fades two signals.

    Each operation that reports arrival sets the gain exactly to the target when it returns true.
*/
struct GainRamp
{
    GainRamp() = default;
    explicit GainRamp (int numSteps) noexcept : steps (numSteps) {}

    /** Multiplies the first n samples of every channel of a buffer that is not flagged clear,
        moving the gain linearly by n / steps of the way to the target (all the way within the
        first steps samples when n >= steps). Returns true when the gain had already arrived, or
        when n >= steps. */
    bool applyToBuffer (juce::AudioBuffer<float>& buffer, int n, float target) noexcept;

    /** Multiplies one sample frame (one pointer per channel) by the gain after one step of
        1/steps of the remaining distance. Returns true when the gain had already arrived. */
    bool applyStep (float* const* channelSamples, int numChannels, float target) noexcept;

    /** The gain applyStep multiplies by for one frame, and the same step taken; for a caller
        that applies it to the samples itself. */
    float nextStepGain (float target) noexcept
    {
        // At the target the step is 0 and next is the target itself.
        const auto distance = target - gain;
        const auto next = gain + distance / (float) (steps > 1 ? steps : 1);
        gain = std::abs (distance) < 0.00001f ? target : next;
        return next;
    }

    /** nextStepGain for a ramp whose steps are a power of two, given 1 / steps (the product
        with it is then the quotient exactly): the same gains without a division, and with a
        branch instead of a select on the path from one frame's gain to the next, as arriving
        is rare while the target moves. */
    float nextStepGain (float target, float inverseSteps) noexcept
    {
        const auto distance = target - gain;
        const auto next = gain + distance * inverseSteps;

       #if defined (__GNUC__)
        if (__builtin_expect (std::abs (distance) < 0.00001f, 0))
        {
            asm volatile ("" ::: "memory");   // keeps this a branch
            gain = target;
        }
       #else
        if (std::abs (distance) < 0.00001f)
        {
            gain = target;
        }
       #endif
        else
        {
            gain = next;
        }

        return next;
    }

    /** True when steps is a power of two, so that nextStepGain (target, 1 / steps) applies. */
    bool hasPowerOfTwoSteps() const noexcept                { return steps > 0 && (steps & (steps - 1)) == 0; }

    /** True when the gain is exactly the target, so that applying it changes nothing more. */
    bool isAt (float target) const noexcept                 { return gain == target; }

    /** io = io * g + other * (1 - g), with g moving linearly by (target - gain) / steps per
        sample. Returns true when the gain ends within reach of the target. */
    bool crossfadeBuffer (const float* other, float* io, int n, float target) noexcept;

    /** a + (b - a) * g after one step of 1/steps of the remaining distance. */
    float crossfadeSample (float a, float b, float target) noexcept;

    int steps = 256;
    float gain = 1.0f;

private:
    bool hasArrivedAt (float target) const noexcept         { return std::abs (gain - target) < 0.00001f; }
    static void applyConstant (float* samples, int n, float g) noexcept;
};

} // namespace vantel
