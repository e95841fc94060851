#include "ParamInt.h"
#include "ParamSet.h"

#include <cmath>

namespace vantel
{

ParamInt::ParamInt (const juce::String& paramID, const juce::String& paramName, ParamSet* owner,
                    double defaultVal, double minimumVal, double maximumVal, const juce::String& unitLabel)
    : Param (paramID, paramName, paramTypeInt, defaultVal, minimumVal, maximumVal, 1.0, unitLabel)
{
    if (owner != nullptr)
        owner->addParam (this);
}

int ParamInt::roundHalfEven (double x) noexcept
{
    return (int) std::nearbyint (x);
}

double ParamInt::toNormalised (double plainValue) const
{
    return (plainValue - minimum) / range;
}

double ParamInt::fromNormalised (double normalisedValue) const
{
    return roundHalfEven (normalisedValue * range + minimum);
}

juce::String ParamInt::getText (float v, int) const
{
    return juce::String (roundHalfEven (v));
}

} // namespace vantel
