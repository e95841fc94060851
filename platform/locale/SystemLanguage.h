#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** The user's display language as a code: language, then optionally "-" and region ("fr-FR",
    "de", "pt-BR"); empty when the system names none.

    The framework asks getInstance(); tests install their own answer with ScopedOverride.
*/
class SystemLanguage
{
public:
    virtual ~SystemLanguage() = default;

    virtual juce::String getDisplayLanguage() const = 0;

    /** The source in use: an override when one is installed, else the platform's. */
    static const SystemLanguage& getInstance();

    /** Replaces the source in use for its lifetime. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (const SystemLanguage& replacement);
        ~ScopedOverride();

    private:
        const SystemLanguage* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};

} // namespace vantel
