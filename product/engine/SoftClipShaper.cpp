#include "SoftClipShaper.h"

void SoftClipShaper::processBuffer (juce::AudioBuffer<float>& buffer, int numSamples) const noexcept
{
    if (buffer.hasBeenCleared())
        return;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        auto* samples = buffer.getWritePointer (c);

        for (int i = 0; i < numSamples; ++i)
            samples[i] = processSample (samples[i]);
    }
}
