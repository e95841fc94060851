/*
 * Tests the dry/wet output stage through AudioTestProcessor. It covers the five parameters the
 * stage registers, how the floor of the level range reads, and how the link carries the dry-wet
 * difference between the two levels. It also covers how a saved state loads while linked, and how
 * process() mixes dry into the wet buffer with ramps, mutes, channel mapping and limiting. Each
 * test builds a fresh processor, and the gains are read back right after setValue through the
 * stage's own subscriptions.
 */
#include "AudioTestProcessor.h"

#include "framework/core/ParamFloat.h"

#include <gtest/gtest.h>

using namespace vantel;
using movra_test::AudioTestProcessor;

namespace
{
    struct SourceRecorder : Param::Listener
    {
        // Clearing after addListener drops anything reported during registration, so sources holds
        // only later changes, in order. The parameter must outlive the recorder, which unregisters
        // in its destructor.
        explicit SourceRecorder (Param* p) : param (p)  { param->addListener (this); sources.clear(); }
        ~SourceRecorder() override                      { param->removeListener (this); }

        void paramChanged (Param*, double, double, int source) override { sources.push_back (source); }

        Param* param;
        std::vector<int> sources;
    };

    // Channel c is filled with value + 0.125 * c, so 0.25 gives 0.25 and 0.375 on two channels,
    // letting tests tell the channels apart.
    juce::AudioBuffer<float> filled (int channels, int n, float value)
    {
        juce::AudioBuffer<float> b (channels, n);

        for (int c = 0; c < channels; ++c)
            juce::FloatVectorOperations::fill (b.getWritePointer (c), value + 0.125f * (float) c, n);

        return b;
    }

    // Decibels to linear gain: -6 gives about 0.501, 18 about 7.943.
    float gainOf (double db)    { return (float) std::pow (10.0, db / 20.0); }
}

TEST (DryWetProcessor, CreatesItsFiveParametersFirstInTheSet)
{
    AudioTestProcessor processor;
    auto& set = processor.getParamSet();

    struct Expected { const char* id; const char* name; int type; double min, max, def, step; const char* unit; bool meta; };
    const Expected expected[] = {
        { "dry",             "Dry",               paramTypeFloat, -48.0, 18.0, -3.0, 0.1, "dB", true  },
        { "wet",             "Wet",               paramTypeFloat, -48.0, 18.0, -3.0, 0.1, "dB", true  },
        { "bypassDrySignal", "Bypass Dry Signal", paramTypeBool,  0.0,   1.0,  0.0,  1.0, "",   false },
        { "bypassWetSignal", "Bypass Wet Signal", paramTypeBool,  0.0,   1.0,  0.0,  1.0, "",   false },
        { "dryWetLink",      "Dry Wet Link",      paramTypeBool,  0.0,   1.0,  0.0,  1.0, "",   false },
    };

    // The stage's parameters are the whole set and come first, so indices 0 to 4 follow the table
    // above.
    ASSERT_EQ (set.size(), 5);

    for (int i = 0; i < 5; ++i)
    {
        const auto& e = expected[i];
        auto* p = set.getParam (i);
        SCOPED_TRACE (e.id);

        EXPECT_EQ (p->getID(), e.id);
        EXPECT_EQ (p->getName(), e.name);
        EXPECT_EQ (p->getType(), e.type);
        EXPECT_EQ (p->getMinimum(), e.min);
        EXPECT_EQ (p->getMaximum(), e.max);
        EXPECT_EQ (p->getDefault(), e.def);
        EXPECT_EQ (p->getValue(), e.def);
        EXPECT_EQ (p->getStep(), e.step);
        EXPECT_EQ (p->getUnit(), e.unit);
        EXPECT_EQ (p->meta, e.meta);
        EXPECT_TRUE (p->automatable);
        EXPECT_TRUE (p->savedInPresets);
    }

    auto* link = set.getParam ("dryWetLink");
    EXPECT_EQ (link->getValueText (0), "unlinked");
    EXPECT_EQ (link->getValueText (1), "linked");

    // The subscriptions reported the defaults at once.
    EXPECT_FLOAT_EQ (processor.dryWet.getDryGain(), gainOf (-3.0));
    EXPECT_FLOAT_EQ (processor.dryWet.getWetGain(), gainOf (-3.0));
    EXPECT_FALSE (processor.dryWet.isLinked());
}

