/*
 * Tests GlobalPreferences through PreferencesTestProcessor, each test in its own temporary
 * configuration folder installed through UserConfigFolder::ScopedOverride. Most tests create a
 * processor in an inner scope, then open a second processor that reads the file back; the readers
 * that run right after a reset show that a processor's destruction leaves its values in the file.
 * storedElement reads the file with JUCE's plain parser, so the tests can check the layout on disk
 * apart from the class's own readers. The cases cover defaults, round trips, the delayed save, the
 * XML of frozen states and recent lists, files that must be set aside, nesting and name bounds,
 * two instances sharing one file, and restoring a state.
 */
#include "PreferencesTestProcessor.h"

#include "framework/core/SafeXmlParser.h"
#include "platform/config/UserConfigFolder.h"

#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace vantel;

namespace
{
    // Points the configuration lookup at whatever folder the test assigns.
    struct PreferencesFolderOverride : UserConfigFolder
    {
        juce::File folder;
        juce::File getFolder() const override   { return folder; }
    };

    /** Every test gets its own configuration folder. */
    class GlobalPreferencesTest : public ::testing::Test
    {
    protected:
        // The temporary file's path is turned into a directory, which gives each test an empty
        // folder of its own.
        GlobalPreferencesTest()
        {
            folder.folder = root.getFile();
            folder.folder.createDirectory();
        }

        juce::File settingsFile() const
        {
            return folder.folder.getChildFile ("Ondrel/Movra/Movra.settings");
        }

        // Returns a copy of the first child element of the VALUE whose name matches the key. It
        // returns null when the file is missing or unparseable, when the key is absent, or when
        // the value was stored as a plain attribute. A copy is needed because the parsed document
        // is destroyed on return.
        std::unique_ptr<juce::XmlElement> storedElement (const juce::String& key) const
        {
            auto doc = juce::parseXML (settingsFile());

            if (doc != nullptr)
                for (auto* value : doc->getChildWithTagNameIterator ("VALUE"))
                    if (value->getStringAttribute ("name") == key && value->getFirstChildElement() != nullptr)
                        return std::make_unique<juce::XmlElement> (*value->getFirstChildElement());

            return {};
        }

        // Members are built in this order, so root exists before the folder uses its path;
        // scopedFolder is destroyed first, which removes the override before the temporary folder
        // goes.
        juce::TemporaryFile root;
        PreferencesFolderOverride folder;
        UserConfigFolder::ScopedOverride scopedFolder { folder };
    };
}

// A 10 ms delay before saving, XML storage, a per-user file and case-sensitive key names, with the
// file at Ondrel/Movra/Movra.settings under the configuration folder.
TEST_F (GlobalPreferencesTest, OptionsNameTheSettingsFileInTheUserConfigFolder)
{
    PreferencesTestProcessor processor;
    const auto options = processor.getPreferencesOptions();

    EXPECT_EQ (options.applicationName, "Movra");
    EXPECT_EQ (options.folderName, "Ondrel/Movra");
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.millisecondsBeforeSaving, 10);
    EXPECT_FALSE (options.commonToAllUsers);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_EQ (processor.prefs().getPropertiesFile().getFile(), settingsFile());
}

// -1 stands for no stored window size, and an empty string for no language, list or preset.
TEST_F (GlobalPreferencesTest, NoFileGivesTheDefaultsAndWritesNothing)
{
    {
        PreferencesTestProcessor processor;
        auto& prefs = processor.prefs();

        EXPECT_EQ (prefs.getLanguage(), "");
        EXPECT_EQ (prefs.getDefaultFrozenStates().size(), 0);
        EXPECT_EQ (prefs.getRecentFiles ("PARAMS"), "");
        EXPECT_EQ (prefs.getRecentFiles ("MIDIMAPPING"), "");
        EXPECT_EQ (prefs.getDefaultPreset ("PARAMS"), "");
        EXPECT_EQ (prefs.getDefaultPreset ("MIDIMAPPING"), "");
        EXPECT_TRUE (prefs.shouldCheckVersionOnStartup());
        EXPECT_EQ (prefs.getLastVersionCheck(), 0);
        EXPECT_EQ (prefs.getLastChangeLogTime(), 0);
        EXPECT_TRUE (prefs.isHiResUIAllowed());
        EXPECT_EQ (prefs.getDefaultWidth(), -1);
        EXPECT_EQ (prefs.getDefaultHeight(), -1);

        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE (processor.frozen().isFrozen (processor.getParamID (i)));
    }

    // Reading defaults changes nothing, so no file is created.
    EXPECT_FALSE (settingsFile().exists());
}

