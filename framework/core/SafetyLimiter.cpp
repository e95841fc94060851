#include "SafetyLimiter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace vantel
{

bool SafetyLimiter::isBelowThreshold (const float* samples, int numSamples) const noexcept
{
    const auto range = juce::FloatVectorOperations::findMinAndMax (samples, numSamples);
    return range.getStart() > -threshold && range.getEnd() < threshold;
}

float SafetyLimiter::processSample (float x) noexcept
{
    const auto level = std::abs (x);

    if (level >= threshold)
    {
        holdCounter = 0;

        if (level > peak)
        {
            peak = level;
            targetGain = 0.99f / level;
        }

        step = (targetGain - gain) * attackCoefficient;
    }
    else if (level < threshold)
    {
        if (gain == 1.0f)
        {
            step = (targetGain - gain) * attackCoefficient;
        }
        else if (++holdCounter >= holdSamples)
        {
            peak = threshold;
            holdCounter = 0;
            targetGain = 1.0f;
            step = (1.0f - gain) * releaseCoefficient;
        }
    }

    gain += step;
    const auto y = x * gain;

    if (std::abs (gain - targetGain) <= 0.0001f)
        gain = targetGain;

    step = 0.0f;
    return y;
}

void SafetyLimiter::process (float* samples, int numSamples) noexcept
{
    // At rest (unity gain, nothing to approach) and no sample reaching the threshold, every
    // sample would pass unchanged and the state stay as it is.
    if (isAtRest() && numSamples > 0 && isBelowThreshold (samples, numSamples))
        return;

    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

} // namespace vantel
