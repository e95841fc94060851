// The built VST3 module meets text nested far deeper than it ever writes, wherever XML reaches it
// from outside: a state block, a preset in each of its folders, "MIDI Programs", the default
// preset the preferences name, and the preferences file itself. JUCE's reader calls itself once
// per level, so such text must be refused before it is read: the host goes on, nothing changes,
// and text nested as deep as the program accepts is read on a thread with a host's small stack.
#include "host/support/HostTestSupport.h"
#include "support/SmallStackThread.h"

#include "framework/core/SafeXmlParser.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    constexpr int deepLevels = 30000;
    constexpr int atTheBound = vantel::SafeXmlParser::maxDepth;

    juce::File deepConfigFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra");
    }

    juce::File deepSharedFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_DATA_DIRS"))).getChildFile ("Ondrel/Movra");
    }

    juce::File deepUserPresets()       { return deepConfigFolder().getChildFile ("presets"); }
    juce::File deepSettingsFile()      { return deepConfigFolder().getChildFile ("Movra.settings"); }

    /** A preset whose PARAMS set the drive, with elements below it down to the given depth (the
        root is level 1); closed, or left open as a damaged file may leave them. */
    juce::String presetNestedTo (int depth, double drive, bool closed = true)
    {
        const auto levels = juce::jmax (0, depth - 2);

        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\">"
               "<PARAMS drive=\"" + juce::String (drive) + "\"/>"
               + juce::String::repeatedString ("<a>", levels) + "<b/>"
               + (closed ? juce::String::repeatedString ("</a>", levels) + "</Movra>\r\n" : juce::String ("\r\n"));
    }

    /** The files every folder case writes: two that are far too deep, one at the bound and a
        plain one (a host sees programs only when there are two or more). */
    void writeDeepAndBoundPresets (const juce::File& folder)
    {
        ASSERT_TRUE (folder.getChildFile ("Bank").createDirectory());
        ASSERT_TRUE (folder.getChildFile ("Plain.olpreset").replaceWithText (presetNestedTo (2, 55.0)));
        ASSERT_TRUE (folder.getChildFile ("Deep open.olpreset").replaceWithText (presetNestedTo (deepLevels, 11.0, false)));
        ASSERT_TRUE (folder.getChildFile ("Bank/Deep closed.olpreset").replaceWithText (presetNestedTo (100000, 22.0)));
        ASSERT_TRUE (folder.getChildFile ("At the bound.olpreset").replaceWithText (presetNestedTo (atTheBound, 44.0)));
    }

    /** Restores the plug-in's block on a thread with a host's small stack, as a host may. */
    bool restoreOnSmallStack (juce::AudioPluginInstance& instance, const juce::String& pluginXml)
    {
        const auto state = vst3HostStateFor (pluginBlockFromText (pluginXml));
        return runOnSmallStack ([&] { instance.setStateInformation (state.getData(), (int) state.getSize()); });
    }

    juce::String stateNamingUserPreset (const juce::String& relativePath)
    {
        return "<Movra><lastPreset root=\"USER\" path=\"" + relativePath + "\" dirty=\"0\" kind=\"PARAMS\"/></Movra>";
    }
}

