#include "ParamFloat.h"
#include "ParamSet.h"

namespace vantel
{

ParamFloat::ParamFloat (const juce::String& paramID, const juce::String& paramName, ParamSet* owner,
                        double defaultVal, double minimumVal, double maximumVal, double stepVal,
                        const juce::String& unitLabel)
    : Param (paramID, paramName, paramTypeFloat, defaultVal, minimumVal, maximumVal, stepVal, unitLabel)
{
    if (owner != nullptr)
        owner->addParam (this);
}

double ParamFloat::toNormalised (double plainValue) const
{
    const auto t = (plainValue - minimum) / range;
    return skew != 1.0 ? std::pow (t, skew) : t;
}

double ParamFloat::fromNormalised (double normalisedValue) const
{
    auto n = normalisedValue;

    if (skew != 1.0 && n > 0.0)
        n = std::exp (std::log (n) / skew);

    return n * range + minimum;
}

juce::String ParamFloat::getText (float v, int maximumLength) const
{
    auto text = formatWithDecimals (v, 2);
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

} // namespace vantel
