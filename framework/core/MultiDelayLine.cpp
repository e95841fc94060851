#include "MultiDelayLine.h"

namespace vantel
{

MultiDelayLine::MultiDelayLine (int length) : RingBuffer (length) {}

MultiDelayLine::~MultiDelayLine() = default;

} // namespace vantel