TEST_F (GlobalPreferencesTest, EveryKeyRoundTripsThroughTheFile)
{
    {
        PreferencesTestProcessor processor;
        auto& prefs = processor.prefs();
        prefs.setLanguage ("fr");
        prefs.setCheckVersionOnStartup (false);
        // This value exceeds 32 bits, so it reads back exactly only if the getter and the file
        // keep 64-bit integers.
        prefs.setLastVersionCheck (1700000000123);
        prefs.setLastChangeLogTime (1600000000456);
        prefs.setDefaultSize (900, 380);
        prefs.setRecentFiles ("PARAMS", "/a/one.olpreset\n/a/two.olpreset");
        prefs.setDefaultPreset ("PARAMS", "/a/one.olpreset");
        processor.frozen().setFrozen ("beta", true);
        prefs.setDefaultFrozenStates();
    }

    ASSERT_TRUE (settingsFile().existsAsFile());

    {
        PreferencesTestProcessor processor;
        auto& prefs = processor.prefs();
        EXPECT_EQ (prefs.getLanguage(), "fr");
        EXPECT_FALSE (prefs.shouldCheckVersionOnStartup());
        // Booleans are stored as "0" or "1", not as words.
        EXPECT_EQ (prefs.getValue ("checkVersionOnStartup"), "0");
        EXPECT_EQ (prefs.getLastVersionCheck(), 1700000000123);
        EXPECT_EQ (prefs.getValue ("lastVersionCheck"), "1700000000123");
        EXPECT_EQ (prefs.getLastChangeLogTime(), 1600000000456);
        EXPECT_EQ (prefs.getDefaultWidth(), 900);
        EXPECT_EQ (prefs.getValue ("defaultHeight"), "380");
        EXPECT_EQ (prefs.getRecentFiles ("PARAMS"), "/a/one.olpreset\n/a/two.olpreset");
        EXPECT_EQ (prefs.getDefaultPreset ("PARAMS"), "/a/one.olpreset");

        // The default frozen flags are recalled when the processor initialises.
        EXPECT_TRUE (processor.frozen().isFrozen ("beta"));
        EXPECT_FALSE (processor.frozen().isFrozen ("alpha"));
    }

    // XML values are stored as nested elements of the framework's properties format.
    auto params = storedElement ("PARAMS");
    ASSERT_NE (params, nullptr);
    EXPECT_EQ (params->getTagName(), "PARAMS");
    ASSERT_NE (params->getChildByName ("RECENT"), nullptr);
    EXPECT_EQ (params->getChildByName ("DEFAULT")->getStringAttribute ("defaultPreset"), "/a/one.olpreset");

    auto frozen = storedElement ("frozen");
    ASSERT_NE (frozen, nullptr);
    EXPECT_EQ (frozen->getTagName(), "FROZEN");
    auto* states = frozen->getChildByName ("STATES");
    ASSERT_NE (states, nullptr);
    // There is one attribute per parameter of the test processor, and unfrozen parameters are
    // written as "0" rather than left out.
    ASSERT_EQ (states->getNumAttributes(), 3);
    EXPECT_EQ (states->getAttributeName (0), "gamma");   // written from the last index to the first
    EXPECT_EQ (states->getAttributeName (2), "alpha");
    EXPECT_EQ (states->getStringAttribute ("beta"), "1");
    EXPECT_EQ (states->getStringAttribute ("alpha"), "0");
}

