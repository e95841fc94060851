#pragma once

#include "Param.h"
#include "SafetyLimiter.h"

#include <atomic>

namespace vantel
{

class PluginProcessor;

/** An output stage with an output gain in dB and an equal-power dry/wet mix, both following
    parameters that its owner created. */
class OutMixProcessor : public Param::Listener
{
public:
    OutMixProcessor (PluginProcessor& owner, double minimumLevelDb, Param* gainParameter, Param* mixParameter);
    ~OutMixProcessor() override;

    void paramChanged (Param* param, double value, double normalisedValue, int source) override;

    float getDryFactor() const noexcept                 { return dryFactor.load(); }
    float getWetFactor() const noexcept                 { return wetFactor.load(); }
    float getOutputGain() const noexcept                { return outputGain.load(); }

private:
    [[maybe_unused]] PluginProcessor* processor; // the owner; nothing here needs it yet
    double minimumDb;
    std::atomic<float> dryFactor { 0.0f };
    std::atomic<float> wetFactor { 1.0f };
    Param* gainParam;
    std::atomic<float> outputGain { 1.0f };
    Param* mixParam;
    juce::OwnedArray<SafetyLimiter> channelLimiters;

    JUCE_DECLARE_NON_COPYABLE (OutMixProcessor)
};

} // namespace vantel
