#pragma once

#include "RingBuffer.h"

namespace vantel
{

/** A first-in-first-out store built on RingBuffer. */
class Fifo : public RingBuffer
{
public:
    explicit Fifo (int length);
    ~Fifo() override;
};

} // namespace vantel
