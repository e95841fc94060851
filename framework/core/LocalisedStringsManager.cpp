#include "LocalisedStringsManager.h"
#include "GlobalPreferences.h"

#include "platform/locale/SystemLanguage.h"

#include "BinaryData.h"

namespace vantel
{

LocalisedStringsManager::LocalisedStringsManager (GlobalPreferences* preferencesToUse)
    : preferences (preferencesToUse)
{
    initialiseLanguage();
}

juce::String LocalisedStringsManager::getFrameworkText (const juce::String& languageCode)
{
    const auto text = [] (const char* data, int size) { return juce::String::fromUTF8 (data, size); };

    if (languageCode == "en")  return text (BinaryData::framework_en_txt, BinaryData::framework_en_txtSize);
    if (languageCode == "fr")  return text (BinaryData::framework_fr_txt, BinaryData::framework_fr_txtSize);
    if (languageCode == "es")  return text (BinaryData::framework_es_txt, BinaryData::framework_es_txtSize);
    if (languageCode == "pt")  return text (BinaryData::framework_pt_txt, BinaryData::framework_pt_txtSize);

    return {};
}

bool LocalisedStringsManager::setLanguage (const juce::String& languageCode)
{
    if (getFrameworkText (languageCode).isEmpty())
    {
        languageChanged (languageCode);
        return false;
    }

    currentLanguage = languageCode;
    addedTexts.clear();
    installTable();

    if (preferences != nullptr)
        preferences->setLanguage (languageCode);

    languageChanged (languageCode);
    return true;
}

bool LocalisedStringsManager::initialiseLanguage()
{
    auto code = preferences != nullptr ? preferences->getLanguage() : juce::String();

    if (code.isEmpty() || ! setLanguage (code))
        code = SystemLanguage::getCurrent().getDisplayLanguage().upToFirstOccurrenceOf ("-", false, false);

    if (code == "en" || code == "eng")  return setLanguage ("en");
    if (code == "fr" || code == "fre")  return setLanguage ("fr");
    if (code == "es" || code == "spa")  return setLanguage ("es");
    if (code == "pt" || code == "por")  return setLanguage ("pt");

    setLanguage ("en");
    return false;
}

void LocalisedStringsManager::addTranslations (const juce::String& translationText)
{
    if (currentLanguage.isEmpty())
        return;

    addedTexts.add (translationText);
    installTable();
}

void LocalisedStringsManager::installTable()
{
    // Exact keys first; a key found only when ignoring case falls back to the second table.
    const auto text = getFrameworkText (currentLanguage);
    auto table = std::make_unique<juce::LocalisedStrings> (text, false);

    for (auto& added : addedTexts)
        table->addStrings (juce::LocalisedStrings (added, false));

    table->setFallback (new juce::LocalisedStrings (text, true));

    // Takes ownership and swaps the tables under the application's translation lock.
    juce::LocalisedStrings::setCurrentMappings (table.release());
}

} // namespace vantel
