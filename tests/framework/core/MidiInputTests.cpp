#include "MidiTestProcessor.h"

#include <gtest/gtest.h>
#include <thread>

using namespace vantel;
using namespace vantel_test;

namespace
{
    struct MidiInputTest : ::testing::Test
    {
        MidiInputTest()
        {
            processor.initialise();
            processor.setMidiEnabled (true);
        }

        MidiTestProcessor processor;
        ParamsMidiMapper& mapper = *processor.getMidiMapper();
    };

    juce::MemoryBlock stateBlock (const juce::String& xmlText)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
        return block;
    }
}

TEST_F (MidiInputTest, ControllersActOnlyOnTheSelectedChannel)
{
    struct Case { int selected, messageChannel; bool acts; };

    const Case cases[] = {
        { 3, 3, true }, { 3, 4, false }, { 3, 1, false },
        { 0, 1, true }, { 0, 4, true }, { 0, 16, true }, { 16, 16, true },
    };

    mapper.mapParam (20, "drive");

    for (auto& c : cases)
    {
        processor.getParamById ("drive")->setValue (0.0, paramSourceCode, nullptr);
        processor.setMidiChannel (c.selected);
        processor.process ({ cc (c.messageChannel, 20, 127) });
        EXPECT_EQ (processor.valueOf ("drive"), c.acts ? 127.0 : 0.0)
            << "selected " << c.selected << ", message on " << c.messageChannel;
    }
}

TEST_F (MidiInputTest, NothingHappensWhileMidiIsDisabled)
{
    mapper.mapParam (20, "drive");
    processor.beginMidiLearn ("tone");
    processor.setMidiEnabled (false);

    processor.process ({ cc (1, 20, 127), cc (1, 21, 127) });
    ASSERT_TRUE (waitForHandOver (processor));

    EXPECT_EQ (processor.valueOf ("drive"), 0.0);
    EXPECT_EQ (processor.valueOf ("tone"), 0.0);
    EXPECT_EQ (mapper.getCCForParam ("tone"), -1);
}

TEST_F (MidiInputTest, OtherMessagesAreIgnored)
{
    mapper.mapParam (20, "drive");
    processor.process ({ juce::MidiMessage::noteOn (1, 20, (juce::uint8) 127),
                         juce::MidiMessage::pitchWheel (1, 16383),
                         juce::MidiMessage::aftertouchChange (1, 20, 127) });
    EXPECT_EQ (processor.valueOf ("drive"), 0.0);
}

TEST_F (MidiInputTest, LearnedControllerSetsTheTargetAtOnceAndBecomesItsMapping)
{
    mapper.mapParam (30, "mix");
    processor.beginMidiLearn ("tone");
    processor.changes.clear();

    processor.process ({ cc (1, 30, 100) });

    // The value moved on the audio thread; the mapping waits for the message thread.
    EXPECT_EQ (processor.valueOf ("tone"), 100.0);
    EXPECT_EQ (processor.valueOf ("mix"), 100.0);
    EXPECT_EQ (mapper.getCCForParam ("tone"), -1);
    ASSERT_FALSE (processor.changes.empty());
    EXPECT_EQ (processor.changes[0].paramID, "tone");
    EXPECT_EQ (processor.changes[0].source, paramSourceMidi);

    ASSERT_TRUE (waitForHandOver (processor));

    EXPECT_EQ (mapper.getCCForParam ("tone"), 30);
    EXPECT_EQ (mapper.getParamsForCC (30), juce::StringArray ("mix", "tone"));

    processor.endMidiLearn();
    processor.process ({ cc (1, 30, 10) });
    EXPECT_EQ (processor.valueOf ("tone"), 10.0);
    EXPECT_EQ (processor.valueOf ("mix"), 10.0);
}

TEST_F (MidiInputTest, NewerLearnReplacesAPendingOne)
{
    processor.beginMidiLearn ("drive");
    processor.process ({ cc (1, 40, 1), cc (1, 41, 2) });
    processor.process ({ cc (1, 42, 3) });
    ASSERT_TRUE (waitForHandOver (processor));

    EXPECT_EQ (mapper.getCCForParam ("drive"), 42);
    EXPECT_TRUE (mapper.getParamsForCC (40).isEmpty());
    EXPECT_TRUE (mapper.getParamsForCC (41).isEmpty());
    EXPECT_EQ (processor.valueOf ("drive"), 3.0);
}

TEST_F (MidiInputTest, LearnOnlyFromTheSelectedChannel)
{
    processor.setMidiChannel (2);
    processor.beginMidiLearn ("drive");
    processor.process ({ cc (5, 40, 90) });
    ASSERT_TRUE (waitForHandOver (processor));

    EXPECT_EQ (mapper.getCCForParam ("drive"), -1);
    EXPECT_EQ (processor.valueOf ("drive"), 0.0);
}

TEST_F (MidiInputTest, StateCarriesSwitchesChannelAndMapping)
{
    processor.setMidiProgramChangeEnabled (true);
    processor.setMidiChannel (7);
    mapper.mapParam (74, "driveModDepth");
    mapper.mapParam (1, "drive");

    juce::MemoryBlock block;
    processor.getStateInformation (block);
    auto root = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (root, nullptr);

    EXPECT_EQ (root->getStringAttribute ("isMidiEnabled"), "1");
    EXPECT_EQ (root->getStringAttribute ("isMidiProgramChangeEnabled"), "1");
    EXPECT_EQ (root->getStringAttribute ("ccMidiChan"), "7");

    // The mapping follows the parameter values.
    juce::StringArray tags;

    for (auto* child : root->getChildIterator())
        tags.add (child->getTagName());

    EXPECT_GE (tags.indexOf ("PARAMS"), 0);
    EXPECT_GT (tags.indexOf ("MIDIMAPPING"), tags.indexOf ("PARAMS"));

    MidiTestProcessor restored;
    restored.initialise();
    restored.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_TRUE (restored.isMidiEnabled());
    EXPECT_TRUE (restored.isMidiProgramChangeEnabled());
    EXPECT_EQ (restored.getMidiChannel(), 7);
    EXPECT_EQ (restored.getMidiMapper()->getCCForParam ("driveModDepth"), 74);
    EXPECT_EQ (restored.getMidiMapper()->getCCForParam ("drive"), 1);

    restored.process ({ cc (7, 74, 64) });
    EXPECT_EQ (restored.valueOf ("driveModDepth"), 64.0);
}

