#pragma once

namespace vantel
{

/** A two-pole resonator written as one complex pole: the state (re, im) turns by the resonance
    angle and shrinks by the radius every sample; the output is the imaginary part, scaled so
    that a narrower band does not grow louder. The input enters one sample later. */
struct ComplexOnePoleResonator
{
    ComplexOnePoleResonator (float frequencyHz, float bandwidthHz, float gain = 1.0f) noexcept;

    void setBandwidth (float newBandwidth) noexcept;
    void prepare (float newSampleRate) noexcept;
    void reset() noexcept;
    void processBlock (float* x, int numSamples) noexcept;

    bool prepared = false;
    float sampleRate = 0.0f;
    float radiansPerHertz = 0.0f;
    float requestedFrequency, frequency;
    float bandwidth;
    float inputGain;
    float re = 0.0f, im = 0.0f, u = 0.0f;
    float angle = 0.0f;
    float r = 0.0f;
    float c = 0.0f;
    float outputGain = 0.0f;
    float rc = 0.0f, rs = 0.0f;

private:
    void updateRotation() noexcept;
};

} // namespace vantel
