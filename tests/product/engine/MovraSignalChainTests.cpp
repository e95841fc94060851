// The signal chain checked one stage at a time against the stage's own formula: the dry path is
// muted and the wet level set to unity, and the filter is bypassed where a stage must be seen alone.
#include "MovraProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    constexpr int chainBlockSize = 512;

    struct StageFixture : ::testing::Test
    {
        void SetUp() override
        {
            processor = createProcessor();
            prepare (*processor, 48000.0, chainBlockSize);
            listenToWetOnly (*processor);
        }

        /** Settles the chain, then runs a block of input and returns the output. */
        juce::AudioBuffer<float> settleAndRun (juce::AudioBuffer<float> input)
        {
            settle (*processor, input.getNumChannels());
            process (*processor, input);
            return input;
        }

        std::unique_ptr<MovraProcessor> processor;
    };

    void expectEachSample (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                           const std::function<double (double)>& expected, double tolerance)
    {
        for (int c = 0; c < input.getNumChannels(); ++c)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_NEAR (output.getSample (c, i), expected (input.getSample (c, i)), tolerance)
                    << "channel " << c << ", sample " << i << ", input " << input.getSample (c, i);
    }

    std::vector<int> interiorRunLengths (const juce::AudioBuffer<float>& buffer)
    {
        std::vector<int> runs;
        const auto* x = buffer.getReadPointer (0);

        for (int i = 1; i < buffer.getNumSamples(); ++i)
        {
            if (x[i] != x[i - 1])
                runs.push_back (0);

            if (! runs.empty())
                ++runs.back();
        }

        if (! runs.empty())
            runs.pop_back();   // cut off by the end of the block

        return runs;
    }
}

//==============================================================================
TEST_F (StageFixture, DefaultsQuantiseTo24BitsAndLowPassAt8kHzBetweenTwoMinus3dBPaths)
{
    for (int numChannels : { 1, 2 })
    {
        processor = createProcessor();
        prepare (*processor, 48000.0, chainBlockSize, numChannels);

        const auto input = makeNoise (numChannels, chainBlockSize, 0.8f);
        const auto output = settleAndRun (input);
        const auto g = std::pow (10.0, -3.0 / 20.0);

        for (int c = 0; c < numChannels; ++c)
        {
            MovraLowPassFilter reference;
            reference.prepare (48000.0f, chainBlockSize);
            reference.setCutoff (8000.0f);
            reference.setResonance (0.0f);

            for (int i = 0; i < chainBlockSize; ++i)
            {
                const double x = input.getSample (c, i);
                const auto wet = reference.processSample ((float) quantise24 (x));
                ASSERT_NEAR (output.getSample (c, i), g * x + g * wet, 2.0e-6) << numChannels << " channels, " << c << ":" << i;
            }
        }
    }
}

TEST_F (StageFixture, FullDriveSaturatesTwiceAfterSixteenfoldGain)
{
    set (*processor, "bypassFilter", 1.0);
    set (*processor, "drive", 100.0);

    const auto input = makeNoise (2, chainBlockSize, 1.0f);
    const auto output = settleAndRun (input);

    expectEachSample (input, output, [] (double x) { return quantise24 (softClip (softClip (16.0 * x))); }, 2.0e-6);
}

TEST_F (StageFixture, ModulatedDriveSaturatesThreeTimesAtTheModulatedAmount)
{
    // The square LFO of a new instance rests at 1 (its rate was never set): dk = d (1 - depth).
    set (*processor, "bypassFilter", 1.0);
    set (*processor, "lfoWaveform", 1.0);
    set (*processor, "drive", 80.0);

    struct Case { double depth, expectedAmount; };

    for (const auto& c : { Case { 50.0, 0.4 }, Case { 100.0, 0.0 } })
    {
        set (*processor, "driveModDepth", c.depth);
        const auto input = makeNoise (2, chainBlockSize, 1.0f, (int) c.depth);
        const auto output = settleAndRun (input);
        const auto d = c.expectedAmount;

        expectEachSample (input, output, [d] (double x)
        {
            return quantise24 ((1.0 - d) * x + d * softClip (softClip (softClip (std::pow (16.0, d) * x))));
        }, 2.0e-5);
    }
}

