// The built modules meet XML from outside that brings a great many names: a state whose MIDI-mapping
// element carries millions of attributes, each of another name, restored through each module's own
// call (the VST3 component's setState, the VST2 effSetChunk), and preferences files of 8 MB full of
// names. JUCE keeps every element's and attribute's name it reads in a pool of shared strings,
// where each new name once moved all those after it: such text held the host's thread for minutes.
// Each read must take at most a second of the calling thread's processor time, leave the instance
// working, and keep the file it could not use.
#include "host/support/HostTestSupport.h"
#include "host/support/Vst3BlockStream.h"
#include "support/SmallStackThread.h"
#include "support/ThreadTime.h"

#include "framework/core/SafeXmlParser.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <gtest/gtest.h>

#include <functional>

using namespace movra_test;

namespace
{
    /** A second of work, as asked of any one read of outside text; a ThreadSanitizer build runs
        everything many times slower. */
   #if defined (__SANITIZE_THREAD__)
    constexpr double secondOfWork = 60.0;
   #else
    constexpr double secondOfWork = 1.0;
   #endif

    /** Hands the plug-in's block to the module's own restore call on a thread with a host's small
        stack: the seconds of processor time the call took, or a negative number when it did not
        end (or the module's object was not found). */
    double secondsToRestore (juce::AudioPluginInstance& instance, PluginFormat format, const juce::MemoryBlock& block)
    {
        double seconds = -1.0;

        const auto ended = runOnSmallStack ([&]
        {
            const auto start = threadSeconds();

            if (format == PluginFormat::vst3)
            {
                auto* component = vst3ComponentOf (instance);

                if (component == nullptr)
                    return;

                Vst3BlockStream stream (block);
                component->setState (&stream);
            }
            else
            {
                auto* effect = static_cast<AEffect*> (instance.getPlatformSpecificData());

                if (effect == nullptr)
                    return;

                effect->dispatcher (effect, effSetChunk, 0, (t_fstPtrInt) block.getSize(),
                                    const_cast<void*> (block.getData()), 0.0f);
            }

            seconds = threadSeconds() - start;
        }, smallHostStackBytes, 900000);

        return ended ? seconds : -1.0;
    }

    /** A valid state: the drive, the drive mapped to controller 74, and on the MIDI-mapping
        element as many more attributes, each of its own name (some 14 bytes each). */
    juce::MemoryBlock stateWithMappingNames (double drive, int numNames, const std::function<juce::String (int)>& nameOf)
    {
        juce::MemoryOutputStream text;
        text << "<Movra><PARAMS drive=\"" << drive << "\"/><MIDIMAPPING drive=\"74\"";

        for (int i = 0; i < numNames; ++i)
            text << ' ' << nameOf (i) << "=\"0\"";

        text << "/></Movra>";
        return pluginBlockFromText (text.toString());
    }

    juce::String mappedController (juce::AudioPluginInstance& instance, const char* paramID)
    {
        const auto state = pluginStateOf (instance);
        const auto* mapping = state != nullptr ? state->getChildByName ("MIDIMAPPING") : nullptr;
        return mapping != nullptr ? mapping->getStringAttribute (paramID) : juce::String();
    }
}