// The change is written by the delayed save alone, with the processor still alive; waitUntil polls
// until the file appears.
TEST_F (GlobalPreferencesTest, ChangesAreSavedShortlyAfterTheyAreMade)
{
    PreferencesTestProcessor processor;
    processor.prefs().setLanguage ("es");

    ASSERT_TRUE (movra_test::waitUntil ([&] { return settingsFile().existsAsFile(); }));
    // Once the file exists, no unsaved change remains.
    EXPECT_FALSE (processor.prefs().getPropertiesFile().needsToBeSaved());
    EXPECT_TRUE (settingsFile().loadFileAsString().contains ("name=\"language\" val=\"es\""));
}

// A second call replaces the STATES element instead of adding another beside it.
TEST_F (GlobalPreferencesTest, StoringTheDefaultFrozenStatesTwiceLeavesOneStatesElement)
{
    PreferencesTestProcessor processor;
    auto& prefs = processor.prefs();

    processor.frozen().setFrozen ("alpha", true);
    prefs.setDefaultFrozenStates();
    processor.frozen().setFrozen ("alpha", false);
    processor.frozen().setFrozen ("gamma", true);
    prefs.setDefaultFrozenStates();

    auto root = prefs.getXmlValue ("frozen");
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getNumChildElements(), 1);

    const auto states = prefs.getDefaultFrozenStates();
    EXPECT_EQ (states["alpha"], "0");
    EXPECT_EQ (states["GAMMA"], "1");   // keys ignore case
    // There is one entry per parameter, including the unfrozen ones.
    EXPECT_EQ (states.size(), 3);
}

// Raw XML text is put under the frozen key to see how a foreign root is read and rewritten.
TEST_F (GlobalPreferencesTest, StoredFrozenRootKeepsItsTagAndLosesEveryOldStatesElement)
{
    PreferencesTestProcessor processor;
    auto& prefs = processor.prefs();
    prefs.setValue ("frozen", "<Custom><states alpha=\"1\"/><STATES beta=\"1\"/><keep/></Custom>");

    // The first STATES child (any case) is the one read.
    EXPECT_EQ (prefs.getDefaultFrozenStates()["alpha"], "1");
    // beta reads as unfrozen, because only the lowercase states element was read.
    EXPECT_EQ (prefs.getDefaultFrozenStates()["beta"], "0");

    // Writing removes both old states elements, whatever their case. It keeps the root tag and the
    // unrelated keep child, and appends one new STATES after them.
    prefs.setDefaultFrozenStates();
    auto root = prefs.getXmlValue ("frozen");
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "Custom");
    ASSERT_EQ (root->getNumChildElements(), 2);
    EXPECT_EQ (root->getChildElement (0)->getTagName(), "keep");
    EXPECT_EQ (root->getChildElement (1)->getTagName(), "STATES");
}

// PARAMS and MIDIMAPPING each keep their own XML value, whose root takes the key's name. Setting a
// list for one never touches the other.
TEST_F (GlobalPreferencesTest, RecentListsOfTheTwoKindsStayApart)
{
    PreferencesTestProcessor processor;
    auto& prefs = processor.prefs();

    prefs.setRecentFiles ("PARAMS", "/effect/a\n/effect/b");
    prefs.setRecentFiles ("MIDIMAPPING", "/midi/x");
    prefs.setDefaultPreset ("MIDIMAPPING", "/midi/x");
    prefs.setRecentFiles ("PARAMS", "/effect/c");

    EXPECT_EQ (prefs.getRecentFiles ("PARAMS"), "/effect/c");
    EXPECT_EQ (prefs.getRecentFiles ("MIDIMAPPING"), "/midi/x");
    EXPECT_EQ (prefs.getDefaultPreset ("PARAMS"), "");
    EXPECT_EQ (prefs.getDefaultPreset ("MIDIMAPPING"), "/midi/x");

    auto midi = prefs.getXmlValue ("MIDIMAPPING");
    ASSERT_NE (midi, nullptr);
    EXPECT_EQ (midi->getTagName(), "MIDIMAPPING");
    // MIDIMAPPING holds both a RECENT and a DEFAULT element.
    EXPECT_EQ (midi->getNumChildElements(), 2);

    auto effect = prefs.getXmlValue ("PARAMS");
    ASSERT_NE (effect, nullptr);
    EXPECT_EQ (effect->getNumChildElements(), 1);   // rewriting replaced the RECENT element
}

