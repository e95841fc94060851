// The built VST3 module opens the per-user preferences file in the XDG configuration folder.
#include "support/HostTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    juce::File configFolder()
    {
        const auto* configHome = std::getenv ("XDG_CONFIG_HOME");
        return configHome != nullptr ? juce::File (configHome) : juce::File();
    }

    juce::File settingsFile()
    {
        return configFolder().getChildFile ("Ondrel/Movra/Movra.settings");
    }

    const char* const seededSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="language" val="fr"/>
  <VALUE name="frozen">
    <FROZEN>
      <STATES lfoSyncOrFree="0" lowpassFreq="1" filterType="0" bypassFilter="0" drive="1"/>
    </FROZEN>
  </VALUE>
  <VALUE name="PARAMS">
    <PARAMS>
      <RECENT recentFiles="/presets/a.olpreset"/>
      <DEFAULT defaultPreset="/presets/a.olpreset"/>
    </PARAMS>
  </VALUE>
  <VALUE name="MIDIMAPPING">
    <MIDIMAPPING>
      <RECENT recentFiles=""/>
    </MIDIMAPPING>
  </VALUE>
  <VALUE name="checkVersionOnStartup" val="0"/>
  <VALUE name="lastVersionCheck" val="1700000000000"/>
  <VALUE name="lastChangeLogTime" val="1700000000001"/>
  <VALUE name="allowHiResUI" val="1"/>
  <VALUE name="defaultWidth" val="900"/>
  <VALUE name="defaultHeight" val="380"/>
</PROPERTIES>
)";
}

TEST (PreferencesFileHost, TheVst3ReadsTheSettingsFileInTheConfigFolder)
{
    ASSERT_NE (configFolder(), juce::File());
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (settingsFile().replaceWithText (seededSettings));

    {
        auto instance = movra_test::loadBuiltPlugin (movra_test::PluginFormat::vst3);
        ASSERT_NE (instance, nullptr);

        // The default frozen flags of the file are recalled when the processor initialises.
        juce::MemoryBlock hostState;
        instance->getStateInformation (hostState);
        auto state = movra_test::parseHostState (hostState);
        ASSERT_NE (state, nullptr);
        auto* frozen = state->getChildByName ("FROZENPARAMS");
        ASSERT_NE (frozen, nullptr);
        EXPECT_EQ (frozen->getStringAttribute ("drive"), "1");
        EXPECT_EQ (frozen->getStringAttribute ("lowpassFreq"), "1");
        EXPECT_EQ (frozen->getStringAttribute ("filterType"), "0");
    }

    // Nothing was changed, so the file keeps every key as it was; nothing went to ~/Ondrel.
    auto doc = juce::parseXML (settingsFile());
    ASSERT_NE (doc, nullptr);
    juce::StringArray names;

    for (auto* value : doc->getChildWithTagNameIterator ("VALUE"))
        names.add (value->getStringAttribute ("name"));

    EXPECT_EQ (names, juce::StringArray ({ "language", "frozen", "PARAMS", "MIDIMAPPING", "checkVersionOnStartup",
                                           "lastVersionCheck", "lastChangeLogTime", "allowHiResUI",
                                           "defaultWidth", "defaultHeight" }));
    EXPECT_FALSE (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Ondrel").exists());
}
