#include "OutMixProcessor.h"

#include "PluginProcessor.h"

namespace vantel
{

OutMixProcessor::OutMixProcessor (PluginProcessor& owner, double minimumLevelDb, Param* gainParameter, Param* mixParameter)
    : processor (&owner), minimumDb (minimumLevelDb), gainParam (gainParameter), mixParam (mixParameter)
{
    for (int c = 0; c < owner.getTotalNumOutputChannels(); ++c)
        channelLimiters.add (new SafetyLimiter());

    for (auto* p : { gainParam, mixParam })
        if (p != nullptr)
            p->addListener (this);
}

OutMixProcessor::~OutMixProcessor()
{
    for (auto* p : { gainParam, mixParam })
        if (p != nullptr)
            p->removeListener (this);
}

void OutMixProcessor::paramChanged (Param* param, double value, double normalisedValue, int)
{
    if (param == gainParam)
    {
        outputGain.store (value > minimumDb ? (float) std::pow (10.0, value / 20.0) : 0.0f);
    }
    else if (param == mixParam)
    {
        const auto mix = juce::jlimit (0.0, 1.0, normalisedValue);
        wetFactor.store ((float) std::sqrt (mix));
        dryFactor.store ((float) std::sqrt (1.0 - mix));
    }
}

} // namespace vantel