TEST (ManyNamesHostConcurrency, AStateWithMillionsOfNamesTakesASecondAtMostInEitherModule)
{
    // As many as the largest state known to be carried back and forth (a hundred thousand
    // instance preference pairs), half the bound.
    constexpr int manyNames = 100000;
    static_assert (manyNames < vantel::SafeXmlParser::maxNames, "the state is read");

    struct Case { const char* name; juce::MemoryBlock state; bool restored; };

    const Case cases[] = {
        // 25 MB, refused whole: the state before it stays.
        { "two million names, m0 to m1999999",
          stateWithMappingNames (44.0, 2000000, [] (int i) { return "m" + juce::String (i); }),   false },
        // Read: each name sorts before those already read, the most a sorted pool moves.
        { "a hundred thousand names, each sorting before the last",
          stateWithMappingNames (44.0, manyNames, [] (int i) { return "n" + juce::String (manyNames - i).paddedLeft ('0', 6); }),
          true },
    };

    const auto valid33 = pluginBlockFromText ("<Movra><PARAMS drive=\"33\"/></Movra>");
    const auto valid55 = pluginBlockFromText ("<Movra><PARAMS drive=\"55\" crush=\"12\"/><MIDIMAPPING/></Movra>");

    for (auto format : { PluginFormat::vst3, PluginFormat::vst2 })
    {
        for (auto& c : cases)
        {
            SCOPED_TRACE (std::string (formatName (format)) + ", " + c.name);

            // Restored once, in a fresh instance after a valid state.
            auto instance = loadBuiltPlugin (format);
            ASSERT_NE (instance, nullptr);
            ASSERT_GE (secondsToRestore (*instance, format, valid33), 0.0);
            ASSERT_EQ (savedParamValue (*instance, "drive"), 33.0);

            const auto seconds = secondsToRestore (*instance, format, c.state);
            ASSERT_GE (seconds, 0.0) << "the restore did not end";
            EXPECT_LT (seconds, secondOfWork) << "a block of " << c.state.getSize() << " bytes";
            RecordProperty (std::string (formatName (format)) + ", " + c.name, juce::String (seconds, 3).toStdString());

            EXPECT_EQ (savedParamValue (*instance, "drive"), c.restored ? 44.0 : 33.0);
            EXPECT_EQ (mappedController (*instance, "drive"), c.restored ? "74" : "");

            // A valid state restores exactly afterwards.
            ASSERT_GE (secondsToRestore (*instance, format, valid55), 0.0);
            EXPECT_EQ (savedParamValue (*instance, "drive"), 55.0);
            EXPECT_EQ (savedParamValue (*instance, "crush"), 12.0);
            EXPECT_EQ (mappedController (*instance, "drive"), "");
        }
    }
}

//==============================================================================
namespace
{
    juce::File manyNamesSettingsFile()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra/Movra.settings");
    }

    /** A preferences file that repeats a piece of text, numbered from 0, to just under 8 MB (the
        most a preferences file is read up to), between a start and an end. */
    juce::String settingsFilling (const char* start, const std::function<juce::String (int)>& piece, const char* end)
    {
        constexpr size_t limit = (8 << 20) - 1024;
        juce::MemoryOutputStream text;
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"language\" val=\"fr\"/>\n" << start;

        for (int i = 0; text.getDataSize() < limit; ++i)
            text << piece (i);

        text << end << "\n</PROPERTIES>\n";
        return text.toString();
    }
}

TEST (ManyNamesHost, AnEightMegabytePreferencesFileOfNamesIsReadInASecondAtMostAndKept)
{
    struct Case { const char* name; juce::String text; };

    const Case cases[] = {
        { "a value's element with an attribute of each name",
          settingsFilling ("  <VALUE name=\"frozen\"><FROZEN><STATES", [] (int i) { return " m" + juce::String (i) + "=\"1\""; },
                           "/></FROZEN></VALUE>") },
        { "a value element itself with an attribute of each name",
          settingsFilling ("  <VALUE name=\"x\" val=\"1\"", [] (int i) { return " m" + juce::String (i) + "=\"\""; }, "/>") },
        { "a value of each name",
          settingsFilling ("", [] (int i) { return "<VALUE name=\"m" + juce::String (i) + "\" val=\"\"/>"; }, "") },
        { "a value's elements each of its own name",
          settingsFilling ("  <VALUE name=\"x\"><a>", [] (int i) { return "<m" + juce::String (i) + "/>"; }, "</a></VALUE>") },
    };

    const auto settings = manyNamesSettingsFile();
    const auto setAside = settings.getSiblingFile ("Movra.settings.unreadable");
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());

    for (auto format : { PluginFormat::vst3, PluginFormat::vst2 })
    {
        // The module loaded and started once, without the file: what is timed is an instance's
        // own start.
        ASSERT_NE (createBuiltPlugin (format), nullptr);

        for (auto& c : cases)
        {
            SCOPED_TRACE (std::string (formatName (format)) + ", " + c.name);
            ASSERT_TRUE (settings.replaceWithText (c.text));
            const auto written = settings.loadFileAsString();

            // The start of an instance, as a host makes one, reads the file.
            const auto start = threadSeconds();
            auto instance = createBuiltPlugin (format);
            const auto seconds = threadSeconds() - start;
            ASSERT_NE (instance, nullptr);
            EXPECT_LT (seconds, secondOfWork) << "a file of " << c.text.getNumBytesAsUTF8() << " bytes";
            RecordProperty (std::string (formatName (format)) + ", " + c.name, juce::String (seconds, 3).toStdString());
            instance.reset();

            // Nothing of it is lost: the file is set aside whole, as any file that is not read.
            EXPECT_TRUE (setAside.existsAsFile());
            EXPECT_TRUE (setAside.loadFileAsString() == written);

            settings.deleteFile();
            setAside.deleteFile();
        }
    }
}