TEST_F (StageFixture, FullCrushLeavesOnlyWholeUnitsRoundingTiesToEven)
{
    set (*processor, "bypassFilter", 1.0);
    set (*processor, "crush", 100.0);
    settle (*processor, 1);

    const float inputs[]   = { 0.5f, 1.5f, -0.5f, -1.5f, 0.49f, 0.51f, 2.5f, -2.5f, 1.0f, 0.0f, -0.99f };
    const float expected[] = { 0.0f, 2.0f,  0.0f, -2.0f, 0.0f,  1.0f,  2.0f, -2.0f, 1.0f, 0.0f, -1.0f };
    const int n = (int) std::size (inputs);

    juce::AudioBuffer<float> buffer (1, n);
    for (int i = 0; i < n; ++i)
        buffer.setSample (0, i, inputs[i]);

    process (*processor, buffer);

    for (int i = 0; i < n; ++i)
        EXPECT_EQ (buffer.getSample (0, i), expected[i]) << inputs[i];

    const auto output = settleAndRun (makeNoise (2, chainBlockSize, 1.0f));

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < chainBlockSize; ++i)
            ASSERT_TRUE (output.getSample (c, i) == -1.0f || output.getSample (c, i) == 0.0f || output.getSample (c, i) == 1.0f);
}

TEST_F (StageFixture, PartialCrushQuantisesToTheBitDepthOfItsAmount)
{
    set (*processor, "bypassFilter", 1.0);
    set (*processor, "crush", 50.0);

    const auto input = makeNoise (2, chainBlockSize, 1.0f);
    const auto output = settleAndRun (input);

    // 24 - 23 * 0.5^0.25 = 4.66 bits: 12.6 steps per unit.
    const auto levels = std::pow (2.0, 24.0 - 23.0 * std::pow (0.5, 0.25)) / 2.0;
    expectEachSample (input, output, [levels] (double x) { return quantise (x, levels); }, 1.0e-5);
}

TEST_F (StageFixture, DownsampleHoldsEachTakenSampleForItsAmount)
{
    // The modulated cases: the square LFO of a new instance rests at 1 (its rate was never set),
    // so a depth of 50 % halves the amount. 100 % halved at 48000 Hz: 1 + 479 / 8 = 60.875, so
    // 61 samples; at 44100 Hz 1 + 440 / 8 = 56 exactly. 50 % halved at 48000 Hz: 1 + 479 / 64
    // = 8.48, so 9.
    struct Case { double sampleRate, amount, depth; int expectedRun; };

    for (const auto& c : { Case { 44100.0, 100.0, 0.0, 441 }, Case { 48000.0, 100.0, 0.0, 480 }, Case { 44100.0, 50.0, 0.0, 56 },
                           Case { 44100.0, 0.0, 0.0, 1 },
                           Case { 48000.0, 100.0, 50.0, 61 }, Case { 44100.0, 100.0, 50.0, 56 }, Case { 48000.0, 50.0, 50.0, 9 } })
    {
        processor = createProcessor();
        prepare (*processor, c.sampleRate, chainBlockSize);
        listenToWetOnly (*processor);
        set (*processor, "bypassFilter", 1.0);
        set (*processor, "downsamp", c.amount);

        if (c.depth != 0.0)
        {
            set (*processor, "lfoWaveform", 1.0);
            set (*processor, "downsampModDepth", c.depth);
        }

        settle (*processor);

        juce::AudioBuffer<float> output (2, c.expectedRun * 8);
        auto input = makeNoise (2, output.getNumSamples(), 1.0f);
        output.makeCopyOf (input);

        for (int start = 0; start < output.getNumSamples(); start += chainBlockSize)
        {
            const auto n = std::min (chainBlockSize, output.getNumSamples() - start);
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, n);
            process (*processor, block);
        }

        const auto runs = interiorRunLengths (output);
        ASSERT_GE (runs.size(), 6u) << c.sampleRate << " Hz, " << c.amount << " %, depth " << c.depth << " %";

        for (auto run : runs)
            EXPECT_EQ (run, c.expectedRun) << c.sampleRate << " Hz, " << c.amount << " %, depth " << c.depth << " %";
    }
}

