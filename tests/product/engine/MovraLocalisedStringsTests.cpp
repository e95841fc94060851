#include "MovraProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    juce::StringPairArray pairsOf (const juce::String& code)
    {
        return juce::LocalisedStrings (MovraLocalisedStringsManager::getProductText (code), false).getMappings();
    }
}

TEST (MovraLocalisedStrings, ProductTextsAreInstalledWithEachLanguage)
{
    auto processor = createProcessor();
    auto& strings = processor->getLocalisedStrings();

    struct Case { const char* code; const char* key; const char* expected; };

    const Case cases[] = {
        { "es", "Bypass the filter", "Desactivar el filtro" },
        { "en", "Adjust the modulation depth of the crush control", "Adjust the depth of the modulation of the crush control" },
        { "en", "Bypass the filter", "Bypass the filter" },
        { "fr", "Downsample : sample rate reduction", "Downsample : réduction de la fréquence d'échantillonage" },
        { "pt", "Adjust the filter's resonance", "Ajusta a ressonância do filtro" },
        { "es", "Adjust the modulation depth of the drive control", "Ajusta la profundidad de modulación del control 'drive'" },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (strings.setLanguage (c.code)) << c.code;
        EXPECT_EQ (juce::translate (c.key), juce::String::fromUTF8 (c.expected)) << c.code << ": " << c.key;
    }

    // A refused code adds nothing and leaves the installed language alone.
    EXPECT_FALSE (strings.setLanguage ("de"));
    EXPECT_EQ (juce::translate ("Adjust the modulation depth of the drive control"),
               juce::String::fromUTF8 ("Ajusta la profundidad de modulación del control 'drive'"));

    strings.setLanguage ("en");
}

TEST (MovraLocalisedStrings, FourTextsWithTheSameEighteenKeys)
{
    const auto english = pairsOf ("en");
    ASSERT_EQ (english.size(), 18);

    for (auto* code : { "fr", "es", "pt" })
    {
        const auto translated = pairsOf (code);
        EXPECT_EQ (translated.size(), 18) << code;

        for (auto& key : english.getAllKeys())
        {
            EXPECT_TRUE (translated.containsKey (key)) << code << ": " << key;
            EXPECT_NE (translated[key], key) << code << ": " << key;
        }
    }

    for (auto& key : english.getAllKeys())
    {
        if (key != "Adjust the modulation depth of the crush control")
        {
            EXPECT_EQ (english[key], key);
        }
    }

    EXPECT_TRUE (MovraLocalisedStringsManager::getProductText ("de").isEmpty());
}

TEST (MovraLocalisedStrings, StoredLanguageOfAnEarlierInstanceBringsTheProductTexts)
{
    {
        auto first = createProcessor();
        first->getLocalisedStrings().setLanguage ("es");
    }

    // Another language in between, installed without the product's texts.
    const juce::String productKey ("Adjust the modulation depth of the drive control");
    vantel::LocalisedStringsManager framework (nullptr);
    framework.setLanguage ("fr");
    EXPECT_EQ (juce::translate (productKey), productKey);

    auto second = createProcessor();
    EXPECT_EQ (second->getLocalisedStrings().getLanguage(), "es");
    EXPECT_EQ (juce::translate (productKey), juce::String::fromUTF8 ("Ajusta la profundidad de modulación del control 'drive'"));

    second->getLocalisedStrings().setLanguage ("en");
}
