#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vantel
{

/** A one-channel circular buffer of a fixed length with its write position. */
class RingBuffer
{
public:
    explicit RingBuffer (int length);
    virtual ~RingBuffer();

    /** Zeros the samples and puts the write position back to the start. */
    void clear() noexcept;

    int getLength() const noexcept                      { return buffer.getNumSamples(); }
    int getWriteIndex() const noexcept                  { return writeIndex; }

    juce::AudioBuffer<float> buffer;
    int writeIndex = 0;

    JUCE_DECLARE_NON_COPYABLE (RingBuffer)
};

} // namespace vantel