//==============================================================================
// The crush's step as a user would measure it, from the output of a slow ramp, against numbers
// worked out by hand: a b-bit quantiser over -1 .. 1 has steps of 2 / 2^b, and the crush runs
// from 24 bits at 0 % to 1 bit at 100 % along the fourth root of its amount (6.25 % is
// half-way: 12.5 bits).
TEST_F (StageFixture, CrushStepsAreTheLeastStepOfTheirBitDepth)
{
    set (*processor, "bypassFilter", 1.0);

    struct Case { double amount, step; };

    for (const auto& c : { Case { 100.0, 1.0 }, Case { 6.25, 3.4526698300124393e-4 /* 2^-11.5 */ },
                           Case { 0.0, 1.1920928955078125e-7 /* 2^-23 */ } })
    {
        set (*processor, "crush", c.amount);
        settle (*processor, 1);

        // Six and a half steps, in increments of a fiftieth of a step.
        const int n = 325;
        juce::AudioBuffer<float> buffer (1, n);

        for (int i = 0; i < n; ++i)
            buffer.setSample (0, i, (float) ((i - n / 2) * c.step / 50.0));

        const auto input = buffer;
        process (*processor, buffer);

        std::vector<double> levels;

        for (int i = 0; i < n; ++i)
        {
            const double y = buffer.getSample (0, i);
            ASSERT_LE (std::abs (y - input.getSample (0, i)), 0.5001 * c.step) << c.amount << " %, sample " << i;

            if (levels.empty() || y != levels.back())
                levels.push_back (y);
        }

        ASSERT_GE (levels.size(), 6u) << c.amount << " %";

        for (size_t i = 1; i < levels.size(); ++i)
            EXPECT_NEAR (levels[i] - levels[i - 1], c.step, 1.0e-5 * c.step) << c.amount << " %, level " << i;
    }
}

//==============================================================================
TEST_F (StageFixture, CutoffAboveNyquistFiltersAtNyquist)
{
    processor = createProcessor();
    prepare (*processor, 32000.0, chainBlockSize);
    listenToWetOnly (*processor);
    set (*processor, "lowpassFreq", 20000.0);

    // A low-pass at the Nyquist frequency passes everything.
    const auto input = makeNoise (2, chainBlockSize, 1.0f);
    const auto output = settleAndRun (input);
    expectEachSample (input, output, quantise24, 1.0e-6);
}

TEST_F (StageFixture, SampleRateChangeBringsTheCutoffUnderTheNewNyquist)
{
    set (*processor, "filterType", 1.0);
    set (*processor, "hipassFreq", 20000.0);

    const auto input = makeNoise (2, chainBlockSize, 1.0f);
    const auto at48k = settleAndRun (input);
    EXPECT_GT (at48k.getMagnitude (0, chainBlockSize), 0.1f);

    // 20000 Hz is used as 16000 Hz, the Nyquist frequency, where the high-pass passes nothing.
    prepare (*processor, 32000.0, chainBlockSize);
    const auto at32k = settleAndRun (input);
    EXPECT_EQ (at32k.getMagnitude (0, chainBlockSize), 0.0f);

    // And the low-pass, everything.
    set (*processor, "filterType", 0.0);
    set (*processor, "lowpassFreq", 20000.0);
    const auto lowPassed = settleAndRun (input);
    expectEachSample (input, lowPassed, quantise24, 1.0e-6);
}

TEST_F (StageFixture, FullFrequencyModulationAtLfoOneHoldsTheCutoffAt20Hz)
{
    set (*processor, "lfoWaveform", 1.0);   // rests at 1
    set (*processor, "filterFreqModDepth", 100.0);

    for (double frequency : { 20.0, 8000.0, 20000.0 })
    {
        set (*processor, "lowpassFreq", frequency);
        const auto input = makeNoise (2, chainBlockSize, 1.0f, (int) frequency);
        const auto output = settleAndRun (input);

        for (int c = 0; c < 2; ++c)
        {
            MovraLowPassFilter reference;
            reference.prepare (48000.0f, chainBlockSize);
            reference.setCutoff (20.0f);

            for (int i = 0; i < chainBlockSize; ++i)
                ASSERT_NEAR (output.getSample (c, i), reference.processSample ((float) quantise24 (input.getSample (c, i))), 1.0e-5)
                    << frequency << " Hz, " << c << ":" << i;
        }
    }
}