TEST (DeepXmlHost, NoDeepPresetInAnyFolderStopsAnInstanceOrIsListed)
{
    struct Case { const char* name; juce::File folder; bool listedAsPrograms; };

    const Case cases[] = {
        { "user presets",            deepUserPresets(),                                   true },
        { "factory presets",         deepSharedFolder().getChildFile ("presets"),          true },
        { "designers presets",       deepSharedFolder().getChildFile ("DesignersPresets"), true },
        { "user MIDI presets",       deepConfigFolder().getChildFile ("midi"),             false },
        { "factory MIDI presets",    deepSharedFolder().getChildFile ("midi"),             false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeDeepAndBoundPresets (c.folder);
        ASSERT_FALSE (HasFatalFailure());

        // Every folder is scanned as the instance is made.
        auto instance = loadBuiltPlugin (PluginFormat::vst3);
        ASSERT_NE (instance, nullptr);

        juce::StringArray programs;

        for (int i = 0; i < instance->getNumPrograms(); ++i)
            programs.add (instance->getProgramName (i));

        EXPECT_FALSE (programs.contains ("Deep open"));
        EXPECT_FALSE (programs.contains ("Deep closed"));
        EXPECT_EQ (programs.contains ("At the bound"), c.listedAsPrograms) << programs.joinIntoString (", ");

        // Every listed program is selected, the one at the bound last. An instance ignores the
        // selections of its first second, and the host passes on only a change of program.
        const auto atBound = programs.indexOf ("At the bound");

        if (atBound >= 0)
        {
            EXPECT_TRUE (waitUntil ([&]
            {
                for (int i = 0; i < programs.size(); ++i)
                    instance->setCurrentProgram (i);

                instance->setCurrentProgram (atBound);
                return savedParamValue (*instance, "drive") == 44.0;
            }));
        }

        instance.reset();
        ASSERT_TRUE (c.folder.deleteRecursively());
    }
}

TEST (DeepXmlHost, DeepPresetsInMidiProgramsNeitherStopAnInstanceNorAnswerAProgramChange)
{
    const auto programs = deepUserPresets().getChildFile ("MIDI Programs");
    ASSERT_TRUE (programs.createDirectory());
    writeDeepAndBoundPresets (programs);
    ASSERT_FALSE (HasFatalFailure());

    // Read as an instance is made; the preset at the bound is program 0, the plain one 1.
    ASSERT_NE (loadBuiltPlugin (PluginFormat::vst3), nullptr);

    // JUCE's VST3 host passes no program changes on: the VST2 module hears them.
    auto instance = loadBuiltPlugin (PluginFormat::vst2);
    ASSERT_NE (instance, nullptr);

    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    const auto state = replaceInHostState (saved, "isMidiEnabled=\"0\" isMidiProgramChangeEnabled=\"0\"",
                                                  "isMidiEnabled=\"1\" isMidiProgramChangeEnabled=\"1\"");
    ASSERT_GT (state.getSize(), 0u);
    instance->setStateInformation (state.getData(), (int) state.getSize());

    auto programChange = [&] (int program)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
        processOneBlock (*instance, buffer, midi);
    };

    // Numbers past the list are ignored.
    for (int program : { 3, 2, 1 })
        programChange (program);

    EXPECT_TRUE (waitUntil ([&] { return savedParamValue (*instance, "drive") == 55.0; }));

    programChange (0);
    EXPECT_TRUE (waitUntil ([&] { return savedParamValue (*instance, "drive") == 44.0; }));

    instance.reset();
    programs.deleteRecursively();
}

TEST (DeepXmlHost, ADeepDefaultPresetIsNotLoadedAndOneAtTheBoundIs)
{
    struct Case { const char* name; juce::String text; double expectedDrive; };

    const Case cases[] = {
        { "left open",     presetNestedTo (deepLevels, 11.0, false), 0.0 },
        { "closed",        presetNestedTo (100000, 22.0),            0.0 },
        { "at the bound",  presetNestedTo (atTheBound, 44.0),        44.0 },
    };

    const auto preset = deepUserPresets().getChildFile ("Default.olpreset");
    ASSERT_TRUE (deepUserPresets().createDirectory());

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (preset.replaceWithText (c.text));
        ASSERT_TRUE (deepSettingsFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                                         "  <VALUE name=\"PARAMS\"><PARAMS><DEFAULT defaultPreset=\""
                                                         + preset.getFullPathName() + "\"/></PARAMS></VALUE>\n</PROPERTIES>\n"));

        auto instance = loadBuiltPlugin (PluginFormat::vst3);
        ASSERT_NE (instance, nullptr);
        EXPECT_EQ (savedParamValue (*instance, "drive"), c.expectedDrive);
    }

    deepSettingsFile().deleteFile();
    preset.deleteFile();
}