// A garbage file and non-XML values both read as absent without failing. A setter then builds a
// fresh root tagged with the key.
TEST_F (GlobalPreferencesTest, BadContentGivesDefaultsWithoutCrashing)
{
    settingsFile().create();
    ASSERT_TRUE (settingsFile().replaceWithText ("\x01\x02 this is not a preferences file <<<"));

    {
        PreferencesTestProcessor processor;
        auto& prefs = processor.prefs();
        EXPECT_EQ (prefs.getLanguage(), "");
        EXPECT_EQ (prefs.getDefaultWidth(), -1);

        // Values that should be XML but are not count as absent.
        prefs.setValue ("frozen", "not xml");
        prefs.setValue ("PARAMS", "/a/path, not xml");
        EXPECT_EQ (prefs.getDefaultFrozenStates().size(), 0);
        EXPECT_EQ (prefs.getRecentFiles ("PARAMS"), "");
        EXPECT_EQ (prefs.getXmlValue ("PARAMS"), nullptr);

        prefs.setRecentFiles ("PARAMS", "/p");
        EXPECT_EQ (prefs.getRecentFiles ("PARAMS"), "/p");
        EXPECT_EQ (prefs.getXmlValue ("PARAMS")->getTagName(), "PARAMS");

        processor.frozen().setFrozen ("alpha", true);
        // With no stored defaults, recalling unfreezes every parameter.
        processor.recallDefaultFrozenStates();
        EXPECT_FALSE (processor.frozen().isFrozen ("alpha"));
    }

    // The next save replaces the unreadable file with a sound one.
    EXPECT_EQ (juce::parseXML (settingsFile())->getTagName(), "PROPERTIES");
}

// A file that JUCE's reader would not return from is copied byte for byte to
// Movra.settings.unreadable, and the defaults apply. Setting the same text as a value stores an
// empty string instead.
TEST_F (GlobalPreferencesTest, AFileJuceCouldNotFinishReadingIsSetAsideAndDefaultsApply)
{
    // A processing instruction followed by text inside an element never lets JUCE's reader return.
    const juce::String hanging = "<PROPERTIES><VALUE name=\"language\" val=\"fr\"/><?x?>text</PROPERTIES>";
    settingsFile().create();
    ASSERT_TRUE (settingsFile().replaceWithText (hanging));

    {
        PreferencesTestProcessor processor;
        EXPECT_EQ (processor.prefs().getLanguage(), "");
        processor.prefs().setLanguage ("pt");

        // The program stores no text that looks like XML the safe parser refuses.
        processor.prefs().setValue ("PARAMS", "<PARAMS><?x?>text</PARAMS>");
        EXPECT_EQ (processor.prefs().getValue ("PARAMS"), "");
    }

    EXPECT_EQ (settingsFile().getSiblingFile ("Movra.settings.unreadable").loadFileAsString(), hanging);

    {
        PreferencesTestProcessor reopened;
        EXPECT_EQ (reopened.prefs().getLanguage(), "pt");
    }

    // The same text escaped in an attribute reads as text: XML of it counts as absent, and the
    // next save keeps it as it stands.
    juce::XmlElement doc ("PROPERTIES");
    auto* value = doc.createNewChildElement ("VALUE");
    value->setAttribute ("name", "PARAMS");
    value->setAttribute ("val", "<PARAMS><?x?>text</PARAMS>");
    doc.createNewChildElement ("VALUE")->setAttribute ("name", "language");
    doc.getChildElement (1)->setAttribute ("val", "fr");
    ASSERT_TRUE (doc.writeTo (settingsFile()));

    {
        PreferencesTestProcessor processor;
        EXPECT_EQ (processor.prefs().getValue ("PARAMS"), "<PARAMS><?x?>text</PARAMS>");
        // The string is kept as it stands, yet it is not taken as XML.
        EXPECT_EQ (processor.prefs().getXmlValue ("PARAMS"), nullptr);
        EXPECT_EQ (processor.prefs().getRecentFiles ("PARAMS"), "");
        EXPECT_EQ (processor.prefs().getLanguage(), "fr");
        processor.prefs().setLanguage ("de");
    }

    PreferencesTestProcessor reopened;
    EXPECT_EQ (reopened.prefs().getLanguage(), "de");
    EXPECT_EQ (reopened.prefs().getValue ("PARAMS"), "<PARAMS><?x?>text</PARAMS>");
}

