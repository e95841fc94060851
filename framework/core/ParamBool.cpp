#include "ParamBool.h"
#include "ParamInt.h"
#include "ParamSet.h"

namespace vantel
{

ParamBool::ParamBool (const juce::String& paramID, const juce::String& paramName, ParamSet* owner,
                      double defaultVal, const juce::String& unitLabel)
    : Param (paramID, paramName, paramTypeBool, defaultVal, 0.0, 1.0, 1.0, unitLabel)
{
    if (owner != nullptr)
        owner->addParam (this);
}

juce::String ParamBool::getText (float v, int) const
{
    return juce::String (ParamInt::roundHalfEven (v));
}

} // namespace vantel
