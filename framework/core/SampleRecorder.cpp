#include "SampleRecorder.h"

namespace vantel
{

SampleRecorder::SampleRecorder()
{
    recording.clear();
    block.clear();
}

void SampleRecorder::clear() noexcept
{
    recording.clear();
    block.clear();
    fifo.clear();
}

} // namespace vantel
