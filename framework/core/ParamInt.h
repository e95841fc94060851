#pragma once

#include "Param.h"

namespace vantel
{

/** An integer parameter (step 1). */
class ParamInt : public Param
{
public:
    ParamInt (const juce::String& paramID, const juce::String& paramName, ParamSet* owner,
              double defaultVal, double minimumVal, double maximumVal, const juce::String& unitLabel);

    double toNormalised (double plainValue) const override;
    double fromNormalised (double normalisedValue) const override;
    juce::String getText (float value, int maximumLength) const override;

    /** Nearest integer, ties to even, as the FPU rounds by default. */
    static int roundHalfEven (double x) noexcept;
};

} // namespace vantel
