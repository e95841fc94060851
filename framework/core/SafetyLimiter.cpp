#include "SafetyLimiter.h"

#include <cmath>

namespace vantel
{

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
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

} // namespace vantel
