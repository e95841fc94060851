#include "RandomHoldSource.h"

namespace vantel
{

RandomHoldSource::RandomHoldSource (float frequencyHz, float initialValue)
    : frequency (frequencyHz), value (initialValue)
{
    // The period follows the frequency from the start; at 0 a source would draw every sample
    // until its frequency changed.
    if (frequency != 0.0f)
        period = 1.0f / frequency;

    random.setSeedRandomly();
}

void RandomHoldSource::setSampleRate (float fs) noexcept
{
    if (! (fs > 0.0f))
        return;

    sampleRate = fs;
    timeStep = 1.0f / fs;
}

void RandomHoldSource::setFrequency (float hz) noexcept
{
    if (hz == frequency)
        return;

    frequency = hz;

    if (hz != 0.0f)
        period = 1.0f / hz;
}

void RandomHoldSource::setPhase (float fraction) noexcept
{
    time = fraction * period;
}

float RandomHoldSource::nextValue() noexcept
{
    if (frequency == 0.0f)
        return 1.0f;

    if (time >= period)
    {
        value = random.nextFloat();
        time = 0.0f;
    }

    const auto v = value;
    time += timeStep;
    return v;
}

} // namespace vantel
