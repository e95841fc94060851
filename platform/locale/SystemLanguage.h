#pragma once

#include "platform/PlatformLayer.h"

#include <juce_core/juce_core.h>

namespace vantel
{

/** The user's display language as a code: language, then optionally "-" and region ("fr-FR",
    "de", "pt-BR"); empty when the system names none.

    The framework asks getCurrent(); tests install their own answer with ScopedOverride.
*/
class SystemLanguage : public PlatformLayer<const SystemLanguage>
{
public:
    virtual ~SystemLanguage() = default;

    virtual juce::String getDisplayLanguage() const = 0;
};

template <> const SystemLanguage& PlatformLayer<const SystemLanguage>::getPlatformInstance();

} // namespace vantel
