#include "PosixSystemLanguage.h"

#include <cstdlib>

namespace vantel
{

juce::String PosixSystemLanguage::getDisplayLanguage() const
{
    for (auto* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const auto* value = std::getenv (variable); value != nullptr && *value != 0)
            return fromLocaleName (juce::String::fromUTF8 (value));

    return {};
}

juce::String PosixSystemLanguage::fromLocaleName (const juce::String& localeName)
{
    // language[_territory][.codeset][@modifier]
    const auto name = localeName.trim().upToFirstOccurrenceOf (".", false, false)
                                       .upToFirstOccurrenceOf ("@", false, false);

    if (name == "C" || name == "POSIX")
        return {};

    return name.replaceCharacter ('_', '-');
}

} // namespace vantel
