// The built VST3 module meets a named pipe where presets are expected: in the "MIDI Programs"
// folder when an instance is created, and as the preset an older state names when the host
// restores it. The host must never wait on the pipe. A watchdog keeps a blocked test from
// hanging: it opens the pipe's other end after the deadline, and the test fails.
#include "host/support/HostTestSupport.h"
#include "support/PipeWatchdog.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    juce::File safetyUserPresetsFolder()
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra/presets");
    }

    /** The hosted VST3 state that hands the plug-in this block of its own. */
    juce::MemoryBlock safetyHostedStateFor (const juce::XmlElement& pluginState)
    {
        juce::MemoryBlock pluginBlock;
        juce::AudioProcessor::copyXmlToBinary (pluginState, pluginBlock);

        juce::XmlElement hosted ("VST3PluginState");
        hosted.createNewChildElement ("IComponent")->addTextElement (pluginBlock.toBase64Encoding());

        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (hosted, block);
        return block;
    }

    double driveOf (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock hostState;
        instance.getStateInformation (hostState);
        const auto state = parseHostState (hostState);

        if (state == nullptr || state->getChildByName ("PARAMS") == nullptr)
            return -1.0;

        return state->getChildByName ("PARAMS")->getDoubleAttribute ("drive", -1.0);
    }
}

TEST (FileSafetyHostConcurrency, Vst3InstanceCreationIsNotHeldUpByAPipeInMidiPrograms)
{
    const auto programs = safetyUserPresetsFolder().getChildFile ("MIDI Programs");
    PipeWatchdog pipe (programs.getChildFile ("pipe.olpreset"), 60000);
    ASSERT_TRUE (pipe.wasCreated());

    auto instance = loadBuiltPlugin (PluginFormat::vst3);
    pipe.finish();

    EXPECT_FALSE (pipe.hung());
    EXPECT_NE (instance, nullptr);
}

TEST (FileSafetyHostConcurrency, Vst3RestoresAnOldStateNamingAPipeWithoutWaitingForIt)
{
    auto instance = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (instance, nullptr);

    const auto pipeFile = safetyUserPresetsFolder().getChildFile ("Bank/pipe.olpreset");
    PipeWatchdog pipe (pipeFile, 60000);
    ASSERT_TRUE (pipe.wasCreated());

    juce::XmlElement state ("Movra");
    state.createNewChildElement ("PARAMS")->setAttribute ("drive", 12.0);
    state.createNewChildElement ("PARAMSLastLoadedPreset")->setAttribute ("preset", pipeFile.getFullPathName());
    const auto block = safetyHostedStateFor (state);

    instance->setStateInformation (block.getData(), (int) block.getSize());
    pipe.finish();

    EXPECT_FALSE (pipe.hung());
    EXPECT_DOUBLE_EQ (driveOf (*instance), 12.0);
}
