// A host that announced a block size to the built VST3 and then sends a longer block (as hosts do
// when they render, freeze or change their buffer without telling the plug-in): the plug-in
// processes it as the blocks it was prepared for, with the transport playing on through it and
// the MIDI of each part in its place, and allocates nothing while it does.
#include "support/AllocationCounter.h"
#include "host/support/HostTestSupport.h"
#include "host/support/MovraHostParameters.h"
#include "host/support/Vst3BlockStream.h"
#include "host/support/Vst3ParameterChanges.h"
#include "host/support/Vst3StereoBlock.h"

#include <gtest/gtest.h>

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <cmath>
#include <limits>
#include <numeric>

using namespace movra_test;

namespace
{
    using namespace Steinberg;

    constexpr double longBlockRate = 48000.0;
    constexpr double longBlockTempo = 137.0;

    /** A change the host sends with the block holding its sample. */
    struct TimedChange
    {
        juce::int64 sample;
        Vst::ParamID id;
        double value;
    };

    /** The VST3 parameter ID of a hosted parameter (the plug-in's own or the wrapper's MIDI
        controllers), found by name; kNoParamId when there is none. */
    Vst::ParamID vst3ParamIdOf (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        for (auto* p : plugin.getParameters())
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
                if (p->getName (1024) == name)
                    return (Vst::ParamID) hosted->getParameterID().getLargeIntValue();

        return Vst::kNoParamId;
    }

    /** A host not built on JUCE with one instance of the built module, prepared by JUCE's host
        for the announced block size. It calls the component's process itself: stereo in and out,
        its own transport playing from 0 at a steady tempo (moved on by each block it sends), and
        the changes due in each block at their offsets. Nothing it does in a call allocates. */
    class AnnouncingHost
    {
    public:
        explicit AnnouncingHost (int announcedBlockSize, const juce::String& pluginState = {})
            : plugin (loadBuiltPlugin (PluginFormat::vst3, longBlockRate, announcedBlockSize))
        {
            if (plugin == nullptr)
                return;

            if (pluginState.isNotEmpty())
            {
                const auto state = vst3HostStateFor (pluginBlockFromText (pluginState));
                plugin->setStateInformation (state.getData(), (int) state.getSize());
            }

            if (auto* component = vst3ComponentOf (*plugin))
                component->queryInterface (Vst::IAudioProcessor::iid, (void**) &processor);

            context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid
                          | Vst::ProcessContext::kTimeSigValid | Vst::ProcessContext::kProjectTimeMusicValid
                          | Vst::ProcessContext::kBarPositionValid | Vst::ProcessContext::kSystemTimeValid
                          | Vst::ProcessContext::kContTimeValid;
            context.sampleRate = longBlockRate;
            context.tempo = longBlockTempo;
            context.timeSigNumerator = 4;
            context.timeSigDenominator = 4;
        }

        ~AnnouncingHost()
        {
            if (processor != nullptr)
                processor->release();
        }

        bool isReady() const    { return processor != nullptr; }

        /** Sends the samples from start to start + numSamples of input, with the changes due
            in them, and writes what comes back into output at the same place. */
        tresult process (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output,
                         int start, int numSamples, const std::vector<TimedChange>& changes)
        {
            prepareChanges (changes, start, numSamples);
            moveTransportTo (start);

            const float* in[] = { input.getReadPointer (0, start), input.getReadPointer (1, start) };
            float* out[] = { output.getWritePointer (0, start), output.getWritePointer (1, start) };
            Vst3StereoBlock block (in, out, numSamples);
            block.data.inputParameterChanges = &inputChanges;
            block.data.processContext = &context;

            return countedProcess (block.data);
        }

        /** Processes the block as the host built it, with the buses it gives. */
        tresult processRaw (Vst::ProcessData& data)    { return countedProcess (data); }

        /** Heap allocations made on the calling thread inside the last process call. */
        int allocationsInLastCall() const noexcept  { return lastAllocations; }

        /** Announces another block size, as a host does between deactivating and activating. */
        void announce (int maxSamplesPerBlock)
        {
            auto* component = vst3ComponentOf (*plugin);
            component->setActive (false);
            Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxSamplesPerBlock, longBlockRate };
            processor->setupProcessing (setup);
            component->setActive (true);
        }

        std::unique_ptr<juce::AudioPluginInstance> plugin;

    private:
        void prepareChanges (const std::vector<TimedChange>& changes, int start, int numSamples)
        {
            inputChanges.queues.clear();

            for (const auto& c : changes)
                if (c.sample >= start && c.sample < start + numSamples)
                    inputChanges.add (c.id, (int32) (c.sample - start), c.value);
        }