TEST (DryWetProcessor, TheBottomOfTheLevelRangeIsSilenceAndReadsMinusInf)
{
    AudioTestProcessor processor;
    auto& dw = processor.dryWet;

    for (const char* id : { "dry", "wet" })
    {
        SCOPED_TRACE (id);
        auto* p = processor.getParamById (id);
        // The host-side index of the parameter, needed for getParameterText.
        const auto index = processor.getParamSet().indexOf (p);
        auto gain = [&] { return juce::String (id) == "dry" ? dw.getDryGain() : dw.getWetGain(); };

        p->setValue (-48.0, paramSourceGesture, nullptr);
        // At the -48 dB minimum the gain is exactly 0, not 10^(-48/20) ≈ 0.004, and the text reads
        // -inf.
        EXPECT_EQ (gain(), 0.0f);
        EXPECT_EQ (processor.getParameterText (index, 100), "-inf");

        // One 0.1 dB step above the floor, the ordinary conversion applies again.
        p->setValue (-47.9, paramSourceGesture, nullptr);
        EXPECT_FLOAT_EQ (gain(), gainOf (-47.9));

        p->setValue (18.0, paramSourceGesture, nullptr);
        EXPECT_FLOAT_EQ (gain(), gainOf (18.0));
        EXPECT_NE (processor.getParameterText (index, 100), "-inf");
    }
}

TEST (DryWetProcessor, TheLinkKeepsTheDifferenceWithoutEchoes)
{
    // The same steps run for each change source, with a fresh processor each time so the link from
    // the previous pass does not carry over.
    for (auto source : { paramSourceHost, paramSourceGesture, paramSourceMidi, paramSourceUndo })
    {
        SCOPED_TRACE (source);
        AudioTestProcessor processor;
        auto* dry = processor.getParamById ("dry");
        auto* wet = processor.getParamById ("wet");
        auto* link = processor.getParamById ("dryWetLink");

        wet->setValue (-12.0, paramSourceGesture, nullptr);
        link->setValue (1.0, paramSourceGesture, nullptr);
        ASSERT_TRUE (processor.dryWet.isLinked());
        // Linking stores dry minus wet: -3 - (-12) = 9.
        EXPECT_DOUBLE_EQ (processor.dryWet.getLinkOffset(), 9.0);

        SourceRecorder dryChanges (dry), wetChanges (wet);

        // Dry to 0 moves wet to 0 - 9 = -9. Wet reports one change marked paramSourceCode, and dry
        // sees only its own change, so the link does not bounce back onto dry.
        dry->setValue (0.0, source, nullptr);
        EXPECT_DOUBLE_EQ (wet->getValue(), -9.0);
        EXPECT_EQ (wetChanges.sources, std::vector<int> { paramSourceCode });
        EXPECT_EQ (dryChanges.sources, std::vector<int> { source });
        EXPECT_DOUBLE_EQ (dry->getValue(), 0.0);
        EXPECT_FLOAT_EQ (processor.dryWet.getWetGain(), gainOf (-9.0));

        wet->setValue (-20.0, source, nullptr);
        // Moving wet to -20 moves dry to -20 + 9 = -11.
        EXPECT_DOUBLE_EQ (dry->getValue(), -11.0);

        // A programmatic change moves only itself.
        dry->setValue (-5.0, paramSourceCode, nullptr);
        EXPECT_DOUBLE_EQ (wet->getValue(), -20.0);
    }
}

