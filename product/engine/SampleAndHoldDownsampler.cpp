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

    for (int i = 0; i < numSamples; ++i)
    {
        countdown -= 1.0f;

        if (countdown <= 0.0f)
        {
            countdown = 1.0f / (rates != nullptr ? rates[i] : rate);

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
