// The built VST3 module follows MIDI controllers as its restored state says: JUCE's VST3 host turns
// controller messages into the wrapper's MIDI-controller parameters, the wrapper turns them back
// into MIDI for the processor.
#include "host/support/HostTestSupport.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    /** The hosted VST3 state that hands the plug-in this block of its own. */
    juce::MemoryBlock stateBlockFor (const juce::String& pluginXml)
    {
        return vst3HostStateFor (pluginBlockFromText (pluginXml));
    }

    void processController (juce::AudioPluginInstance& instance, int channel, int controller, int value)
    {
        juce::AudioBuffer<float> buffer (juce::jmax (2, instance.getTotalNumOutputChannels()), 256);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, controller, value), 10);
        processOneBlock (instance, buffer, midi);
    }
}

TEST (MidiHost, Vst3FollowsTheControllerItsStateMaps)
{
    struct Case
    {
        const char* state;
        int channel;
        double expectedDrive;
    };

    const Case cases[] = {
        { "<Movra isMidiEnabled=\"1\" ccMidiChan=\"0\"><MIDIMAPPING drive=\"74\"/></Movra>", 5, 100.0 },
        { "<Movra isMidiEnabled=\"1\" ccMidiChan=\"3\"><MIDIMAPPING drive=\"74\"/></Movra>", 3, 100.0 },
        { "<Movra isMidiEnabled=\"1\" ccMidiChan=\"3\"><MIDIMAPPING drive=\"74\"/></Movra>", 4, 0.0 },
        { "<Movra isMidiEnabled=\"0\"><MIDIMAPPING drive=\"74\"/></Movra>", 1, 0.0 },
        { "<Movra isMidiEnabled=\"1\"><MIDIMAPPING drive=\"75\"/></Movra>", 1, 0.0 },
    };

    for (auto& c : cases)
    {
        auto instance = loadBuiltPlugin (PluginFormat::vst3, 48000.0, 256);
        ASSERT_NE (instance, nullptr);

        const auto block = stateBlockFor (c.state);
        instance->setStateInformation (block.getData(), (int) block.getSize());
        ASSERT_EQ (savedParamValue (*instance, "drive"), 0.0) << c.state;

        processController (*instance, c.channel, 74, 127);

        EXPECT_EQ (savedParamValue (*instance, "drive"), c.expectedDrive) << c.state << " on channel " << c.channel;

        // The restored mapping is saved again.
        auto state = pluginStateOf (*instance);
        ASSERT_NE (state, nullptr);
        ASSERT_NE (state->getChildByName ("MIDIMAPPING"), nullptr);
        EXPECT_EQ (state->getChildByName ("MIDIMAPPING")->getStringAttribute ("drive"),
                   juce::String (c.state).fromFirstOccurrenceOf ("drive=\"", false, false).upToFirstOccurrenceOf ("\"", false, false));

        instance->releaseResources();
    }
}

TEST (MidiHost, Vst3DropsMidiValuesFromAStateThatNoMessageCouldReach)
{
    struct Case
    {
        const char* channel;        // as the state holds them
        const char* controller;
        int expectedChannel;        // as the restored state holds them (-1: no mapping)
        int expectedController;
    };

    const Case cases[] = {
        { "17",         "74",   0,  74 },
        { "-5",         "74",   0,  74 },
        { "1215752191", "74",   0,  74 },
        { "abc",        "74",   0,  74 },
        { "16",         "999",  16, -1 },
        { "3",          "-5",   3,  -1 },
        { "3",          "abc",  3,  -1 },
        { "3",          "21x",  3,  -1 },
        { "16",         "127",  16, 127 },    // sound values restore unchanged
        { "0",          "0",    0,  0 },
        { "3",          "74",   3,  74 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("channel ") + c.channel + ", controller " + c.controller);
        auto instance = loadBuiltPlugin (PluginFormat::vst3, 48000.0, 256);
        ASSERT_NE (instance, nullptr);

        const auto block = stateBlockFor (juce::String ("<Movra isMidiEnabled=\"1\" ccMidiChan=\"") + c.channel
                                          + "\"><MIDIMAPPING drive=\"" + c.controller + "\"/></Movra>");
        instance->setStateInformation (block.getData(), (int) block.getSize());

        auto state = pluginStateOf (*instance);
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (state->getStringAttribute ("ccMidiChan"), juce::String (c.expectedChannel));

        auto* mapping = state->getChildByName ("MIDIMAPPING");
        ASSERT_NE (mapping, nullptr);
        EXPECT_EQ (mapping->getStringAttribute ("drive", "none"),
                   c.expectedController < 0 ? juce::String ("none") : juce::String (c.expectedController));

        // MIDI still moves what is mapped, on the restored channel (any, for 0).
        if (c.expectedController >= 0)
        {
            processController (*instance, c.expectedChannel == 0 ? 5 : c.expectedChannel, c.expectedController, 127);
            EXPECT_EQ (savedParamValue (*instance, "drive"), 100.0);
        }

        instance->releaseResources();
    }
}
