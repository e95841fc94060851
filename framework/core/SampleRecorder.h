#pragma once

#include "Fifo.h"

namespace vantel
{

/** Storage for recording up to 764000 samples of one channel, with a 256-sample block buffer
    and a FIFO of twice the capacity. */
struct SampleRecorder
{
    static constexpr int defaultCapacity = 764000;
    static constexpr int defaultBlockLength = 256;

    SampleRecorder();

    /** Zeros the recording, the block buffer and the FIFO, and rewinds the FIFO. */
    void clear() noexcept;

    int state = -1;
    int recordPosition = 0;
    int playPosition = 0;
    int capacity = defaultCapacity;
    int numChannels = 1;
    int blockLength = defaultBlockLength;
    bool recordEnabled = true;
    bool playEnabled = true;
    bool loop = true;
    int counter = 0;
    juce::AudioBuffer<float> recording { 1, defaultCapacity };
    juce::AudioBuffer<float> block { 1, defaultBlockLength };
    Fifo fifo { 2 * defaultCapacity };
};

} // namespace vantel
