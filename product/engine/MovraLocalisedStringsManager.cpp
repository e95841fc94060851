#include "MovraLocalisedStringsManager.h"

#include "BinaryData.h"

MovraLocalisedStringsManager::MovraLocalisedStringsManager (vantel::GlobalPreferences* preferences)
    : vantel::LocalisedStringsManager (preferences)
{
}

juce::String MovraLocalisedStringsManager::getProductText (const juce::String& languageCode)
{
    auto fromResource = [] (const char* data, int size) { return juce::String::fromUTF8 (data, size); };

    if (languageCode == "en")   return fromResource (BinaryData::MovraTexts_en_txt, BinaryData::MovraTexts_en_txtSize);
    if (languageCode == "fr")   return fromResource (BinaryData::MovraTexts_fr_txt, BinaryData::MovraTexts_fr_txtSize);
    if (languageCode == "es")   return fromResource (BinaryData::MovraTexts_es_txt, BinaryData::MovraTexts_es_txtSize);
    if (languageCode == "pt")   return fromResource (BinaryData::MovraTexts_pt_txt, BinaryData::MovraTexts_pt_txtSize);

    return {};
}

void MovraLocalisedStringsManager::languageChanged (const juce::String& languageCode)
{
    const auto text = getProductText (languageCode);

    if (text.isNotEmpty())
        addTranslations (text);
}
