#pragma once

#include "SystemLanguage.h"

namespace vantel
{

/** The display language from the locale variables, in their order of precedence: the first of
    LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.

    The variables are read directly; the process locale is never switched (setlocale is not safe
    beside other threads, and a plug-in shares its process with the host).
*/
class PosixSystemLanguage : public SystemLanguage
{
public:
    juce::String getDisplayLanguage() const override;

    /** "fr_FR.UTF-8@euro" gives "fr-FR"; "C" and "POSIX" (with any codeset) give "". */
    static juce::String fromLocaleName (const juce::String& localeName);
};

} // namespace vantel
