// The per-user preferences file, as another module, another version or a damaged disk left it.
// Half the inputs are a whole file; the other half set one key of an otherwise valid file, so
// the fuzzer reaches the values' own parsing quickly.
//
// Each input is opened by a preferences object of one processor built once, read, changed as an
// instance's start-up and its editor change it, saved, and read back by the next object, in a few
// milliseconds. One input in 400 (the first included, so that a kept input repeats exactly) is
// also opened by a whole new instance, as a host creates one, which takes many times as long.
#include "FuzzSupport.h"

#include "framework/core/GlobalPreferences.h"
#include "framework/core/LocalisedStringsManager.h"
#include "framework/core/SafeXmlParser.h"

namespace
{
    constexpr int inputsPerWholeInstance = 400;

    const char* const keys[] = { "language", "frozen", "PARAMS", "MIDIMAPPING", "checkVersionOnStartup",
                                 "lastVersionCheck", "lastChangeLogTime", "allowHiResUI", "defaultWidth",
                                 "defaultHeight" };

    const char* const presetKinds[] = { "PARAMS", "MIDIMAPPING" };

    juce::File preferencesFile()
    {
        return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
                   .getChildFile ("Ondrel/Movra/Movra.settings");
    }

    juce::File setAsideFile()
    {
        return preferencesFile().getSiblingFile ("Movra.settings.unreadable");
    }

    juce::String fileWithOneValue (const juce::String& key, const juce::String& value)
    {
        juce::XmlElement root ("PROPERTIES");
        auto* e = root.createNewChildElement ("VALUE");
        e->setAttribute ("name", key);
        e->setAttribute ("val", value);
        return root.toString();
    }

    juce::MemoryBlock writeInput (const uint8_t* data, size_t size)
    {
        auto file = preferencesFile();

        // Only this input's file and the copy it may leave: a folder full of set-aside copies
        // would make every later one look further for a free name.
        file.getParentDirectory().createDirectory();

        for (auto& earlier : file.getParentDirectory().findChildFiles (juce::File::findFiles, false, "Movra.settings*"))
            earlier.deleteFile();

        if (size > 1 && (data[0] & 1) != 0)
        {
            const auto key = keys[(data[0] >> 1) % (sizeof (keys) / sizeof (keys[0]))];
            file.replaceWithText (fileWithOneValue (key, movra_fuzz::textFrom (data + 1, size - 1)));
        }
        else
        {
            file.replaceWithData (data, size);
        }

        juce::MemoryBlock written;
        file.loadFileAsData (written);
        return written;
    }

    juce::MemoryBlock contentsOf (const juce::File& file)
    {
        juce::MemoryBlock block;

        if (file.existsAsFile())
            file.loadFileAsData (block);

        return block;
    }

    void readEverything (vantel::GlobalPreferences& prefs)
    {
        for (auto* key : keys)
        {
            prefs.getValue (key);

            if (auto xml = prefs.getXmlValue (key))
                movra_fuzz::checkWrittenAndReadBack (*xml);
        }

        prefs.getLanguage();
        prefs.getDefaultFrozenStates();
        prefs.shouldCheckVersionOnStartup();
        prefs.getLastVersionCheck();
        prefs.getLastChangeLogTime();
        prefs.isHiResUIAllowed();
        prefs.getDefaultWidth();
        prefs.getDefaultHeight();
    }

    // What an instance's start-up and its editor write back into the values they read: each
    // rewrites a value of XML, foreign children and all, through JUCE's one-line writer.
    void changeAsAnInstanceDoes (vantel::GlobalPreferences& prefs)
    {
        for (auto* kind : presetKinds)
        {
            const auto recent = prefs.getRecentFiles (kind);

            if (recent.isNotEmpty())
                prefs.setRecentFiles (kind, recent);

            prefs.setDefaultPreset (kind, prefs.getDefaultPreset (kind));
        }

        prefs.setDefaultFrozenStates();
        prefs.setLanguage ("fr");
        prefs.setDefaultSize (800, 338);
    }

    void checkNothingWasLost (const juce::MemoryBlock& written)
    {
        if (contentsOf (preferencesFile()) != written && contentsOf (setAsideFile()) != written)
            movra_fuzz::fail ("the file was neither kept nor set aside whole");
    }

    void openReadAndChange (vantel::PluginProcessor& owner, const juce::MemoryBlock& written)
    {
        vantel::GlobalPreferences prefs (owner);
        checkNothingWasLost (written);

        if (auto document = vantel::SafeXmlParser::parse (preferencesFile()))
            movra_fuzz::checkWrittenAndReadBack (*document);

        readEverything (prefs);
        changeAsAnInstanceDoes (prefs);

        if (! prefs.saveIfNeeded())
            movra_fuzz::fail ("the preferences could not be saved after a bad file");
    }

    void checkTheNextOneReadsBack (vantel::PluginProcessor& owner)
    {
        vantel::GlobalPreferences next (owner);

        if (next.getLanguage() != "fr" || next.getDefaultWidth() != 800)
            movra_fuzz::fail ("a valid preferences file no longer reads back after a bad one");
    }

    void openInAWholeInstance (const juce::MemoryBlock& written)
    {
        auto processor = movra_fuzz::createProcessor();
        checkNothingWasLost (written);
        movra_fuzz::checkParamsInRange (*processor);

        auto* prefs = processor->getPreferences();

        if (prefs == nullptr)
            movra_fuzz::fail ("no preferences");

        readEverything (*prefs);
        vantel::LocalisedStringsManager strings (prefs);
        strings.initialiseLanguage();
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    movra_fuzz::initialiseOnce();

    // The processor the preferences objects belong to (they ask it for the file's options and
    // its parameters), built before any input's file is in place.
    static auto owner = movra_fuzz::createProcessor();
    static int inputs = 0;

    if (inputs++ % inputsPerWholeInstance == 0)
        openInAWholeInstance (writeInput (data, size));

    const auto written = writeInput (data, size);
    openReadAndChange (*owner, written);
    checkTheNextOneReadsBack (*owner);
    return 0;
}