TEST (DryWetProcessor, LinkedMovesAreClampedAndUnlinkedMovesAreFree)
{
    AudioTestProcessor processor;
    auto* dry = processor.getParamById ("dry");
    auto* wet = processor.getParamById ("wet");
    auto* link = processor.getParamById ("dryWetLink");

    wet->setValue (-12.0, paramSourceGesture, nullptr);
    link->setValue (1.0, paramSourceGesture, nullptr);

    dry->setValue (18.0, paramSourceGesture, nullptr);
    // With the offset of 9, dry at 18 puts wet at 9.
    EXPECT_DOUBLE_EQ (wet->getValue(), 9.0);

    wet->setValue (-48.0, paramSourceGesture, nullptr);
    // Wet at its minimum of -48 puts dry at -39.
    EXPECT_DOUBLE_EQ (dry->getValue(), -39.0);

    link->setValue (0.0, paramSourceGesture, nullptr);
    dry->setValue (0.0, paramSourceGesture, nullptr);
    // Unlinked, dry moves alone and wet stays at -48.
    EXPECT_DOUBLE_EQ (wet->getValue(), -48.0);
}

TEST (DryWetProcessor, LoadingAStateWhileLinkedRestoresBothLevels)
{
    AudioTestProcessor saved;
    saved.getParamById ("dry")->setValue (-3.0, paramSourceGesture, nullptr);
    saved.getParamById ("wet")->setValue (-12.0, paramSourceGesture, nullptr);
    saved.getParamById ("dryWetLink")->setValue (1.0, paramSourceGesture, nullptr);
    juce::XmlElement state ("PARAMS");
    // The saved state has dry at -3, wet at -12 and the link on.
    saved.getParamSet().writeState (state);

    // Linked at a different difference when the state arrives.
    AudioTestProcessor processor;
    auto* dry = processor.getParamById ("dry");
    auto* wet = processor.getParamById ("wet");
    dry->setValue (-6.0, paramSourceGesture, nullptr);
    wet->setValue (-6.0, paramSourceGesture, nullptr);
    // The link is on here with an offset of 0, so if wet followed dry during the load it would not
    // end up at the saved value.
    processor.getParamById ("dryWetLink")->setValue (1.0, paramSourceGesture, nullptr);

    processor.getParamSet().readState (state);

    // Both levels come back exactly as saved instead of wet following dry at the old offset, and
    // the link stays on.
    EXPECT_DOUBLE_EQ (dry->getValue(), -3.0);
    EXPECT_DOUBLE_EQ (wet->getValue(), -12.0);
    EXPECT_TRUE (processor.dryWet.isLinked());

    dry->setValue (0.0, paramSourceGesture, nullptr);
    // The offset is now 9, taken from the loaded levels: dry at 0 gives wet at -9.
    EXPECT_DOUBLE_EQ (wet->getValue(), -9.0);
}