TEST (DeepXmlHost, ADeepPreferencesFileIsSetAsideAndTheInstanceStarts)
{
    struct Case { const char* name; juce::String value; bool setAside; };

    auto nested = [] (int depth, bool closed)
    {
        // The value's own element is level 3 (PROPERTIES, VALUE).
        const auto levels = juce::jmax (0, depth - 4);

        return "<PARAMS>" + juce::String::repeatedString ("<a>", levels) + "<RECENT recentFiles=\"\"/>"
               + (closed ? juce::String::repeatedString ("</a>", levels) + "</PARAMS>" : juce::String());
    };

    const Case cases[] = {
        { "a value nested deep",           nested (deepLevels, true),  true },
        { "a value left open deep down",   nested (deepLevels, false), true },
        { "a value nested to the bound",   nested (atTheBound, true),  false },
    };

    const auto unreadable = deepSettingsFile().getSiblingFile ("Movra.settings.unreadable");

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"language\" val=\"fr\"/>\n"
                          "  <VALUE name=\"PARAMS\">" + c.value + "</VALUE>\n</PROPERTIES>\n";
        ASSERT_TRUE (deepConfigFolder().createDirectory());
        ASSERT_TRUE (deepSettingsFile().replaceWithText (text));
        const auto written = deepSettingsFile().loadFileAsString();

        {
            auto instance = loadBuiltPlugin (PluginFormat::vst3);
            ASSERT_NE (instance, nullptr);
            EXPECT_EQ (savedParamValue (*instance, "drive"), 0.0);
        }

        // Set aside whole, as any file that does not load; or read and left where it was.
        EXPECT_EQ (unreadable.existsAsFile(), c.setAside);
        EXPECT_TRUE ((c.setAside ? unreadable : deepSettingsFile()).loadFileAsString() == written);

        unreadable.deleteFile();
        deepSettingsFile().deleteFile();
    }
}

TEST (DeepXmlHostConcurrency, StatesAndThePresetsTheyNameAreReadOnASmallStackOnlyUpToTheBound)
{
    ASSERT_TRUE (deepUserPresets().createDirectory());
    ASSERT_TRUE (deepUserPresets().getChildFile ("Deep.olpreset").replaceWithText (presetNestedTo (100000, 22.0)));
    ASSERT_TRUE (deepUserPresets().getChildFile ("Bound.olpreset").replaceWithText (presetNestedTo (atTheBound, 44.0)));

    auto stateNestedTo = [] (int depth, bool closed)
    {
        // The root, its PARAMS, and elements below the root down to the depth.
        const auto levels = juce::jmax (0, depth - 2);

        return "<Movra><PARAMS drive=\"33\"/>" + juce::String::repeatedString ("<a>", levels) + "<b/>"
               + (closed ? juce::String::repeatedString ("</a>", levels) + "</Movra>" : juce::String());
    };

    struct Case { const char* name; juce::String state; double expectedDrive; };

    const Case cases[] = {
        { "a state nested deep",                  stateNestedTo (deepLevels, true),      -1.0 },
        { "a state left open deep down",          stateNestedTo (deepLevels, false),     -1.0 },
        { "a state naming a deep preset",         stateNamingUserPreset ("Deep.olpreset"), -1.0 },
        { "a state nested to the bound",          stateNestedTo (atTheBound, true),      33.0 },
        { "a state naming a preset at the bound", stateNamingUserPreset ("Bound.olpreset"), 44.0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto instance = loadBuiltPlugin (PluginFormat::vst3);
        ASSERT_NE (instance, nullptr);
        const auto before = savedParamValue (*instance, "drive");

        ASSERT_TRUE (restoreOnSmallStack (*instance, c.state));
        EXPECT_EQ (savedParamValue (*instance, "drive"), c.expectedDrive < 0 ? before : c.expectedDrive);
    }

    deepUserPresets().deleteRecursively();
}
