#pragma once

namespace vantel
{

/** The interface of the framework's filters: prepared for a sample rate and block size, then
    run in place over blocks or one sample at a time. */
class VantelFilter
{
public:
    virtual ~VantelFilter() = default;

    virtual void prepare (float sampleRate, int maxBlockSize) = 0;
    virtual void reset() = 0;
    virtual void processBlock (float* samples, int numSamples) = 0;
    virtual float processSample (float x) = 0;
};

} // namespace vantel
