#include "MovraLadderFilter.h"

#include <cmath>

void MovraLadderFilter::prepare (float newSampleRate, int)
{
    if (newSampleRate != sampleRate)
    {
        sampleRate = newSampleRate;
        nyquist = sampleRate / 2.0f;
        inverseSampleRate = sampleRate > 0.0f ? 1.0f / sampleRate : 0.0f;
        cutoff = juce::jmin (requestedCutoff, nyquist);
        updateCutoffCoefficients();
    }

    reset();
}

void MovraLadderFilter::reset()
{
    state1 = state2 = state3 = state4 = 0.0f;
}

void MovraLadderFilter::setCutoff (float frequency) noexcept
{
    if (frequency == requestedCutoff)
        return;

    requestedCutoff = frequency;
    cutoff = juce::jmin (nyquist, frequency);
    updateCutoffCoefficients();
}

void MovraLadderFilter::setResonance (float newResonance) noexcept
{
    if (newResonance == resonance)
        return;

    resonance = newResonance;
    feedback = 3.99999f * resonance;
    inputGain = 1.0f / (1.0f + feedback);
    outputGain = 1.0f + feedback;
    coefficientsChanged();
}

void MovraLadderFilter::updateCutoffCoefficients() noexcept
{
    // In double precision and without the rounded inverse: at the Nyquist frequency the stages
    // become exact (G = a = 1) instead of slightly unstable.
    const auto angle = sampleRate > 0.0f ? juce::MathConstants<double>::pi * (double) cutoff / (double) sampleRate : 0.0;
    const auto g = 2.0 * std::tan (angle);
    stageGain = (float) (g / (g + 2.0));
    stateCoefficient = (float) ((g - 2.0) / (g + 2.0));
    coefficientsChanged();
}

void MovraLadderFilter::processBlock (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}
