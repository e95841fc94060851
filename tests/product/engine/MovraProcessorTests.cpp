/*
 * Checks the processor's public behaviour through the test support helpers. It covers parameter
 * defaults, how waveform and filter choices reach the engine, and the LFO's switch between a free
 * rate and a tempo-synchronised division, including undo of that switch. It also covers the
 * accepted bus layouts, the AAX IDs and the version text. Parameters are set and read by ID with
 * set and valueOf, and tempo reaches the processor only through a play head that is attached for
 * one block.
 */
#include "MovraProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    /** Processes one block with the play head at the given tempo (sync mode reads it per block). */
    void runBlockAtTempo (MovraProcessor& p, double bpm, int timeSigDenominator = 4)
    {
        // The play head lives on this function's stack. The numerator is fixed at 4 and only the
        // denominator varies.
        TestPlayHead playHead;
        playHead.info.setBpm (bpm);
        playHead.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, timeSigDenominator });
        p.setPlayHead (&playHead);
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        process (p, buffer);
        // Detaching before returning keeps the processor from holding a pointer to the play head
        // once it is destroyed.
        p.setPlayHead (nullptr);
    }
}

TEST (MovraProcessor, NewInstanceStartsFromTheParameterDefaults)
{
    auto p = createProcessor();

    EXPECT_EQ (p->getParamSet().size(), 23);
    EXPECT_EQ (valueOf (*p, "drive"), 0.0);
    EXPECT_EQ (valueOf (*p, "filterType"), 0.0);
    EXPECT_EQ (valueOf (*p, "lowpassFreq"), 8000.0);
    EXPECT_EQ (valueOf (*p, "hipassFreq"), 20.0);
    // Division index 19 is the quarter note, which the sync test below relies on.
    EXPECT_EQ (valueOf (*p, "lfoSyncedPeriod"), 19.0);

    EXPECT_TRUE (p->isFilterActive());
    EXPECT_EQ (p->getFilterType(), 0);
    EXPECT_FALSE (p->isLfoSynchronised());
    // Free mode with the default free rate of 0 gives an LFO rate of 0.
    EXPECT_EQ (p->getLfoRate(), 0.0f);
    EXPECT_EQ (p->getLfoShape(), 0);
}

TEST (MovraProcessor, WaveformChoicesMapToModulatorShapes)
{
    auto p = createProcessor();
    // Choice 3 maps to shape 5, so a choice index is not a shape number.
    const int expectedShapes[] = { 0, 1, 2, 5 };

    for (int value = 0; value < 4; ++value)
    {
        set (*p, "lfoWaveform", value);
        EXPECT_EQ (p->getLfoShape(), expectedShapes[value]) << value;
    }

    set (*p, "bypassFilter", 1.0);
    EXPECT_FALSE (p->isFilterActive());
    set (*p, "filterType", 1.0);
    EXPECT_EQ (p->getFilterType(), 1);
}

TEST (MovraProcessor, SwitchingToSyncPicksTheNearestDivisionAndWritesItBack)
{
    auto p = createProcessor();
    prepare (*p, 48000.0, 64);

    // 2 Hz at 120 bpm in 4/4 is a quarter note.
    set (*p, "lfoFreeRate", 2.0);
    EXPECT_EQ (p->getLfoRate(), 2.0f);
    // Switching to sync picks the division nearest the free rate at the default 120 bpm. A quarter
    // lasts 0.5 s, so 2 Hz gives index 19 and the rate stays 2 Hz.
    set (*p, "lfoSyncOrFree", 1.0);
    EXPECT_TRUE (p->isLfoSynchronised());
    EXPECT_EQ (valueOf (*p, "lfoSyncedPeriod"), 19.0);
    EXPECT_EQ (valueOf (*p, "lfoFreeRate"), 2.0);
    EXPECT_FLOAT_EQ (p->getLfoRate(), 2.0f);

    // In sync mode the free rate is a display only.
    set (*p, "lfoFreeRate", 7.0);
    EXPECT_FLOAT_EQ (p->getLfoRate(), 2.0f);

    // The host's tempo reaches the rate at the next block.
    runBlockAtTempo (*p, 90.0);
    // At 90 bpm a quarter lasts 60 / 90 ≈ 0.667 s, so the same division runs at 1.5 Hz.
    EXPECT_FLOAT_EQ (p->getLfoRate(), 1.5f);

    // Back to free: the LFO keeps its speed, and the free-rate parameter shows it.
    set (*p, "lfoSyncOrFree", 0.0);
    EXPECT_FLOAT_EQ (p->getLfoRate(), 1.5f);
    EXPECT_DOUBLE_EQ (valueOf (*p, "lfoFreeRate"), 1.5);

    // 2 Hz at 90 bpm is exactly a dotted eighth.
    set (*p, "lfoFreeRate", 2.0);
    set (*p, "lfoSyncOrFree", 1.0);
    // A dotted eighth is 0.75 of a quarter, so at 90 bpm it lasts 0.75 × 0.667 s = 0.5 s, which
    // matches 2 Hz and gives index 21.
    EXPECT_EQ (valueOf (*p, "lfoSyncedPeriod"), 21.0);
    EXPECT_EQ (getTempoSyncDivisionName (21), "1/8d");
    EXPECT_FLOAT_EQ (p->getLfoRate(), 2.0f);

    // Now the tempo is followed again, and a new division applies at once.
    runBlockAtTempo (*p, 120.0);
    // Back at 120 bpm the dotted eighth lasts 0.75 × 0.5 s = 0.375 s.
    EXPECT_FLOAT_EQ (p->getLfoRate(), 1.0f / 0.375f);
    set (*p, "lfoSyncedPeriod", 22.0);   // 1/8
    // A plain eighth at 120 bpm lasts 0.25 s, so the rate becomes 4 Hz without waiting for a
    // block.
    EXPECT_FLOAT_EQ (p->getLfoRate(), 4.0f);
    runBlockAtTempo (*p, 120.0, 8);      // eighth-note beats: a 1/8 lasts twice as long
    EXPECT_FLOAT_EQ (p->getLfoRate(), 2.0f);

    // In free mode the host's tempo is not followed.
    set (*p, "lfoSyncOrFree", 0.0);
    runBlockAtTempo (*p, 60.0);
    // The rate stays at the 2 Hz reached in sync mode, which was written back as the free rate.
    EXPECT_FLOAT_EQ (p->getLfoRate(), 2.0f);
}

