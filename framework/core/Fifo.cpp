/*
 * Constructor and destructor of Fifo, which hands its length to RingBuffer.
 */
#include "Fifo.h"

namespace vantel
{

Fifo::Fifo (int length) : RingBuffer (length) {}

Fifo::~Fifo() = default;

} // namespace vantel
