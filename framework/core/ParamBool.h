#pragma once

#include "Param.h"

namespace vantel
{

/** A switch: values 0 and 1; the host is told it has 2 steps. */
class ParamBool : public Param
{
public:
    ParamBool (const juce::String& paramID, const juce::String& paramName, ParamSet* owner,
               double defaultVal, const juce::String& unitLabel);

    double toNormalised (double plainValue) const override      { return plainValue; }
    double fromNormalised (double normalisedValue) const override { return normalisedValue; }
    juce::String getText (float value, int maximumLength) const override;

    bool isOn() const noexcept                                  { return getValue() >= 0.5; }
};

} // namespace vantel