TEST_F (MidiInputTest, StateWithMidiOnAndAMappingMakesTheProcessorFollowTheController)
{
    processor.setMidiEnabled (false);
    mapper.mapParam (5, "mix");

    const auto block = stateBlock ("<movra isMidiEnabled=\"1\"><MIDIMAPPING drive=\"20\"/></movra>");
    processor.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_TRUE (processor.isMidiEnabled());
    EXPECT_EQ (mapper.getCCForParam ("mix"), -1);

    processor.process ({ cc (9, 20, 33) });
    EXPECT_EQ (processor.valueOf ("drive"), 33.0);
}

TEST_F (MidiInputTest, BadStateLeavesTheMappingAlone)
{
    mapper.mapParam (5, "mix");

    const auto foreign = stateBlock ("<Other isMidiEnabled=\"0\"><MIDIMAPPING drive=\"20\"/></Other>");
    processor.setStateInformation (foreign.getData(), (int) foreign.getSize());
    const char garbage[] = "VC2!\x10\x00\x00\x00<MIDIMAPPING";
    processor.setStateInformation (garbage, (int) sizeof (garbage));

    EXPECT_TRUE (processor.isMidiEnabled());
    EXPECT_EQ (mapper.getCCForParam ("mix"), 5);
    EXPECT_EQ (mapper.getCCForParam ("drive"), -1);
}

//==============================================================================
// Controllers arrive on an audio thread while the message thread remaps and reloads.
TEST (MidiMappingConcurrency, ControllersWhileTheMessageThreadRemaps)
{
    MidiTestProcessor processor;
    processor.initialise();
    processor.recordChanges = false;
    processor.setMidiEnabled (true);
    auto& mapper = *processor.getMidiMapper();

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> buffer (2, 32);

        for (int value = 0; running.load(); value = (value + 1) % 128)
        {
            midi.clear();
            midi.addEvent (cc (1, 1, value), 0);
            midi.addEvent (cc (1, 2, 127 - value), 1);
            midi.addEvent (cc (1, 3, value), 2);
            processor.processBlock (buffer, midi);
            blocks.fetch_add (1);
        }
    });

    const char* ids[] = { "drive", "tone", "driveModDepth", "mix" };

    for (int i = 0; i < 2000; ++i)
    {
        mapper.mapParam (1 + i % 3, ids[i % 4]);

        if (i % 7 == 0)
            mapper.unmapParam (ids[(i + 1) % 4]);

        if (i % 50 == 0)
        {
            juce::XmlElement section ("MIDIMAPPING");
            section.setAttribute (ids[i % 4], 2);
            mapper.readState (section);
        }

        if (i % 100 == 0)
        {
            processor.beginMidiLearn (ids[(i + 2) % 4]);
            movra_test::waitForPostedMessages();
            processor.endMidiLearn();
        }
    }

    while (blocks.load() < 100)
        std::this_thread::yield();

    running = false;
    audio.join();

    // The last remap is what moves the parameters now.
    mapper.mapParam (3, "mix");
    processor.process ({ cc (1, 3, 77) });
    EXPECT_EQ (processor.valueOf ("mix"), 77.0);
}

//==============================================================================
namespace
{
    struct SwitchRecorder : PluginProcessor::Listener
    {
        void midiEnabledChanged (PluginProcessor*, bool on) override            { events.add ("midi " + juce::String ((int) on)); }
        void midiProgramChangeEnabledChanged (PluginProcessor*, bool on) override { events.add ("programs " + juce::String ((int) on)); }
        void midiChannelChanged (PluginProcessor*, int channel) override        { events.add ("channel " + juce::String (channel)); }
        void midiLearnStateChanged (PluginProcessor*, bool learning) override   { events.add ("learn " + juce::String ((int) learning)); }

        juce::StringArray events;
    };
}

TEST (MidiSwitches, ListenersHearOnlyRealChangesAndTheOuterLearnBracket)
{
    MidiTestProcessor processor;
    processor.initialise();
    SwitchRecorder recorder;

    processor.addListener (&recorder);
    processor.setMidiEnabled (false);
    processor.setMidiProgramChangeEnabled (true);
    processor.setMidiProgramChangeEnabled (true);
    processor.setMidiChannel (3);
    processor.setMidiChannel (3);

    processor.beginMidiLearn ("drive");     // switches MIDI on, starts learning
    processor.beginMidiLearn ("drive");     // already the target: nothing
    processor.beginMidiLearn ("tone");      // a nested learn
    EXPECT_EQ (processor.getMidiLearnTarget(), processor.getParamById ("tone"));
    processor.endMidiLearn();               // still learning
    EXPECT_NE (processor.getMidiLearnTarget(), nullptr);
    processor.endMidiLearn();               // done
    EXPECT_EQ (processor.getMidiLearnTarget(), nullptr);

    processor.removeListener (&recorder);
    processor.setMidiEnabled (false);

    EXPECT_EQ (recorder.events, juce::StringArray ({ "midi 0", "programs 1", "channel 3", "midi 1", "learn 1", "learn 0" }));
}