TEST (DryWetProcessor, MixesDryIntoWetWithRampedGainsAndMutes)
{
    AudioTestProcessor processor;
    auto& dw = processor.dryWet;
    processor.getParamById ("dry")->setValue (0.0, paramSourceGesture, nullptr);
    processor.getParamById ("wet")->setValue (-6.0, paramSourceGesture, nullptr);

    // Fresh dry and wet buffers for every block; the wet buffer is the output.
    auto mix = [&] (float dryValue, float wetValue, int channels)
    {
        auto dry = filled (channels, 512, dryValue);
        auto wet = filled (channels, 512, wetValue);
        dw.process (dry, wet, 512);
        return wet;
    };

    auto first = mix (0.25f, 0.5f, 2);
    EXPECT_FLOAT_EQ (first.getSample (0, 0), 0.25f + 0.5f);   // both ramps start at 1

    for (int c = 0; c < 2; ++c)
    {
        const auto expected = 0.25f + 0.125f * (float) c + (0.5f + 0.125f * (float) c) * gainOf (-6.0);
        // By sample 256 the ramps have reached dry 1.0 and wet -6 dB, so channel 0 gives 0.25 +
        // 0.5 × 0.501 ≈ 0.501, and the next block starts at that value.
        EXPECT_FLOAT_EQ (first.getSample (c, 256), expected);
        EXPECT_FLOAT_EQ (mix (0.25f, 0.5f, 2).getSample (c, 0), expected);
    }

    processor.getParamById ("bypassWetSignal")->setValue (1.0, paramSourceGesture, nullptr);
    // One block lets the wet gain fade to 0; the next carries only dry, 0.375 on channel 1.
    mix (0.25f, 0.5f, 2);
    EXPECT_FLOAT_EQ (mix (0.25f, 0.5f, 2).getSample (1, 100), 0.375f);

    processor.getParamById ("bypassDrySignal")->setValue (1.0, paramSourceGesture, nullptr);
    // With both muted, the block after one fading block is silent.
    mix (0.25f, 0.5f, 2);
    EXPECT_EQ (mix (0.25f, 0.5f, 2).getSample (0, 100), 0.0f);

    // A wet buffer flagged clear receives a copy of the dry signal.
    processor.getParamById ("bypassDrySignal")->setValue (0.0, paramSourceGesture, nullptr);
    // Dry is restored and faded in for one block before the cleared-buffer case. Wet stays
    // bypassed, so the copied dry passes at unity: 0.375 on channel 1.
    mix (0.25f, 0.5f, 2);
    auto dry = filled (2, 512, 0.25f);
    juce::AudioBuffer<float> wet (2, 512);
    wet.clear();
    dw.process (dry, wet, 512);
    EXPECT_FALSE (wet.hasBeenCleared());
    EXPECT_FLOAT_EQ (wet.getSample (1, 10), 0.375f);
}

TEST (DryWetProcessor, OtherChannelCountsTakeDryChannelZeroAndGrowTheLimiters)
{
    AudioTestProcessor processor;
    processor.getParamById ("dry")->setValue (0.0, paramSourceGesture, nullptr);
    processor.getParamById ("bypassWetSignal")->setValue (1.0, paramSourceGesture, nullptr);
    // One input and four outputs, with wet bypassed and dry at 0 dB, so the output shows dry
    // alone.
    processor.setPlayConfigDetails (1, 4, 48000.0, 512);
    ASSERT_EQ (processor.getTotalNumOutputChannels(), 4);

    for (int block = 0; block < 2; ++block)
    {
        auto dry = filled (4, 512, 0.25f);
        auto wet = filled (4, 512, 0.5f);
        processor.dryWet.process (dry, wet, 512);

        // The second block is checked so the fade from the first has finished. Every channel gets
        // 0.25, the value of dry channel 0, not its own 0.375, 0.5 or 0.625.
        if (block == 1)
        {
            for (int c = 0; c < 4; ++c)
                EXPECT_FLOAT_EQ (wet.getSample (c, 0), 0.25f) << c;
        }
    }

    EXPECT_EQ (processor.dryWet.getNumLimiters(), 4);
}

TEST (DryWetProcessor, TheOutputIsLimited)
{
    AudioTestProcessor processor;
    // At +18 dB each, channel 0 would be 0.8 × 7.943 × 2 ≈ 12.7, so holding the peak under 1 needs
    // a limiter gain below about 0.079.
    processor.getParamById ("dry")->setValue (18.0, paramSourceGesture, nullptr);
    processor.getParamById ("wet")->setValue (18.0, paramSourceGesture, nullptr);

    float loudest = 0.0f;

    for (int block = 0; block < 20; ++block)
    {
        auto dry = filled (2, 512, 0.8f);
        auto wet = filled (2, 512, 0.8f);
        processor.dryWet.process (dry, wet, 512);

        if (block == 19)
            loudest = wet.getMagnitude (0, 512);
    }

    EXPECT_LE (loudest, 1.0f);
    EXPECT_GT (loudest, 0.9f);
    EXPECT_LT (processor.dryWet.getLimiter (0).gain, 0.1f);
}
