#include "PreferencesTestProcessor.h"

#include "framework/core/LocalisedStringsManager.h"
#include "platform/config/UserConfigFolder.h"
#include "platform/locale/SystemLanguage.h"

#include <gtest/gtest.h>

using namespace vantel;

namespace
{
    struct FixedLanguage : SystemLanguage
    {
        juce::String code;
        juce::String getDisplayLanguage() const override    { return code; }
    };

    struct FixedFolder : UserConfigFolder
    {
        juce::File folder;
        juce::File getFolder() const override               { return folder; }
    };

    /** Records every languageChanged call, as a product's subclass would see them. */
    struct RecordingManager : LocalisedStringsManager
    {
        using LocalisedStringsManager::LocalisedStringsManager;
        void languageChanged (const juce::String& code) override  { changes.add (code); }
        juce::StringArray changes;
    };

    /** A product-like subclass that adds its own texts for the installed language. */
    struct ProductManager : LocalisedStringsManager
    {
        using LocalisedStringsManager::LocalisedStringsManager;

        void languageChanged (const juce::String& code) override
        {
            if (code == "fr")
                addTranslations ("language: [french]\ncountries: [fr]\n\"Drive\" = \"Saturation\"\n\"About\" = \"Infos\"\n");
        }
    };

    const juce::String frenchAbout = juce::String::fromUTF8 ("À propos");
    const juce::String frenchAboutLower = juce::String::fromUTF8 ("à propos");

    class LocalisedStringsManagerTest : public ::testing::Test
    {
    protected:
        static FixedFolder makeFolder (const juce::File& f)
        {
            FixedFolder result;
            result.folder = f;
            return result;
        }

        ~LocalisedStringsManagerTest() override
        {
            juce::LocalisedStrings::setCurrentMappings (nullptr);
        }

        juce::TemporaryFile root;
        FixedFolder folder = makeFolder (root.getFile());
        UserConfigFolder::ScopedOverride scopedFolder { folder };
        FixedLanguage system;
        SystemLanguage::ScopedOverride scopedLanguage { system };
        PreferencesTestProcessor processor;
        GlobalPreferences& prefs = processor.prefs();
    };
}

TEST_F (LocalisedStringsManagerTest, WithoutAStoredLanguageTheSystemLanguageDecides)
{
    struct Case { const char* system; const char* installed; bool result; const char* about; };

    for (auto c : { Case { "fr-FR", "fr", true,  "À propos" },
                    Case { "fr",    "fr", true,  "À propos" },
                    Case { "fre",   "fr", true,  "À propos" },
                    Case { "es-MX", "es", true,  "Acerca de" },
                    Case { "spa",   "es", true,  "Acerca de" },
                    Case { "pt-BR", "pt", true,  "Sobre" },
                    Case { "por",   "pt", true,  "Sobre" },
                    Case { "en-GB", "en", true,  "About" },
                    Case { "eng",   "en", true,  "About" },
                    Case { "de-DE", "en", false, "About" },
                    Case { "FR-fr", "en", false, "About" },
                    Case { "-fr",   "en", false, "About" },
                    Case { "",      "en", false, "About" } })
    {
        SCOPED_TRACE (c.system);
        prefs.setLanguage ({});
        juce::LocalisedStrings::setCurrentMappings (nullptr);
        system.code = c.system;

        // The constructor's run stores what it installed; the second run starts from no preference again.
        LocalisedStringsManager manager (&prefs);
        EXPECT_EQ (manager.getLanguage(), c.installed);
        prefs.setLanguage ({});
        EXPECT_EQ (manager.initialiseLanguage(), c.result);
        EXPECT_EQ (manager.getLanguage(), c.installed);
        EXPECT_EQ (prefs.getLanguage(), c.installed);
        EXPECT_EQ (TRANS ("About"), juce::String::fromUTF8 (c.about));
    }
}

