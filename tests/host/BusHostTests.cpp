// The built VST3's main buses as a strict host sees them: nothing enabled by the host, only what
// the plug-in declares by default; and a mono-in / stereo-out track.
#include "support/HostTestSupport.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    void fillNoise (juce::AudioBuffer<float>& buffer, int channel, juce::Random& random, float amplitude)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    }

    double differenceRms (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
    {
        double sum = 0.0;

        for (int i = 0; i < a.getNumSamples(); ++i)
        {
            const double d = a.getSample (channelA, i) - b.getSample (channelB, i);
            sum += d * d;
        }

        return std::sqrt (sum / a.getNumSamples());
    }
}

TEST (BusHost, Vst3MainBusesAreStereoAndActiveByDefaultAndProcessAudio)
{
    auto plugin = createBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getPluginDescription().numInputChannels, 2);
    EXPECT_EQ (plugin->getPluginDescription().numOutputChannels, 2);

    for (bool isInput : { true, false })
    {
        ASSERT_EQ (plugin->getBusCount (isInput), 1) << (isInput ? "input" : "output");
        auto* bus = plugin->getBus (isInput, 0);
        EXPECT_TRUE (bus->isEnabled()) << (isInput ? "input" : "output");
        EXPECT_EQ (bus->getNumberOfChannels(), 2) << (isInput ? "input" : "output");
    }

    ASSERT_EQ (plugin->getTotalNumInputChannels(), 2);
    ASSERT_EQ (plugin->getTotalNumOutputChannels(), 2);

    plugin->prepareToPlay (48000.0, 512);
    juce::Random random (7);
    juce::AudioBuffer<float> input (2, 512), buffer (2, 512);
    juce::MidiBuffer midi;

    for (int block = 0; block < 20; ++block)
    {
        fillNoise (input, 0, random, 0.5f);
        fillNoise (input, 1, random, 0.5f);
        buffer.makeCopyOf (input);
        plugin->processBlock (buffer, midi);
    }

    // The defaults mix -3 dB of the input with -3 dB of it low-passed at 8 kHz: each channel is
    // changed, and stays its own.
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_GT (buffer.getRMSLevel (c, 0, 512), 0.2f) << c;
        EXPECT_GT (differenceRms (buffer, c, input, c), 0.02) << c;
        EXPECT_LT (differenceRms (buffer, c, input, c), 0.3) << c;
    }

    EXPECT_GT (differenceRms (buffer, 0, buffer, 1), 0.2);
    plugin->releaseResources();
}

TEST (BusHost, Vst3MonoInStereoOutSoundsTheSameOnBothSides)
{
    auto plugin = createBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (plugin->setBusesLayout (layout));
    ASSERT_EQ (plugin->getTotalNumInputChannels(), 1);
    ASSERT_EQ (plugin->getTotalNumOutputChannels(), 2);

    plugin->prepareToPlay (48000.0, 512);
    juce::Random random (11);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int block = 0; block < 200; ++block)
    {
        // The right channel is an output only: what it holds before the block (here something
        // else every time) must not reach the output.
        fillNoise (buffer, 0, random, 0.5f);
        fillNoise (buffer, 1, random, 3.0f);

        // An impulse now and then, where a channel that feeds back its own output shows most.
        if (block % 50 == 0)
            buffer.setSample (0, 10, 1.0f);

        plugin->processBlock (buffer, midi);

        ASSERT_GT (buffer.getRMSLevel (0, 0, 512), 0.1f) << "block " << block;

        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (1, i), buffer.getSample (0, i)) << "block " << block << ", sample " << i;
    }

    plugin->releaseResources();
}
