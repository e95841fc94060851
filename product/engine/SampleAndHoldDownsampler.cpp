#include "SampleAndHoldDownsampler.h"

#include <cmath>

SampleAndHoldDownsampler::SampleAndHoldDownsampler()
{
    reserveChannels (heldChannels);
}

void SampleAndHoldDownsampler::reserveChannels (int numChannels)
{
    if (numChannels <= capacity)
        return;

    held.calloc ((size_t) numChannels);
    capacity = numChannels;
}

void SampleAndHoldDownsampler::process (juce::AudioBuffer<float>& buffer, const float* rates) noexcept
{
    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    if (numChannels > heldChannels)
    {
        // Only a rise above the reserved channel count allocates here.
        reserveChannels (numChannels);
        std::fill (held.get(), held.get() + numChannels, 0.0f);
    }

    heldChannels = numChannels;

    // Asking for write access drops the buffer's clear flag: held values may be written below.
    auto* const* channels = buffer.getArrayOfWritePointers();

    // Every sample taken, the first one too: the block passes, and the last sample is held.
    if (rates == nullptr && rate == 1.0f && countdown <= 1.0f && numSamples > 0)
    {
        countdown = 1.0f;

        for (int c = 0; c < numChannels; ++c)
            held[c] = channels[c][numSamples - 1];

        return;
    }

    if (rates == nullptr)
    {
        // One hold length for the block, computed once.
        holdRuns (channels, numChannels, numSamples, 1.0f / rate);
    }
    else
    {
        holdBlock (channels, numChannels, numSamples, [rates] (int i) { return 1.0f / rates[i]; });
    }
}

void SampleAndHoldDownsampler::processHolds (juce::AudioBuffer<float>& buffer, const float* holds) noexcept
{
    const auto numChannels = juce::jmin (buffer.getNumChannels(), capacity);
    auto* const* channels = buffer.getArrayOfWritePointers();

    if (numChannels > heldChannels)
        std::fill (held.get(), held.get() + numChannels, 0.0f);

    heldChannels = numChannels;
    holdBlock (channels, numChannels, buffer.getNumSamples(), [holds] (int i) { return holds[i]; });
}

template <typename HoldAt>
void SampleAndHoldDownsampler::holdBlock (float* const* channels, int numChannels, int numSamples, HoldAt holdAt) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        countdown -= 1.0f;

        if (countdown <= 0.0f)
        {
            countdown = holdAt (i);

            for (int c = 0; c < numChannels; ++c)
                held[c] = channels[c][i];
        }
        else
        {
            for (int c = 0; c < numChannels; ++c)
                channels[c][i] = held[c];
        }
    }
}

void SampleAndHoldDownsampler::holdRuns (float* const* channels, int numChannels, int numSamples, float hold) noexcept
{
    // holdBlock's countdown, a run at a time: taking 1 from a countdown below 2^24 is exact, so
    // the next take is ceil (countdown) samples on (at least 1), and the samples before it are
    // the held value.
    int i = 0;

    while (i < numSamples)
    {
        const auto remaining = numSamples - i;
        const auto steps = countdown <= 1.0f ? 1 : (countdown <= (float) remaining ? (int) std::ceil (countdown) : remaining + 1);

        if (steps > remaining)
        {
            fillHeld (channels, numChannels, i, remaining);
            countdown -= (float) remaining;
            return;
        }

        fillHeld (channels, numChannels, i, steps - 1);
        i += steps - 1;
        countdown = hold;

        for (int c = 0; c < numChannels; ++c)
            held[c] = channels[c][i];

        ++i;
    }
}

void SampleAndHoldDownsampler::fillHeld (float* const* channels, int numChannels, int start, int length) noexcept
{
    for (int c = 0; c < numChannels; ++c)
        std::fill (channels[c] + start, channels[c] + start + length, held[c]);
}
