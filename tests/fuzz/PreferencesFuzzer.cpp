// The per-user preferences file, as another module, another version or a damaged disk left it.
// Half the inputs are a whole file; the other half set one key of an otherwise valid file, so
// the fuzzer reaches the values' own parsing quickly.
#include "FuzzSupport.h"

#include "framework/core/GlobalPreferences.h"
#include "framework/core/LocalisedStringsManager.h"

namespace
{
    const char* const keys[] = { "language", "frozen", "PARAMS", "MIDIMAPPING", "checkVersionOnStartup",
                                 "lastVersionCheck", "lastChangeLogTime", "allowHiResUI", "defaultWidth",
                                 "defaultHeight" };

    juce::File preferencesFile()
    {
        return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
                   .getChildFile ("Ondrel/Movra/Movra.settings");
    }

    juce::String fileWithOneValue (const juce::String& key, const juce::String& value)
    {
        juce::XmlElement root ("PROPERTIES");
        auto* e = root.createNewChildElement ("VALUE");
        e->setAttribute ("name", key);
        e->setAttribute ("val", value);
        return root.toString();
    }

    void readEverything (vantel::GlobalPreferences& prefs)
    {
        for (auto* key : keys)
        {
            prefs.getValue (key);
            prefs.getXmlValue (key);
        }

        prefs.getLanguage();
        prefs.getDefaultFrozenStates();
        prefs.getRecentFiles ("PARAMS");
        prefs.getRecentFiles ("MIDIMAPPING");
        prefs.getDefaultPreset ("PARAMS");
        prefs.shouldCheckVersionOnStartup();
        prefs.getLastVersionCheck();
        prefs.getLastChangeLogTime();
        prefs.isHiResUIAllowed();
        prefs.getDefaultWidth();
        prefs.getDefaultHeight();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    movra_fuzz::initialiseOnce();
    auto file = preferencesFile();
    file.getParentDirectory().createDirectory();

    if (size > 0 && (data[0] & 1) != 0 && size > 1)
    {
        const auto key = keys[(data[0] >> 1) % (sizeof (keys) / sizeof (keys[0]))];
        const auto value = movra_fuzz::textFrom (data + 1, size - 1);
        file.replaceWithText (fileWithOneValue (key, value));
    }
    else
    {
        file.replaceWithData (data, size);
    }

    {
        auto processor = movra_fuzz::createProcessor();
        movra_fuzz::checkParamsInRange (*processor);

        auto* prefs = processor->getPreferences();

        if (prefs == nullptr)
            movra_fuzz::fail ("no preferences");

        readEverything (*prefs);

        vantel::LocalisedStringsManager strings (prefs);
        strings.initialiseLanguage();

        // Writing must still work after whatever was read.
        prefs->setLanguage ("fr");
        prefs->setDefaultSize (800, 338);
        prefs->saveIfNeeded();
    }

    // The next instance reads what the last one wrote.
    auto next = movra_fuzz::createProcessor();

    if (next->getPreferences()->getLanguage() != "fr" || next->getPreferences()->getDefaultWidth() != 800)
        movra_fuzz::fail ("a valid preferences file no longer reads back after a bad one");

    juce::LocalisedStrings::setCurrentMappings (nullptr);
    return 0;
}