// maxNamesInFile counts the root's tag, each root attribute, and three names per value. A file
// exactly at the bound loads; one more name, or JUCE's binary properties format, sets the file
// aside unchanged.
TEST_F (GlobalPreferencesTest, AFileOfMoreNamesThanItsBoundOrInJucesBinaryFormatIsSetAside)
{
    auto bytesOf = [] (const juce::String& text) { return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); };

    // The root's tag and its attributes, then values of three names each (VALUE, name, val).
    auto fileOfValues = [&] (const char* rootAttributes)
    {
        juce::MemoryOutputStream text;
        text << "<PROPERTIES" << rootAttributes << ">";

        // 1 + 3 × (maxNamesInFile - 1) / 3 names reach the bound exactly when the static_assert
        // below holds.
        for (int i = 0; i < (GlobalPreferences::maxNamesInFile - 1) / 3; ++i)
            text << "<VALUE name=\"k" << i << "\" val=\"" << i << "\"/>";

        text << "</PROPERTIES>";
        return bytesOf (text.toString());
    };

    // "PROP", the count of values, then each key and value ending at a zero.
    juce::MemoryBlock binary ("PROP", 4);
    binary.append ("\x01\0\0\0k7\0" "7\0", 9);

    struct Case { const char* name; juce::MemoryBlock bytes; bool read; };

    const Case cases[] = {
        { "names up to the bound",      fileOfValues (""),            true },
        { "one name more",              fileOfValues (" x=\"\""),     false },
        { "JUCE's binary format",       binary,                       false },
    };

    // If the bound minus one were not a multiple of 3, the integer division would fall short and
    // the first case would test below the bound.
    static_assert ((GlobalPreferences::maxNamesInFile - 1) % 3 == 0, "the first case is at the bound");
    const auto unreadable = settingsFile().getSiblingFile ("Movra.settings.unreadable");

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithData (c.bytes.getData(), c.bytes.getSize()));

        {
            PreferencesTestProcessor processor;
            // k7 reads as "7" only when the file was accepted.
            EXPECT_EQ (processor.prefs().getValue ("k7"), c.read ? "7" : "");
        }

        // Set aside whole, as any file that does not load.
        EXPECT_EQ (unreadable.existsAsFile(), ! c.read);

        if (! c.read)
        {
            juce::MemoryBlock kept;
            ASSERT_TRUE (unreadable.loadFileAsData (kept));
            EXPECT_TRUE (kept == c.bytes);
        }

        // Both files are removed so the next case starts clean and its set-aside copy lands under
        // the plain name checked above.
        unreadable.deleteFile();
        settingsFile().deleteFile();
    }
}

