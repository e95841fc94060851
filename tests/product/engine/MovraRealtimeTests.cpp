/*
 * Runs the audio callback under an allocation counter to show that, once prepared, processing
 * allocates no memory. This holds across several parameter patches, mono and stereo, varying block
 * lengths, transport jumps and tempo changes. Only a block longer than any seen before grows the
 * work buffers. countAllocations counts only what happens inside the lambda it is given.
 */
#include "MovraProcessorTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace movra_test;

TEST (MovraRealtime, SteadyStateProcessingNeverAllocates)
{
    struct Patch { const char* description; std::vector<std::pair<const char*, double>> settings; };

    const Patch patches[] = {
        { "defaults", {} },
        { "stages without modulation", { { "drive", 50.0 }, { "crush", 50.0 }, { "downsamp", 30.0 } } },
        { "everything modulated", { { "drive", 50.0 }, { "crush", 50.0 }, { "downsamp", 30.0 }, { "filterType", 1.0 },
                                    { "driveModDepth", 100.0 }, { "crushModDepth", 100.0 }, { "downsampModDepth", 100.0 },
                                    { "filterFreqModDepth", 100.0 }, { "filterResModDepth", 100.0 },
                                    { "lfoFreeRate", 5.0 }, { "lfoWaveform", 3.0 } } },
        { "synchronised", { { "driveModDepth", 50.0 }, { "lfoSyncOrFree", 1.0 } } },
        { "filter bypassed", { { "bypassFilter", 1.0 } } },
    };

    for (const auto& patch : patches)
    {
        for (int numChannels : { 1, 2 })
        {
            // A fresh processor for each patch and channel count keeps state from an earlier run
            // out of the count.
            auto processor = createProcessor();
            prepare (*processor, 44100.0, 512, numChannels);

            TestPlayHead playHead;
            // A playing transport lets sync mode take the LFO phase from the ppq position each
            // block.
            playHead.info.setIsPlaying (true);
            processor->setPlayHead (&playHead);

            for (const auto& s : patch.settings)
                set (*processor, s.first, s.second);

            // One noise buffer serves every block. Each block's view reuses its channel pointers,
            // so no audio storage is made in the loop.
            auto buffer = makeNoise (numChannels, 512, 1.0f);
            juce::MidiBuffer midi;

            int allocations = 0;

            for (int block = 0; block < 200; ++block)
            {
                // Shorter blocks than prepared, jumps, tempo changes, and at one point the
                // settings that the chain watches changing.
                juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), numChannels, 0, block % 3 == 0 ? 512 : 128);
                playHead.info.setTimeInSamples (block * 100000);
                playHead.info.setPpqPosition (block * 0.37);
                // The tempo alternates every block, so in sync mode the LFO rate is recomputed
                // each block.
                playHead.info.setBpm (block % 2 == 0 ? 120.0 : 90.0);
                // Only processBlock is counted, so the parameter changes at block 100 happen
                // outside the count.
                allocations += countAllocations ([&] { processor->processBlock (view, midi); });

                if (block == 100)
                {
                    // One minus the current value flips these 0/1 switches whatever the patch set,
                    // which starts the filter's cross-fade and its on/off fade.
                    set (*processor, "filterType", 1.0 - valueOf (*processor, "filterType"));
                    set (*processor, "bypassFilter", 1.0 - valueOf (*processor, "bypassFilter"));
                    set (*processor, "drive", 75.0);
                }
            }

            processor->setPlayHead (nullptr);
            EXPECT_EQ (allocations, 0) << patch.description << ", " << numChannels << " channels";
        }
    }
}

TEST (MovraRealtime, OnlyABlockLongerThanAnyBeforeGrowsTheWorkBuffers)
{
    auto processor = createProcessor();
    prepare (*processor, 48000.0, 256);
    juce::MidiBuffer midi;

    auto longBlock = makeNoise (2, 4096, 0.5f);
    // The 4096-frame block exceeds the 256 frames prepared, so growing is expected here.
    EXPECT_GT (countAllocations ([&] { processor->processBlock (longBlock, midi); }), 0);

    // From then on, blocks up to that length do not allocate.
    for (int length : { 4096, 1000, 8192 / 2 })
    {
        auto block = makeNoise (2, length, 0.5f);
        // 8192 / 2 equals the 4096 already seen, so it does not grow the buffers either.
        EXPECT_EQ (countAllocations ([&] { processor->processBlock (block, midi); }), 0) << length;
    }
}
