#include "MovraLowPassFilter.h"

#include <cmath>

void MovraLowPassFilter::prepare (float newSampleRate, int)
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

void MovraLowPassFilter::reset()
{
    state1 = state2 = state3 = state4 = 0.0f;
}

void MovraLowPassFilter::setCutoff (float frequency) noexcept
{
    if (frequency == requestedCutoff)
        return;

    requestedCutoff = frequency;
    cutoff = juce::jmin (nyquist, frequency);
    updateCutoffCoefficients();
}

void MovraLowPassFilter::setResonance (float newResonance) noexcept
{
    if (newResonance == resonance)
        return;

    resonance = newResonance;
    feedback = 3.99999f * resonance;
    inputGain = 1.0f / (1.0f + feedback);
    outputGain = 1.0f + feedback;
    updateFeedbackScale();
}

void MovraLowPassFilter::updateCutoffCoefficients() noexcept
{
    // In double precision and without the rounded inverse: at the Nyquist frequency the stages
    // become an exact pass-through (G = a = 1) instead of a slightly unstable one.
    const auto angle = sampleRate > 0.0f ? juce::MathConstants<double>::pi * (double) cutoff / (double) sampleRate : 0.0;
    const auto g = 2.0 * std::tan (angle);
    stageGain = (float) (g / (g + 2.0));
    stateCoefficient = (float) ((g - 2.0) / (g + 2.0));
    stageGain4 = stageGain * stageGain * stageGain * stageGain;
    updateFeedbackScale();
}

void MovraLowPassFilter::updateFeedbackScale() noexcept
{
    feedbackScale = 1.0f / (1.0f + feedback * stageGain4);
}

float MovraLowPassFilter::processSample (float x)
{
    const auto G = stageGain;
    const auto a = stateCoefficient;

    const auto u = inputGain * x;
    const auto y = ((((state1 + u) * G + state2) * G + state3) * G + state4) * feedbackScale;
    const auto v = (u - feedback * y) * G;

    const auto t1 = state1 + v;
    state1 = shaper.processSample (v - a * t1);

    const auto t2 = state2 + G * t1;
    state2 = G * t1 - a * t2;

    const auto t3 = state3 + G * t2;
    state3 = shaper.processSample (G * t2 - a * t3);

    state4 = G * t3 - a * y;

    return outputGain * y;
}

void MovraLowPassFilter::processBlock (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}
