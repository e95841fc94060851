// Host position: transport jumps reset the filters and the downsampler (with the hosts' own
// exceptions), and a synchronised LFO follows the host's position, also before its start.
#include "MovraProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    constexpr int transportBlockSize = 256;

    struct JumpCase
    {
        const char* description;
        juce::PluginHostType::HostType host;
        juce::int64 step;        // samples from the previous block's start
        bool looping;
        double bpmInJumpBlock;
        bool expectReset;
    };

    /** Whether a silent block after a loud one still carries the filter's ringing. */
    bool tailSurvives (const JumpCase& c)
    {
        auto processor = createProcessor();
        prepare (*processor, 48000.0, transportBlockSize);   // threshold: 2 x 512 samples
        processor->setHostType (c.host);
        listenToWetOnly (*processor);
        set (*processor, "lowpassFreq", 100.0);
        set (*processor, "lowpassRes", 0.8);

        TestPlayHead playHead;
        playHead.info.setIsPlaying (true);
        playHead.info.setIsLooping (c.looping);
        processor->setPlayHead (&playHead);

        juce::int64 time = 100000;

        for (int block = 0; block < 32; ++block)
        {
            playHead.info.setTimeInSamples (time);
            auto loud = makeNoise (2, transportBlockSize, 1.0f, block + 1);
            process (*processor, loud);
            time += transportBlockSize;
        }

        playHead.info.setTimeInSamples (time - transportBlockSize + c.step);
        playHead.info.setBpm (c.bpmInJumpBlock);
        juce::AudioBuffer<float> silent (2, transportBlockSize);
        silent.clear();
        process (*processor, silent);
        processor->setPlayHead (nullptr);

        return silent.getMagnitude (0, transportBlockSize) > 0.0f;
    }
}

TEST (MovraTransport, JumpsResetTheChainExceptWhereHostsSayOtherwise)
{
    using HT = juce::PluginHostType;

    const JumpCase cases[] = {
        { "steady playback",                         HT::UnknownHost,        transportBlockSize, false, 120.0, false },
        { "forward step of four blocks",             HT::UnknownHost,        1024,      false, 120.0, false },
        { "forward jump",                            HT::UnknownHost,        1025,      false, 120.0, true },
        { "backward jump",                           HT::UnknownHost,        -1025,     false, 120.0, true },
        { "backward jump while looping",             HT::UnknownHost,        -48000,    true,  120.0, false },
        { "forward jump while looping",              HT::UnknownHost,        48000,     true,  120.0, true },
        { "forward jump under Logic",                HT::AppleLogic,         48000,     false, 120.0, false },
        { "forward jump under Live, same tempo",     HT::AbletonLive11,      48000,     false, 120.0, true },
        { "forward jump under Live, new tempo",      HT::AbletonLive11,      48000,     false, 100.0, false },
        { "forward jump under Live 9, new tempo",    HT::AbletonLive9,       48000,     false, 100.0, false },
        { "forward jump, new tempo elsewhere",       HT::SteinbergCubase10,  48000,     false, 100.0, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (tailSurvives (c), ! c.expectReset) << c.description;
}

TEST (MovraTransport, StoppedTransportIsNotWatchedAndARestartElsewhereIsAJump)
{
    auto processor = createProcessor();
    prepare (*processor, 48000.0, transportBlockSize);
    listenToWetOnly (*processor);
    set (*processor, "lowpassFreq", 100.0);

    TestPlayHead playHead;
    processor->setPlayHead (&playHead);

    auto runLoud = [&]
    {
        auto loud = makeNoise (2, transportBlockSize, 1.0f);
        process (*processor, loud);
    };

    auto silentBlockHasTail = [&]
    {
        juce::AudioBuffer<float> silent (2, transportBlockSize);
        silent.clear();
        process (*processor, silent);
        return silent.getMagnitude (0, transportBlockSize) > 0.0f;
    };

    // Stopped: positions far apart do not count.
    playHead.info.setIsPlaying (false);
    runLoud();
    playHead.info.setTimeInSamples (1000000);
    EXPECT_TRUE (silentBlockHasTail());

    // Playing from 0, then stopped, then playing again from far away.
    playHead.info.setIsPlaying (true);
    playHead.info.setTimeInSamples (0);
    runLoud();
    playHead.info.setIsPlaying (false);
    playHead.info.setTimeInSamples (256);
    runLoud();
    playHead.info.setIsPlaying (true);
    playHead.info.setTimeInSamples (500000);
    EXPECT_FALSE (silentBlockHasTail());

    processor->setPlayHead (nullptr);
}

TEST (MovraTransport, SynchronisedLfoPhaseBeforeTheSongStartContinuesTheCycleBackwards)
{
    // Drive modulated by a synchronised sine: the output shows the LFO's phase.
    auto render = [] (double ppqStart)
    {
        auto processor = createProcessor();
        prepare (*processor, 48000.0, transportBlockSize);
        set (*processor, "bypassFilter", 1.0);
        set (*processor, "drive", 100.0);
        set (*processor, "driveModDepth", 100.0);
        set (*processor, "lfoSyncOrFree", 1.0);
        set (*processor, "lfoSyncedPeriod", 19.0);   // 1/4: one cycle per beat

        TestPlayHead playHead;
        playHead.info.setIsPlaying (true);
        processor->setPlayHead (&playHead);

        juce::AudioBuffer<float> all (2, 16 * transportBlockSize);
        const auto input = makeNoise (2, all.getNumSamples(), 0.5f);
        all.makeCopyOf (input);

        for (int block = 0; block < 16; ++block)
        {
            playHead.info.setPpqPosition (ppqStart + block * transportBlockSize * 2.0 / 48000.0);
            playHead.info.setTimeInSamples (block * transportBlockSize);
            juce::AudioBuffer<float> view (all.getArrayOfWritePointers(), 2, block * transportBlockSize, transportBlockSize);
            process (*processor, view);
        }

        processor->setPlayHead (nullptr);
        return all;
    };

    const auto countIn = render (-0.25);
    const auto sameCycle = render (0.75);
    const auto songStart = render (0.0);

    float largestDifference = 0, differenceFromStart = 0;

    for (int i = 0; i < countIn.getNumSamples(); ++i)
    {
        largestDifference = std::max (largestDifference, std::abs (countIn.getSample (0, i) - sameCycle.getSample (0, i)));
        differenceFromStart = std::max (differenceFromStart, std::abs (countIn.getSample (0, i) - songStart.getSample (0, i)));
    }

    EXPECT_LT (largestDifference, 1.0e-5f);
    EXPECT_GT (differenceFromStart, 0.01f);
}
