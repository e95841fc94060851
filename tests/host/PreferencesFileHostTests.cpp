// The built modules open the per-user preferences file in the XDG configuration folder, and no
// file found there ends the host that loads them.
#include "support/HostTestSupport.h"
#include "support/SpawnedProgram.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>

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

//==============================================================================
namespace
{
    /** The test host program (movra_headless_host) with one instance of a built module, run as
        a program of its own so that the test outlives it whatever the plug-in does. */
    class SettingsHostRun
    {
    public:
        explicit SettingsHostRun (movra_test::PluginFormat format)
            : program ({ MOVRA_HEADLESS_HOST, movra_test::formatName (format), movra_test::builtModule (format).getFullPathName() },
                       { "DISPLAY" })
        {
        }

        /** Waits until the instance, created, has put out sound, or the host has ended. */
        bool waitForSound()
        {
            movra_test::waitUntil ([&] { readReports(); return audible || ! program.isRunning(); }, 60000);
            return audible;
        }

        /** Ends the host as its user does; its exit code. */
        std::optional<int> end()
        {
            program.sendSignal (SIGTERM);
            return program.waitForExit (60000);
        }

        std::string describe()
        {
            if (program.isRunning())
                return "the host runs";

            return program.getEndingSignal() != 0 ? "the host was ended by signal " + std::to_string (program.getEndingSignal())
                                                  : "the host exited";
        }

    private:
        void readReports()
        {
            for (const auto& line : program.readReports())
            {
                const auto words = juce::StringArray::fromTokens (line, " ", {});
                audible = audible || (words[0] == "blocks" && words[3].getLargeIntValue() > 0);
            }
        }

        movra_test::SpawnedProgram program;
        bool audible = false;
    };

    /** An element's tags and non-blank text in document order, without JUCE's writer (the test
        host's own JUCE is not the plug-in's). */
    juce::String outlineOf (const juce::XmlElement& element)
    {
        if (element.isTextElement())
            return element.getText().removeCharacters (" \t\r\n");

        juce::String outline = "<" + element.getTagName() + ">";

        for (auto* child : element.getChildIterator())
            outline << outlineOf (*child);

        return outline + "</>";
    }

    /** Each value's name and outline: its element, or its "val" text (read as XML when it is:
        a value may be saved either way). */
    juce::StringPairArray valuesOf (const juce::XmlElement& document)
    {
        juce::StringPairArray values;

        for (auto* value : document.getChildWithTagNameIterator ("VALUE"))
        {
            const auto text = value->getStringAttribute ("val");
            const auto parsed = juce::parseXML (text);
            const auto* content = value->getFirstChildElement() != nullptr ? value->getFirstChildElement() : parsed.get();
            values.set (value->getStringAttribute ("name"), content != nullptr ? outlineOf (*content) : text);
        }

        return values;
    }

    juce::String settingsWith (const juce::String& values)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>" + values + "</PROPERTIES>\n";
    }

    /** Sound files, all of them, holding values that are XML with text before an element that
        has elements of its own: JUCE's properties reader and the preferences write each such
        value on one line. */
    struct HostileSettings { const char* name; const char* values; };

    const HostileSettings hostileSettingsFiles[] = {
        { "text, then an element with a child",         R"(<VALUE name="x"><a>t<b><c/></b></a></VALUE>)" },
        { "the text three levels down",                 R"(<VALUE name="x"><a><d><e>t<b><c/></b></e></d></a></VALUE>)" },
        { "several texts, each before such an element", R"(<VALUE name="x"><a>t<b><c/></b>u<f><g><h/></g></f></a></VALUE>)"
                                                        R"(<VALUE name="y"><a>v<b>w<f><g/></f></b></a></VALUE>)" },
        { "a CDATA section before the element",         R"(<VALUE name="x"><a><![CDATA[t]]><b><c/></b></a></VALUE>)" },
        { "text after a nested element, then another",  R"(<VALUE name="x"><a><b><c/></b>t<d><e/></d>u</a></VALUE>)" },
        { "a character reference as the text",          R"(<VALUE name="x"><a>&amp;<b><c/></b></a></VALUE>)" },
        { "the effect presets' value",                  R"(<VALUE name="PARAMS"><PARAMS>t<b><c/></b><RECENT recentFiles="/p/a.olpreset"/></PARAMS></VALUE>)" },
        // Read as text; the recent presets in it are written back as XML when an instance starts.
        { "the effect presets' value as escaped text",
          R"(<VALUE name="PARAMS" val="&lt;PARAMS&gt;t&lt;b&gt;&lt;c/&gt;&lt;/b&gt;&lt;RECENT recentFiles=&quot;/p/a.olpreset&quot;/&gt;&lt;/PARAMS&gt;"/>)" },
    };

    /** The file under a fresh instance, twice in a row: the host lives and plays, and the file
        is read (every value of it kept) or set aside whole, never lost. */
    void openTwiceUnderFreshInstances (movra_test::PluginFormat format, const HostileSettings& hostile)
    {
        SCOPED_TRACE (hostile.name);
        const auto unreadable = settingsFile().getSiblingFile ("Movra.settings.unreadable");
        const auto text = settingsWith (hostile.values);
        const auto written = juce::parseXML (text);
        ASSERT_NE (written, nullptr);
        unreadable.deleteFile();
        ASSERT_TRUE (settingsFile().replaceWithText (text));

        for (int run = 1; run <= 2; ++run)
        {
            SCOPED_TRACE ("instance " + std::to_string (run));
            SettingsHostRun host (format);
            ASSERT_TRUE (host.waitForSound()) << host.describe();
            ASSERT_EQ (host.end(), std::optional<int> (0)) << host.describe();

            if (unreadable.existsAsFile())
            {
                EXPECT_EQ (unreadable.loadFileAsString(), text);
            }
            else
            {
                const auto read = juce::parseXML (settingsFile());
                ASSERT_NE (read, nullptr);
                const auto before = valuesOf (*written);
                const auto after = valuesOf (*read);

                for (const auto& key : before.getAllKeys())
                    EXPECT_EQ (after[key], before[key]) << key;
            }
        }
    }
}