TEST (MovraProcessor, FreeRateOfZeroSyncsToTheLongestDivision)
{
    auto p = createProcessor();
    set (*p, "lfoSyncOrFree", 1.0);
    // Index 0 is a dotted 16/1, which is 24 whole notes or 96 quarter beats, lasting 48 s at 120
    // bpm.
    EXPECT_EQ (valueOf (*p, "lfoSyncedPeriod"), 0.0);   // "16/1d"
    EXPECT_FLOAT_EQ (p->getLfoRate(), 1.0f / 48.0f);
}

TEST (MovraProcessor, SyncSwitchByTheUserIsOneUndoableStep)
{
    auto p = createProcessor();
    auto& undo = p->getUndoManager();
    set (*p, "lfoFreeRate", 4.0);
    // Clearing the history keeps the free-rate change out of what undo reverses.
    undo.clearUndoHistory();

    undo.beginNewTransaction();
    // The gesture source and the undo manager put both the switch and the written-back division
    // into the transaction opened above.
    p->getParamById ("lfoSyncOrFree")->setValue (1.0, vantel::paramSourceGesture, &undo);
    // 4 Hz is a period of 0.25 s, an eighth note at 120 bpm.
    EXPECT_EQ (valueOf (*p, "lfoSyncedPeriod"), 22.0);   // 1/8 at 120 bpm

    // One undo restores both parameters, so the write-back joined the same transaction.
    undo.undo();
    EXPECT_EQ (valueOf (*p, "lfoSyncOrFree"), 0.0);
    EXPECT_EQ (valueOf (*p, "lfoSyncedPeriod"), 19.0);
    EXPECT_EQ (valueOf (*p, "lfoFreeRate"), 4.0);
}

TEST (MovraProcessor, AcceptsOnlyMonoAndStereoMainBuses)
{
    auto p = createProcessor();
    using Set = juce::AudioChannelSet;

    struct Case { Set in, out; bool supported; };

    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), true },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::stereo(), Set::create5point1(), false },
        { Set::create5point1(), Set::stereo(), false },
        { Set::createLCR(), Set::createLCR(), false },
        { Set::disabled(), Set::stereo(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p->checkBusesLayoutSupported (layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }

    juce::AudioProcessor::BusesLayout stereo, surround;
    stereo.inputBuses.add (Set::stereo());
    stereo.outputBuses.add (Set::stereo());
    surround.inputBuses.add (Set::create5point1());
    surround.outputBuses.add (Set::create5point1());
    EXPECT_TRUE (p->setBusesLayout (stereo));
    // The refused layout leaves the earlier stereo layout in place, hence 2 output channels.
    EXPECT_FALSE (p->setBusesLayout (surround));
    EXPECT_EQ (p->getTotalNumOutputChannels(), 2);

}

TEST (MovraProcessor, AaxPluginIdsPerMainBusConfiguration)
{
    auto p = createProcessor();
    using Set = juce::AudioChannelSet;

    struct Case { Set in, out; bool audioSuite; juce::int32 expected; };

    const Case cases[] = {
        { Set::stereo(), Set::stereo(), false, 0x6A636162 },
        { Set::mono(), Set::stereo(), false, 0x6A636161 },
        { Set::mono(), Set::mono(), false, 0x6A636161 },
        { Set::stereo(), Set::stereo(), true, 0x6A796162 },
        { Set::mono(), Set::mono(), true, 0x6A796161 },
    };

    // A mono input gets the same ID whether the output is mono or stereo, and the AudioSuite cases
    // get IDs of their own.
    for (const auto& c : cases)
        EXPECT_EQ (p->getAAXPluginIDForMainBusConfig (c.in, c.out, c.audioSuite), c.expected)
            << c.in.size() << " -> " << c.out.size() << (c.audioSuite ? " AudioSuite" : "");
}

TEST (MovraProcessor, ReleaseYearAndVersionText)
{
    // The type applies to processors created after this call, so each createProcessor takes the
    // wrapper type set just before it. Resetting to Undefined keeps later tests from inheriting
    // VST.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    auto vst3 = createProcessor();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST);
    auto vst2 = createProcessor();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    // The version text ends with the wrapper's name.
    EXPECT_EQ (vst3->getVersionText(), "v1.2.5 - VST3");
    EXPECT_EQ (vst2->getVersionText(), "v1.2.5 - VST");
    EXPECT_EQ (vst3->getReleaseYear(), 2016);
    EXPECT_EQ (vst3->getTailLengthSeconds(), 0.0);
}
