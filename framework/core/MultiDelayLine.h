#pragma once

#include "RingBuffer.h"

namespace vantel
{

/** A multi-channel delay line: the ring buffer it derives from plus five sets of per-channel
    delay buffers, all deleted with it. */
class MultiDelayLine : public RingBuffer
{
public:
    explicit MultiDelayLine (int length);
    ~MultiDelayLine() override;

    static constexpr int numDelaySets = 5;
    juce::OwnedArray<RingBuffer> delaySets[numDelaySets];
};

} // namespace vantel
