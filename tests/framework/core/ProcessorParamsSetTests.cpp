#include "framework/core/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace vantel;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // A product without Param objects: its parameters are the application framework's own,
    // registered in the value-tree state.
    struct FrameworkParamsProcessor : PluginProcessor
    {
        FrameworkParamsProcessor()
        {
            auto& state = getValueTreeState();
            level = state.createAndAddParameter (std::make_unique<juce::AudioParameterFloat> (
                juce::ParameterID { "level", 1 }, "Level", juce::NormalisableRange<float> (-60.0f, 0.0f), -6.0f));
            width = state.createAndAddParameter (std::make_unique<juce::AudioParameterFloat> (
                juce::ParameterID { "width", 1 }, "Width", juce::NormalisableRange<float> (0.0f, 2.0f), 1.0f));
        }

        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        double getTailLengthSeconds() const override { return 0.0; }
        void processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        int getReleaseYear() override { return 2016; }
        void paramValueChanged (Param*, double, double, int) override {}

        juce::RangedAudioParameter* level = nullptr;
        juce::RangedAudioParameter* width = nullptr;
    };
}

TEST (ProcessorParamsSet, SavesAndRestoresFrameworkParametersInPlainValues)
{
    FrameworkParamsProcessor p;
    p.initialise();

    EXPECT_EQ (p.getNumParameters(), 2);
    EXPECT_EQ (p.getParamID (1), "width");
    EXPECT_EQ (p.getStateParameter ("level"), p.level);

    p.level->setValueNotifyingHost (p.level->convertTo0to1 (-30.0f));

    juce::MemoryBlock block;
    p.getStateInformation (block);
    auto root = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (root, nullptr);
    auto* params = root->getChildByName ("PARAMS");
    ASSERT_NE (params, nullptr);
    EXPECT_EQ (params->getDoubleAttribute ("level"), -30.0);
    EXPECT_EQ (params->getDoubleAttribute ("width"), 1.0);

    // Restoring a state unfreezes first, so even a frozen parameter takes the state's value.
    FrameworkParamsProcessor q;
    q.initialise();
    q.getFrozenSection()->setFrozen ("width", true);
    q.width->setValueNotifyingHost (0.0f);

    params->setAttribute ("width", 1.5);
    juce::MemoryBlock changed;
    juce::AudioProcessor::copyXmlToBinary (*root, changed);

    q.setStateInformation (changed.getData(), (int) changed.getSize());
    EXPECT_FLOAT_EQ (q.level->convertFrom0to1 (q.level->getValue()), -30.0f);
    EXPECT_FLOAT_EQ (q.width->convertFrom0to1 (q.width->getValue()), 1.5f);

    // A frozen parameter is skipped when the section alone is read.
    q.getFrozenSection()->setFrozen ("width", true);
    q.width->setValueNotifyingHost (0.0f);
    q.getProcessorParamsSet()->loadFromXml (*root);
    EXPECT_FLOAT_EQ (q.width->getValue(), 0.0f);
    EXPECT_FLOAT_EQ (q.level->convertFrom0to1 (q.level->getValue()), -30.0f);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