// A file from elsewhere may hold a value of XML with text before an element that has elements
// of its own: each setter that rewrites such a value (through JUCE's one-line writer) keeps its
// content, and so do the save and the next instance's reading.
TEST_F (GlobalPreferencesTest, ValuesWithTextBeforeNestedElementsAreRewrittenWhole)
{
    // Each stored value has text before nested elements: as plain text, as CDATA, or between two
    // copies. rewrittenChild names the element that the setter for that key writes.
    struct Case { const char* key; const char* stored; const char* rewrittenChild; };

    const Case cases[] = {
        { "PARAMS",      "<PARAMS>t<b><c/></b></PARAMS>",                       "RECENT" },
        { "MIDIMAPPING", "<MIDIMAPPING><![CDATA[t]]><b><c/></b></MIDIMAPPING>", "DEFAULT" },
        { "frozen",      "<FROZEN><b><c/></b>t<b><c/></b></FROZEN>",            "STATES" },
    };

    auto rewrite = [] (PreferencesTestProcessor& processor, const juce::String& key)
    {
        if (key == "PARAMS")
            processor.prefs().setRecentFiles (key, "/p/a.olpreset");
        else if (key == "MIDIMAPPING")
            processor.prefs().setDefaultPreset (key, "/m/a.olpreset");
        else
            processor.prefs().setDefaultFrozenStates();
    };

    // The text "t", the b/c nesting and the rewritten child must all be present.
    auto expectKept = [] (const juce::XmlElement* value, const Case& c)
    {
        ASSERT_NE (value, nullptr);
        EXPECT_EQ (value->getAllSubText(), "t");
        ASSERT_NE (value->getChildByName ("b"), nullptr);
        EXPECT_NE (value->getChildByName ("b")->getChildByName ("c"), nullptr);
        EXPECT_NE (value->getChildByName (c.rewrittenChild), nullptr);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);

        {
            PreferencesTestProcessor processor;
            processor.prefs().setValue (c.key, c.stored);
            rewrite (processor, c.key);
            // Checked in memory right after the setter, then again by a new instance after the
            // save.
            expectKept (processor.prefs().getXmlValue (c.key).get(), c);
            EXPECT_TRUE (processor.prefs().saveIfNeeded());
        }

        PreferencesTestProcessor next;
        expectKept (next.prefs().getXmlValue (c.key).get(), c);
    }
}

// A value the parser takes, nested to its bound, made the file two levels deeper than the reader
// takes once written as elements: the next instance set the whole file aside, the language and
// everything else with it.
TEST_F (GlobalPreferencesTest, AValueNestedToTheBoundIsSavedSoThatTheFileReadsBack)
{
    // These depths lie at and just below the parser's bound. The test requires the save to succeed
    // and the next instance to read both the language and a value equivalent to parsing the
    // original text.
    for (const int depth : { SafeXmlParser::maxDepth - 2, SafeXmlParser::maxDepth - 1, SafeXmlParser::maxDepth })
    {
        SCOPED_TRACE (depth);
        const auto nested = juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);

        {
            PreferencesTestProcessor processor;
            processor.prefs().setValue ("foreign", nested);
            ASSERT_EQ (processor.prefs().getValue ("foreign"), nested);
            processor.prefs().setLanguage ("fr");
            EXPECT_TRUE (processor.prefs().saveIfNeeded());
        }

        PreferencesTestProcessor next;
        EXPECT_EQ (next.prefs().getLanguage(), "fr");
        const auto readBack = next.prefs().getXmlValue ("foreign");
        ASSERT_NE (readBack, nullptr);
        EXPECT_TRUE (readBack->isEquivalentTo (SafeXmlParser::parse (nested).get(), false));
    }
}

// A directory at the settings path reads as defaults, and the later save leaves the directory in
// place.
TEST_F (GlobalPreferencesTest, AFolderInPlaceOfTheFileIsLeftAlone)
{
    ASSERT_TRUE (settingsFile().createDirectory());

    {
        PreferencesTestProcessor processor;
        EXPECT_EQ (processor.prefs().getLanguage(), "");
        processor.prefs().setLanguage ("pt");
    }

    EXPECT_TRUE (settingsFile().isDirectory());
}