        void moveTransportTo (int sample)
        {
            const auto seconds = sample / longBlockRate;
            context.projectTimeSamples = context.continousTimeSamples = sample;
            context.projectTimeMusic = seconds * longBlockTempo / 60.0;
            context.barPositionMusic = 4.0 * std::floor (context.projectTimeMusic / 4.0);
            context.systemTime = (int64) (seconds * 1.0e9);
        }

        tresult countedProcess (Vst::ProcessData& data)
        {
            AllocationCounter::arm();
            const auto result = processor->process (data);
            lastAllocations = AllocationCounter::disarm();
            return result;
        }

        Vst::IAudioProcessor* processor = nullptr;
        Vst::ProcessContext context {};
        Vst3ParamChanges inputChanges;
        int lastAllocations = 0;
    };

    /** The same block lengths, each longer one cut into lengths of at most maxLength. */
    std::vector<int> cutIntoAnnounced (const std::vector<int>& lengths, int maxLength)
    {
        std::vector<int> cut;

        for (auto length : lengths)
            for (int done = 0; done < length; done += maxLength)
                cut.push_back (juce::jmin (maxLength, length - done));

        return cut;
    }

    juce::AudioBuffer<float> longBlockInput (int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        juce::Random random (11);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

        return buffer;
    }

    // Drive and the filter moved by an LFO synchronised to the host's tempo (a 1/16 note), and the
    // drive mapped to controller 74.
    const char* const longBlockState = "<Movra isMidiEnabled=\"1\" ccMidiChan=\"0\"><MIDIMAPPING drive=\"74\"/></Movra>";
    const std::pair<const char*, double> longBlockPatch[] = {
        { "drive", 40.0 }, { "driveModDepth", 100.0 }, { "lowpassFreq", 3000.0 }, { "lowpassRes", 0.5 },
        { "filterFreqModDepth", 80.0 }, { "lfoSyncOrFree", 1.0 }, { "lfoSyncedPeriod", 25.0 },
    };
}

TEST (LongBlockHost, Vst3ProcessesALongerBlockThanAnnouncedAsTheAnnouncedBlocksWithoutAllocating)
{
    constexpr int announced = 256;
    const std::vector<int> blocks = { announced, announced, 3 * announced + 17, announced, 5 * announced + 3, announced };
    const auto reference = cutIntoAnnounced (blocks, announced);
    const auto total = std::accumulate (blocks.begin(), blocks.end(), 0);

    AllocationCounter::setFilter (nullptr);
    AnnouncingHost longBlocks (announced, longBlockState), announcedBlocks (announced, longBlockState);
    ASSERT_TRUE (longBlocks.isReady() && announcedBlocks.isReady());

    // The patch comes with the first block; controller 74 goes full up in the third piece of the
    // first long block, and down again in the fifth piece of the second.
    std::vector<TimedChange> changes;

    for (const auto& [id, value] : longBlockPatch)
    {
        const auto* param = findHostParameterSpec (id);
        changes.push_back ({ 0, vst3ParamIdOf (*longBlocks.plugin, param->name), param->toHost (value) });
        ASSERT_NE (changes.back().id, Vst::kNoParamId) << id;
    }

    const auto controller = vst3ParamIdOf (*longBlocks.plugin, "MIDI CC 0|74");
    ASSERT_NE (controller, Vst::kNoParamId);
    const auto firstLong = 2 * announced, secondLong = firstLong + blocks[2] + announced;
    changes.push_back ({ firstLong + 2 * announced + 5, controller, 1.0 });
    changes.push_back ({ secondLong + 4 * announced + 1, controller, 0.0 });

    const auto input = longBlockInput (total);
    juce::AudioBuffer<float> longOutput (2, total), announcedOutput (2, total);

    for (int i = 0, start = 0; i < (int) blocks.size(); start += blocks[(size_t) i++])
    {
        ASSERT_EQ (longBlocks.process (input, longOutput, start, blocks[(size_t) i], changes), kResultTrue);

        if (blocks[(size_t) i] > announced)
            EXPECT_EQ (longBlocks.allocationsInLastCall(), 0) << "block of " << blocks[(size_t) i] << " samples";

        if (i == 2)
            EXPECT_EQ (savedParamValue (*longBlocks.plugin, "drive"), 100.0) << "the controller in the third piece";
    }

    for (int i = 0, start = 0; i < (int) reference.size(); start += reference[(size_t) i++])
        ASSERT_EQ (announcedBlocks.process (input, announcedOutput, start, reference[(size_t) i], changes), kResultTrue);

    EXPECT_EQ (savedParamValue (*longBlocks.plugin, "drive"), 0.0) << "the controller in the fifth piece";

    double largest = 0.0;
    int firstDifferent = -1;

    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < total; ++i)
        {
            const auto difference = std::abs ((double) longOutput.getSample (c, i) - announcedOutput.getSample (c, i));
            largest = std::max (largest, difference);

            if (difference > 1.0e-5 && (firstDifferent < 0 || i < firstDifferent))
                firstDifferent = i;
        }
    }

    EXPECT_EQ (firstDifferent, -1) << "the long blocks' output leaves the announced blocks' at sample " << firstDifferent
                                   << " (largest difference " << largest << ")";
    std::printf ("largest difference between the long blocks and the announced ones: %g\n", largest);
}