TEST_F (StageFixture, BypassingTheFilterFadesToTheUnfilteredSignalOver256Samples)
{
    set (*processor, "lowpassFreq", 200.0);
    const auto filtered = settleAndRun (makeNoise (2, chainBlockSize, 1.0f));
    juce::ignoreUnused (filtered);

    set (*processor, "bypassFilter", 1.0);
    auto input = makeNoise (2, chainBlockSize, 1.0f, 2);
    auto output = input;

    for (int start = 0; start < chainBlockSize; start += 64)
    {
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, 64);
        process (*processor, block);
    }

    for (int c = 0; c < 2; ++c)
    {
        double earlyDifference = 0;

        for (int i = 0; i < 64; ++i)
            earlyDifference += std::abs (output.getSample (c, i) - quantise24 (input.getSample (c, i)));

        EXPECT_GT (earlyDifference / 64.0, 0.2) << "the fade starts from the filtered signal";

        for (int i = 256; i < chainBlockSize; ++i)
            ASSERT_EQ (output.getSample (c, i), (float) quantise24 (input.getSample (c, i))) << c << ":" << i;
    }
}

//==============================================================================
TEST (MovraSignalChain, NoNanInfOrSubnormalForEveryParameterAtZeroHalfAndOne)
{
    for (float normalised : { 0.0f, 0.5f, 1.0f })
    {
        auto processor = createProcessor();
        prepare (*processor, 44100.0, chainBlockSize);
        TestPlayHead playHead;
        playHead.info.setIsPlaying (true);
        processor->setPlayHead (&playHead);

        auto& params = processor->getParamSet();

        for (int i = 0; i < params.size(); ++i)
            params.getParam (i)->setFromHost (normalised, vantel::paramSourceHost, nullptr);

        for (int block = 0; block < 64; ++block)
        {
            auto buffer = makeNoise (2, chainBlockSize, 1.0f, block + 1);
            process (*processor, buffer);
            playHead.info.setTimeInSamples (*playHead.info.getTimeInSamples() + chainBlockSize);
            playHead.info.setPpqPosition (*playHead.info.getPpqPosition() + chainBlockSize / 22050.0);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < chainBlockSize; ++i)
                {
                    const auto y = buffer.getSample (c, i);
                    ASSERT_TRUE (std::isfinite (y)) << normalised << ": block " << block << ", " << c << ":" << i;
                    ASSERT_NE (std::fpclassify (y), FP_SUBNORMAL) << normalised << ": block " << block;
                }
        }

        processor->setPlayHead (nullptr);
    }
}

TEST (MovraSignalChain, BlocksLongerThanPreparedAreProcessedWhole)
{
    auto processor = createProcessor();
    prepare (*processor, 48000.0, 64);
    listenToWetOnly (*processor);
    set (*processor, "bypassFilter", 1.0);
    set (*processor, "drive", 100.0);
    settle (*processor, 2, 8192, 64);

    const auto input = makeNoise (2, 4096, 1.0f);
    auto output = input;
    process (*processor, output);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4096; ++i)
            ASSERT_NEAR (output.getSample (c, i), quantise24 (softClip (softClip (16.0 * input.getSample (c, i)))), 2.0e-6) << i;
}

TEST (MovraSignalChain, EmptyBlocksAndBlocksBeforePrepareAreHarmless)
{
    auto processor = createProcessor();
    set (*processor, "driveModDepth", 50.0);
    set (*processor, "filterFreqModDepth", 50.0);
    set (*processor, "downsamp", 100.0);
    set (*processor, "lfoFreeRate", 5.0);

    // Before any prepare: no sample rate, no channel counts.
    auto early = makeNoise (2, 256, 1.0f);
    process (*processor, early);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE (std::isfinite (early.getSample (c, i)));

    prepare (*processor, 48000.0, 256);

    juce::AudioBuffer<float> empty (2, 0);
    process (*processor, empty);

    juce::AudioBuffer<float> noChannels (0, 256);
    process (*processor, noChannels);

    auto after = makeNoise (2, 256, 1.0f);
    process (*processor, after);
    EXPECT_GT (after.getMagnitude (0, 256), 0.0f);
    EXPECT_TRUE (std::isfinite (after.getMagnitude (0, 256)));
}