TEST_F (LocalisedStringsManagerTest, AStoredLanguageWinsOverTheSystem)
{
    prefs.setLanguage ("es");
    system.code = "fr-FR";

    RecordingManager manager (&prefs);
    manager.changes.clear();
    EXPECT_TRUE (manager.initialiseLanguage());
    EXPECT_EQ (manager.getLanguage(), "es");
    EXPECT_EQ (TRANS ("Cancel"), "Cancelar");
    EXPECT_TRUE (manager.changes.contains ("es"));
    EXPECT_FALSE (manager.changes.contains ("fr"));
}

TEST_F (LocalisedStringsManagerTest, AStoredUnknownLanguageIsRefusedAndTheSystemDecides)
{
    struct Case { const char* system; const char* installed; bool result; };

    for (auto c : { Case { "fr-FR", "fr", true }, Case { "de-DE", "en", false } })
    {
        SCOPED_TRACE (c.system);
        system.code = c.system;
        RecordingManager manager (&prefs);
        prefs.setLanguage ("de");
        manager.changes.clear();
        EXPECT_EQ (manager.initialiseLanguage(), c.result);
        EXPECT_EQ (manager.getLanguage(), c.installed);
        EXPECT_EQ (manager.changes[0], "de");   // the refused code is reported too
        EXPECT_EQ (manager.changes[manager.changes.size() - 1], c.installed);
        EXPECT_EQ (prefs.getLanguage(), c.installed);
    }
}

TEST_F (LocalisedStringsManagerTest, ARefusedCodeChangesNothing)
{
    system.code = "fr-FR";
    RecordingManager manager (&prefs);
    ASSERT_EQ (manager.getLanguage(), "fr");

    for (auto* code : { "EN", "Fr", "de", "", "english", "en-US" })
    {
        SCOPED_TRACE (code);
        manager.changes.clear();
        EXPECT_FALSE (manager.setLanguage (code));
        EXPECT_EQ (manager.changes, juce::StringArray (code));
        EXPECT_EQ (manager.getLanguage(), "fr");
        EXPECT_EQ (prefs.getLanguage(), "fr");
        EXPECT_EQ (TRANS ("About"), frenchAbout);
    }
}

TEST_F (LocalisedStringsManagerTest, ExactKeysComeFirstThenKeysIgnoringCase)
{
    LocalisedStringsManager manager (&prefs);
    ASSERT_TRUE (manager.setLanguage ("fr"));

    EXPECT_EQ (TRANS ("About"), frenchAbout);
    EXPECT_EQ (TRANS ("about"), frenchAboutLower);
    // No exact key: the later of the rows that differ only in case gives the translation.
    EXPECT_EQ (TRANS ("ABOUT"), frenchAboutLower);
    EXPECT_EQ (TRANS ("aBoUt"), frenchAboutLower);
    EXPECT_EQ (TRANS ("No such text"), "No such text");

    ASSERT_TRUE (manager.setLanguage ("en"));
    EXPECT_EQ (TRANS ("Delete Preset"), "Delete");
    EXPECT_EQ (TRANS ("ABOUT"), "about");
}

TEST_F (LocalisedStringsManagerTest, WorksWithoutPreferences)
{
    system.code = "pt-PT";
    LocalisedStringsManager manager (nullptr);
    EXPECT_EQ (manager.getLanguage(), "pt");
    EXPECT_TRUE (manager.setLanguage ("es"));
    EXPECT_EQ (TRANS ("Save"), "Guardar");
    EXPECT_EQ (prefs.getLanguage(), "");
}

TEST_F (LocalisedStringsManagerTest, ASubclassAddsItsOwnTextsToTheInstalledTable)
{
    ProductManager manager (&prefs);
    ASSERT_TRUE (manager.setLanguage ("fr"));

    EXPECT_EQ (TRANS ("Drive"), "Saturation");
    EXPECT_EQ (TRANS ("About"), "Infos");             // replaces the framework's row
    EXPECT_EQ (TRANS ("Cancel"), "Annuler");          // the framework's rows stay

    ASSERT_TRUE (manager.setLanguage ("en"));
    EXPECT_EQ (TRANS ("Drive"), "Drive");
    EXPECT_EQ (TRANS ("About"), "About");
}
