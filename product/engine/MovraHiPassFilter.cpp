#include "MovraHiPassFilter.h"

#include <cmath>

void MovraHiPassFilter::prepare (float newSampleRate, int)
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

void MovraHiPassFilter::reset()
{
    state1 = state2 = state3 = state4 = 0.0f;
}

void MovraHiPassFilter::setCutoff (float frequency) noexcept
{
    if (frequency == requestedCutoff)
        return;

    requestedCutoff = frequency;
    cutoff = juce::jmin (nyquist, frequency);
    updateCutoffCoefficients();
}

void MovraHiPassFilter::setResonance (float newResonance) noexcept
{
    if (newResonance == resonance)
        return;

    resonance = newResonance;
    feedback = 3.99999f * resonance;
    inputGain = 1.0f / (1.0f + feedback);
    outputGain = 1.0f + feedback;
}

void MovraHiPassFilter::updateCutoffCoefficients() noexcept
{
    // In double precision and without the rounded inverse: at the Nyquist frequency the stages
    // become exact (G = a = 1, nothing passes) instead of slightly unstable.
    const auto angle = sampleRate > 0.0f ? juce::MathConstants<double>::pi * (double) cutoff / (double) sampleRate : 0.0;
    const auto g = 2.0 * std::tan (angle);
    stageGain = (float) (g / (g + 2.0));
    stateCoefficient = (float) ((g - 2.0) / (g + 2.0));
}

float MovraHiPassFilter::processSample (float x)
{
    const auto G = stageGain;
    const auto a = stateCoefficient;
    const auto h = 1.0f - G;
    const auto hSquared = h * h;

    const auto u = inputGain * x;
    const auto y = ((((h * u - state1) * h - state2) * h - state3) * h - state4) / (1.0f + feedback * hSquared * hSquared);
    const auto e = u - feedback * y;

    const auto t1 = G * e + state1;
    state1 = shaper.processSample (G * e - a * t1);
    const auto high1 = e - t1;

    const auto t2 = G * high1 + state2;
    state2 = G * high1 - a * t2;
    const auto high2 = high1 - t2;

    const auto t3 = G * high2 + state3;
    state3 = shaper.processSample (G * high2 - a * t3);
    const auto high3 = high2 - t3;

    const auto t4 = G * high3 + state4;
    state4 = G * high3 - a * t4;

    return outputGain * y;
}

void MovraHiPassFilter::processBlock (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}