// Each instance keeps its own values in memory and writes all of them when it saves. The instance
// destroyed last overwrites the other's file, whatever it never read.
TEST_F (GlobalPreferencesTest, TwoProcessorsShareOneFileAndTheLastSaveWins)
{
    auto first = std::make_unique<PreferencesTestProcessor>();
    auto second = std::make_unique<PreferencesTestProcessor>();

    first->prefs().setRecentFiles ("PARAMS", "/from/first");
    second->prefs().setDefaultSize (640, 300);

    second.reset();
    {
        PreferencesTestProcessor reader;
        EXPECT_EQ (reader.prefs().getDefaultWidth(), 640);
        EXPECT_EQ (reader.prefs().getRecentFiles ("PARAMS"), "");
    }

    // The first instance never saw the size; its save writes all of its own values.
    first.reset();
    PreferencesTestProcessor reader;
    EXPECT_EQ (reader.prefs().getRecentFiles ("PARAMS"), "/from/first");
    EXPECT_EQ (reader.prefs().getDefaultWidth(), -1);
}

// With no stored defaults, recall unfreezes every parameter. With stored defaults, it sets each
// flag to the stored one, and the parameter's own frozen field agrees.
TEST_F (GlobalPreferencesTest, RecallFreezesTheStoredDefaultsOrUnfreezesAll)
{
    PreferencesTestProcessor processor;
    auto& frozen = processor.frozen();

    frozen.setFrozen ("beta", true);
    frozen.setFrozen ("gamma", true);
    processor.recallDefaultFrozenStates();
    EXPECT_FALSE (frozen.isFrozen ("beta"));
    EXPECT_FALSE (frozen.isFrozen ("gamma"));

    frozen.setFrozen ("alpha", true);
    processor.prefs().setDefaultFrozenStates();
    frozen.setFrozen ("alpha", false);
    frozen.setFrozen ("gamma", true);

    processor.recallDefaultFrozenStates();
    EXPECT_TRUE (frozen.isFrozen ("alpha"));
    EXPECT_TRUE (processor.getParamById ("alpha")->frozen);
    EXPECT_FALSE (frozen.isFrozen ("gamma"));
    EXPECT_FALSE (processor.getParamById ("gamma")->frozen);
}

// The target freezes both parameters, yet restoring the state still reads both values and then
// applies the state's flags: alpha stays frozen and beta is unfrozen.
TEST_F (GlobalPreferencesTest, RestoringAStateUnfreezesThenRefreezesFromTheState)
{
    juce::MemoryBlock block;

    {
        PreferencesTestProcessor source;
        source.getParamById ("alpha")->setValue (5.0, paramSourceCode, nullptr);
        source.getParamById ("beta")->setValue (7.0, paramSourceCode, nullptr);
        source.frozen().setFrozen ("alpha", true);
        source.getStateInformation (block);
    }

    PreferencesTestProcessor target;
    target.frozen().setFrozen ("alpha", true);
    target.frozen().setFrozen ("beta", true);

    target.setStateInformation (block.getData(), (int) block.getSize());

    // Both values were read although both were frozen; afterwards the state's flags hold.
    EXPECT_DOUBLE_EQ (target.getParamById ("alpha")->getValue(), 5.0);
    EXPECT_DOUBLE_EQ (target.getParamById ("beta")->getValue(), 7.0);
    EXPECT_TRUE (target.frozen().isFrozen ("alpha"));
    EXPECT_FALSE (target.frozen().isFrozen ("beta"));
    EXPECT_FALSE (target.frozen().isFrozen ("gamma"));
}

// An empty configuration folder leaves the properties file without a path. Setters still work in
// memory, but nothing is saved, and no Ondrel folder is created at the filesystem root.
TEST (GlobalPreferences, WithoutAConfigFolderNothingIsWritten)
{
    struct NoFolder : UserConfigFolder
    {
        juce::File getFolder() const override   { return {}; }
    } noFolder;

    const UserConfigFolder::ScopedOverride scopedFolder (noFolder);
    PreferencesTestProcessor processor;
    EXPECT_EQ (processor.prefs().getPropertiesFile().getFile(), juce::File());

    processor.prefs().setLanguage ("fr");
    EXPECT_EQ (processor.prefs().getLanguage(), "fr");
    EXPECT_FALSE (processor.prefs().getPropertiesFile().saveIfNeeded());
    EXPECT_FALSE (juce::File ("/Ondrel").exists());
}
