#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** A random sample-and-hold source: a new uniform value in [0, 1) once per period, counted in
    seconds, so a period that is not a whole number of samples rounds up to the next sample. At
    a frequency of 0 it gives 1. */
struct RandomHoldSource
{
    RandomHoldSource (float frequencyHz, float initialValue);

    void setSampleRate (float fs) noexcept;
    void setFrequency (float hz) noexcept;
    void setPhase (float fraction) noexcept;
    float nextValue() noexcept;

    float sampleRate = 0.0f;
    float timeStep = 0.0f;
    float frequency;
    float period = 0.0f;
    float value;
    float time = 0.0f;
    juce::Random random { 1 };
};

} // namespace vantel
