/*
 * Makes a one-channel buffer with a negative length clamped to zero, then zeros it and resets the
 * write position.
 */
#include "RingBuffer.h"

namespace vantel
{

RingBuffer::RingBuffer (int length)
    : buffer (1, juce::jmax (0, length))
{
    clear();
}

RingBuffer::~RingBuffer() = default;

void RingBuffer::clear() noexcept
{
    buffer.clear();
    writeIndex = 0;
}

} // namespace vantel
