#pragma once

#include "framework/core/LocalisedStringsManager.h"

/** The framework's translation manager with the effect's own texts added to every language
    it installs. */
class MovraLocalisedStringsManager : public vantel::LocalisedStringsManager
{
public:
    explicit MovraLocalisedStringsManager (vantel::GlobalPreferences* preferences);

    void languageChanged (const juce::String& languageCode) override;

    /** The effect's translation text for "en", "fr", "es" or "pt"; empty for any other code. */
    static juce::String getProductText (const juce::String& languageCode);
};
