// Every stage of the chain runs on the same channels: the block's, at most two. A channel that
// is an output only starts from the first input channel, so each channel's output is what a
// mono instance makes of that channel's source.
#include "MovraProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    constexpr int numBlocks = 40;

    // Every stage on, modulated by a deterministic LFO shape.
    void setPatch (MovraProcessor& p)
    {
        for (const auto& s : std::initializer_list<std::pair<const char*, double>> {
                 { "drive", 60.0 }, { "driveModDepth", 50.0 }, { "crush", 40.0 }, { "downsamp", 20.0 },
                 { "downsampModDepth", 30.0 }, { "lowpassFreq", 700.0 }, { "lowpassRes", 0.6 },
                 { "filterFreqModDepth", 40.0 }, { "lfoFreeRate", 3.0 }, { "dry", -6.0 }, { "wet", 0.0 } })
            set (p, s.first, s.second);
    }

    juce::AudioProcessor::BusesLayout layoutOf (int ins, int outs)
    {
        auto set = [] (int n) { return n == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo(); };
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set (ins));
        layout.outputBuses.add (set (outs));
        return layout;
    }

    /** The output of a mono instance fed with one signal, block by block. */
    std::vector<float> monoOutput (const std::vector<float>& source)
    {
        auto processor = createProcessor();
        prepare (*processor, sampleRate, blockSize, 1);
        setPatch (*processor);

        std::vector<float> output (source);

        for (int b = 0; b < numBlocks; ++b)
        {
            float* channel = output.data() + b * blockSize;
            juce::AudioBuffer<float> block (&channel, 1, blockSize);
            process (*processor, block);
        }

        return output;
    }

    std::vector<float> channelOf (const juce::AudioBuffer<float>& buffer, int c)
    {
        return { buffer.getReadPointer (c), buffer.getReadPointer (c) + buffer.getNumSamples() };
    }
}

TEST (MovraChannels, EachChannelOfTheBlockRunsThroughEveryStage)
{
    struct Case { int ins, outs, bufferChannels; bool setLayout; };

    const Case cases[] = {
        { 2, 2, 2, false },   // as the factory makes it: both buses stereo by default
        { 2, 2, 2, true },
        { 1, 2, 2, true },    // the right channel is an output only
        { 2, 1, 2, true },
        { 1, 1, 1, true },
        { 1, 1, 2, true },    // a block with more channels than the layout
        { 2, 2, 1, true },    // and one with fewer
    };

    const auto input = makeNoise (2, blockSize * numBlocks, 0.7f);
    const std::vector<float> monoOfChannel[] = { monoOutput (channelOf (input, 0)), monoOutput (channelOf (input, 1)) };

    for (const auto& c : cases)
    {
        auto processor = createProcessor();

        if (c.setLayout)
        {
            ASSERT_TRUE (processor->setBusesLayout (layoutOf (c.ins, c.outs)));
        }

        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        setPatch (*processor);

        // What the host leaves in the channels that are outputs only.
        juce::AudioBuffer<float> output (c.bufferChannels, input.getNumSamples());

        for (int ch = 0; ch < c.bufferChannels; ++ch)
        {
            if (ch < c.ins)
                output.copyFrom (ch, 0, input, ch, 0, input.getNumSamples());
            else
                juce::FloatVectorOperations::fill (output.getWritePointer (ch), 123.0f, input.getNumSamples());
        }

        for (int b = 0; b < numBlocks; ++b)
        {
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), c.bufferChannels, b * blockSize, blockSize);
            process (*processor, block);
        }

        for (int ch = 0; ch < c.bufferChannels; ++ch)
        {
            const auto source = ch < c.ins ? ch : 0;
            const auto& expected = monoOfChannel[source];

            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (ch, i), expected[(size_t) i])
                    << c.ins << " in, " << c.outs << " out, " << c.bufferChannels << " channels in the block: channel "
                    << ch << ", sample " << i;
        }
    }
}

TEST (MovraChannels, WithoutAnInputTheOutputIsSilent)
{
    // Never prepared: no input channel is known, so nothing of the block is taken as input.
    auto processor = createProcessor();
    setPatch (*processor);
    auto buffer = makeNoise (2, blockSize, 0.7f);
    process (*processor, buffer);

    EXPECT_EQ (buffer.getMagnitude (0, blockSize), 0.0f);
}
