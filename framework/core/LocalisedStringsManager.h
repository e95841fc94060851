#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

class GlobalPreferences;

/** Chooses the interface language and installs the framework's embedded translation text for it
    as the application's current translation table.

    The language is the stored preference, else the system's display language, else English.
    The installed table is process-wide: the last language installed applies to every instance.
    A product derives from this class and adds its own texts in languageChanged() through
    addTranslations().
*/
class LocalisedStringsManager
{
public:
    /** Stores the preferences (may be null: then nothing is stored) and installs a language. */
    explicit LocalisedStringsManager (GlobalPreferences* preferences);
    virtual ~LocalisedStringsManager() = default;

    /** Called at the end of every setLanguage(), also for a code that was refused. */
    virtual void languageChanged (const juce::String& /*languageCode*/) {}

    /** Installs "en", "fr", "es" or "pt" (compared with case) and stores it in the preferences.
        Any other code changes nothing and returns false. */
    bool setLanguage (const juce::String& languageCode);

    /** Installs the stored language, else the system's display language, else English; false
        when English was chosen only because nothing else matched. */
    bool initialiseLanguage();

    /** The code of the language this manager installed last; empty before any. */
    juce::String getLanguage() const                            { return currentLanguage; }

    /** The embedded framework text of a language code; empty for any other code. */
    static juce::String getFrameworkText (const juce::String& languageCode);

protected:
    /** Adds the pairs of a translation text to the installed table, replacing equal keys; the
        keys of the added text compare with case. Does nothing before a language is installed. */
    void addTranslations (const juce::String& translationText);

    GlobalPreferences* getPreferences() const noexcept          { return preferences; }

private:
    void installTable();

    GlobalPreferences* preferences = nullptr;
    juce::String currentLanguage;
    juce::StringArray addedTexts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocalisedStringsManager)
};

} // namespace vantel
