#include "ComplexOnePoleResonator.h"

#include <algorithm>
#include <cmath>

namespace vantel
{

ComplexOnePoleResonator::ComplexOnePoleResonator (float frequencyHz, float bandwidthHz, float gain) noexcept
    : requestedFrequency (frequencyHz), frequency (frequencyHz),
      bandwidth (std::max (bandwidthHz, 0.0f)), inputGain (gain)
{
}

void ComplexOnePoleResonator::updateRotation() noexcept
{
    rc = r * std::cos (angle);
    rs = r * std::sin (angle);
}

void ComplexOnePoleResonator::setBandwidth (float newBandwidth) noexcept
{
    bandwidth = std::max (newBandwidth, 0.0f);
    r = sampleRate > 0.0f ? std::exp (-bandwidth / sampleRate) : 0.0f;

    if (r <= 0.000001f)
    {
        r = 0.0f;
        c = 0.0f;
        outputGain = 0.0f;
    }
    else
    {
        c = (1.0f - r * r) / r;
        outputGain = c * inputGain;
    }

    updateRotation();
}

void ComplexOnePoleResonator::prepare (float newSampleRate) noexcept
{
    if (newSampleRate == sampleRate || ! (newSampleRate > 0.0f))
        return;

    sampleRate = newSampleRate;
    radiansPerHertz = 2.0f * 3.14159265358979f / sampleRate;
    setBandwidth (bandwidth);
    frequency = std::min (sampleRate / 2.0f, requestedFrequency);
    angle = frequency * radiansPerHertz;
    updateRotation();
    reset();
    prepared = true;
}

void ComplexOnePoleResonator::reset() noexcept
{
    re = im = u = 0.0f;
}

void ComplexOnePoleResonator::processBlock (float* x, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto newRe = rc * re - rs * im + u;
        const auto newIm = rs * re + rc * im;
        re = newRe;
        im = newIm;
        u = inputGain * x[i];
        x[i] = outputGain * newIm;
    }
}

} // namespace vantel