class PreferencesFileHostile : public ::testing::TestWithParam<movra_test::PluginFormat> {};

TEST_P (PreferencesFileHostile, NoSoundFileEndsTheHostAndNothingOfItIsLost)
{
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());

    for (const auto& hostile : hostileSettingsFiles)
        openTwiceUnderFreshInstances (GetParam(), hostile);
}

INSTANTIATE_TEST_SUITE_P (Formats, PreferencesFileHostile,
                          ::testing::Values (movra_test::PluginFormat::vst3, movra_test::PluginFormat::vst2),
                          [] (const auto& info) { return std::string (movra_test::formatName (info.param)); });

namespace
{
    /** The value's "val" text in the file, or nothing when the file or the value is gone. The file
        is read as XML (a value's text is an attribute's, never read as XML itself). */
    std::optional<juce::String> valueTextInFile (const juce::String& key)
    {
        if (const auto document = juce::parseXML (settingsFile()))
            for (auto* value : document->getChildWithTagNameIterator ("VALUE"))
                if (value->getStringAttribute ("name") == key && value->hasAttribute ("val"))
                    return value->getStringAttribute ("val");

        return std::nullopt;
    }
}

// A value the program reads as XML, in a file that loads, whose text XML would take that the
// program's safe parser refuses: it counts as absent, and it stays in the file as it was, through
// the saves the instances make (the first run's language and the like).
TEST_P (PreferencesFileHostile, AValueThatIsNoXmlTheProgramTakesIsKeptAsItStands)
{
    struct Case { const char* name; const char* key; juce::String text; };

    const Case cases[] = {
        { "an unknown entity",                          "PARAMS",      "<a>&foo;</a>" },
        { "a processing instruction followed by text",  "frozen",      "<FROZEN><?x?>text</FROZEN>" },
        { "nesting deeper than 128 elements",           "MIDIMAPPING", juce::String::repeatedString ("<a>", 200)
                                                                        + juce::String::repeatedString ("</a>", 200) },
    };

    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    const auto unreadable = settingsFile().getSiblingFile ("Movra.settings.unreadable");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::XmlElement value ("VALUE");
        value.setAttribute ("name", c.key);
        value.setAttribute ("val", c.text);
        ASSERT_TRUE (settingsFile().replaceWithText (settingsWith (value.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()))));

        for (int run = 1; run <= 2; ++run)
        {
            SCOPED_TRACE ("instance " + std::to_string (run));
            SettingsHostRun host (GetParam());
            ASSERT_TRUE (host.waitForSound()) << host.describe();
            ASSERT_EQ (host.end(), std::optional<int> (0)) << host.describe();

            EXPECT_FALSE (unreadable.existsAsFile());
            EXPECT_EQ (valueTextInFile (c.key), std::optional<juce::String> (c.text));
        }

        settingsFile().deleteFile();
    }
}
