#include "SampleAndHoldDownsampler.h"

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
        const auto hold = 1.0f / rate;
        holdBlock (channels, numChannels, numSamples, [hold] (int) { return hold; });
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