TEST (LongBlockHost, Vst3SilencesALongerBlockOnBusesItDoesNotHave)
{
    constexpr int announced = 64, length = 3 * announced + 5;

    struct Case
    {
        const char* what;
        int numOutputBuses;
        int channelsOfFirstOutput;
    };

    const Case cases[] = {
        { "eight output channels on the stereo bus", 1, 8 },
        { "a second output bus", 2, 2 },
    };

    AllocationCounter::setFilter (nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        AnnouncingHost host (announced);
        ASSERT_TRUE (host.isReady());

        juce::AudioBuffer<float> input (2, length), output (16, length);
        input.clear();

        for (int ch = 0; ch < output.getNumChannels(); ++ch)
            juce::FloatVectorOperations::fill (output.getWritePointer (ch), 0.25f, length);

        // The stereo buses the plug-in has, then the output buses as this host gives them.
        Vst3StereoBlock block (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), length);
        std::vector<float*> out (output.getArrayOfWritePointers(), output.getArrayOfWritePointers() + output.getNumChannels());
        Vst::AudioBusBuffers outputBuses[2] {};
        outputBuses[0].numChannels = c.channelsOfFirstOutput;
        outputBuses[0].channelBuffers32 = out.data();
        outputBuses[1].numChannels = 2;
        outputBuses[1].channelBuffers32 = out.data() + 8;
        block.data.numOutputs = c.numOutputBuses;
        block.data.outputs = outputBuses;

        EXPECT_EQ (host.processRaw (block.data), kResultTrue);
        EXPECT_EQ (host.allocationsInLastCall(), 0);

        const auto given = c.numOutputBuses == 2 ? std::vector<int> { 0, 1, 8, 9 } : std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 };

        for (auto ch : given)
            EXPECT_EQ (output.getMagnitude (ch, 0, length), 0.0f) << "output channel " << ch;
    }
}

TEST (LongBlockHost, Vst3ProcessesTheBlocksOfAHostThatAnnouncedNoSamples)
{
    constexpr int length = 100;
    AnnouncingHost host (256);
    ASSERT_TRUE (host.isReady());
    host.announce (0);

    const auto input = longBlockInput (length);
    juce::AudioBuffer<float> output (2, length);

    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (output.getWritePointer (ch), 100.0f, length);

    ASSERT_EQ (host.process (input, output, 0, length, {}), kResultTrue);

    // Every sample came back processed (the input is within +-0.5, the defaults add no gain).
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
            ASSERT_LE (std::abs (output.getSample (ch, i)), 1.0f) << "channel " << ch << ", sample " << i;
}

// A host that breaks the protocol with a negative sample count gets no audio processed for that
// call, its buffers untouched, and the plug-in goes on and is released as usual (the heap intact).
TEST (LongBlockHost, Vst3TakesANegativeSampleCountAsNoAudio)
{
    constexpr int length = 64;

    {
        AnnouncingHost host (length);
        ASSERT_TRUE (host.isReady());

        const auto input = longBlockInput (length);
        juce::AudioBuffer<float> output (2, length);

        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (output.getWritePointer (ch), 100.0f, length);

        for (auto numSamples : { -5, -1, std::numeric_limits<int>::min() })
        {
            SCOPED_TRACE (numSamples);
            Vst3StereoBlock block (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), numSamples);
            EXPECT_EQ (host.processRaw (block.data), kResultTrue);
            EXPECT_EQ (host.allocationsInLastCall(), 0);

            for (int ch = 0; ch < 2; ++ch)
            {
                const auto range = output.findMinMax (ch, 0, length);
                EXPECT_EQ (range.getStart(), 100.0f) << "channel " << ch;
                EXPECT_EQ (range.getEnd(), 100.0f) << "channel " << ch;
            }
        }

        // The next block of the host is processed as usual.
        ASSERT_EQ (host.process (input, output, 0, length, {}), kResultTrue);
        EXPECT_LE (output.getMagnitude (0, length), 1.0f);
    }

    // A second instance is made and released on the same heap.
    AnnouncingHost next (length);
    EXPECT_TRUE (next.isReady());
}
