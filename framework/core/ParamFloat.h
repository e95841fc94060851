#pragma once

#include "LinearSmoother.h"
#include "Param.h"

namespace vantel
{

/** A continuous parameter with skewed normalisation and a two-decimal text. */
class ParamFloat : public Param
{
public:
    ParamFloat (const juce::String& paramID, const juce::String& paramName, ParamSet* owner,
                double defaultVal, double minimumVal, double maximumVal, double stepVal,
                const juce::String& unitLabel);

    double toNormalised (double plainValue) const override;
    double fromNormalised (double normalisedValue) const override;
    juce::String getText (float value, int maximumLength) const override;

    /** Free for a product's use; the framework leaves it alone. */
    LinearSmoother smoother { 1024, 0.0001f };
};

} // namespace vantel
