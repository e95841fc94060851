#include "product/engine/MovraHiPassFilter.h"
#include "product/engine/MovraLowPassFilter.h"
#include "product/engine/StereoLadder.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
    struct Case { bool highPass; float sampleRate, cutoff, resonance, amplitude; bool modulated; };

    const Case cases[] = {
        { false, 48000, 8000, 0.0f, 0.5f, false }, { false, 44100, 200, 0.7f, 1.0f, false },
        { false, 96000, 50, 0.9f, 2.0f, false },   { false, 48000, 24000, 0.5f, 0.5f, false },
        { true, 48000, 20, 0.0f, 1.0f, false },    { true, 44100, 3000, 0.5f, 0.5f, false },
        { true, 32000, 12000, 0.9f, 2.0f, false },
        { false, 48000, 2000, 0.5f, 1.0f, true },  { true, 44100, 500, 0.8f, 1.0f, true },
    };

    std::vector<float> stereoNoise (int n, float amplitude, int seed)
    {
        juce::Random random (seed);
        std::vector<float> v ((size_t) n);

        for (auto& x : v)
            x = amplitude * (2.0f * random.nextFloat() - 1.0f);

        return v;
    }

    // A cutoff that sweeps two octaves up and down, for the modulated cases.
    float cutoffAt (const Case& c, int frame)
    {
        return c.modulated ? c.cutoff * std::exp2 (2.0f * std::sin ((float) frame * 0.003f)) : c.cutoff;
    }

    float resonanceAt (const Case& c, int frame)
    {
        return c.modulated ? c.resonance * (0.5f + 0.5f * std::cos ((float) frame * 0.005f)) : c.resonance;
    }

    /** Each channel through its own MovraLowPassFilter or MovraHiPassFilter, sample by sample. */
    void runSingleFilters (const Case& c, std::vector<float>& left, std::vector<float>& right)
    {
        for (auto* samples : { &left, &right })
        {
            MovraLowPassFilter lowPass;
            MovraHiPassFilter highPass;
            lowPass.prepare (c.sampleRate, 512);
            highPass.prepare (c.sampleRate, 512);

            for (size_t i = 0; i < samples->size(); ++i)
            {
                const auto cutoff = std::min (cutoffAt (c, (int) i), c.sampleRate / 2.0f);
                const auto resonance = resonanceAt (c, (int) i);
                auto& x = (*samples)[i];

                if (c.highPass)
                {
                    highPass.setCutoff (cutoff);
                    highPass.setResonance (resonance);
                    x = highPass.processSample (x);
                }
                else
                {
                    lowPass.setCutoff (cutoff);
                    lowPass.setResonance (resonance);
                    x = lowPass.processSample (x);
                }
            }
        }
    }

    /** Both channels through StereoLadder, in blocks of 512 frames (and chunks of weights for
        the modulated cases). */
    void runStereoLadder (const Case& c, std::vector<float>& left, std::vector<float>& right)
    {
        const auto type = c.highPass ? StereoLadder::Type::highPass : StereoLadder::Type::lowPass;
        const auto nyquist = c.sampleRate / 2.0f;
        float states[2][4] {};
        auto weights = std::make_unique<StereoLadder::Weights>();
        auto chunkWeights = std::make_unique<StereoLadder::ChunkWeights>();
        StereoLadder::makeWeights (type, std::min (c.cutoff, nyquist), c.resonance, c.sampleRate, *weights);

        const auto n = (int) left.size();

        for (int start = 0; start < n; start += 512)
        {
            const auto length = std::min (512, n - start);

            if (! c.modulated)
            {
                StereoLadder::process (*weights, states, left.data() + start, right.data() + start, length);
                continue;
            }

            for (int chunk = start; chunk < start + length; chunk += StereoLadder::chunkSize)
            {
                const auto frames = std::min (StereoLadder::chunkSize, start + length - chunk);
                float cutoffs[StereoLadder::chunkSize], resonances[StereoLadder::chunkSize];

                for (int k = 0; k < frames; ++k)
                {
                    cutoffs[k] = std::min (cutoffAt (c, chunk + k), nyquist);
                    resonances[k] = resonanceAt (c, chunk + k);
                }

                StereoLadder::makeChunkWeights (type, cutoffs, resonances, frames, c.sampleRate, *chunkWeights);
                StereoLadder::process (*chunkWeights, states, left.data() + chunk, right.data() + chunk, frames);
            }
        }
    }

}

TEST (StereoLadder, MatchesTheSingleChannelFilters)
{
    if (! StereoLadder::isAvailable())
        GTEST_SKIP() << "no SSE2 on this processor";

    for (const auto& c : cases)
    {
        auto expectedLeft = stereoNoise (5000, c.amplitude, 1), expectedRight = stereoNoise (5000, c.amplitude, 2);
        const auto inputLeft = expectedLeft, inputRight = expectedRight;
        runSingleFilters (c, expectedLeft, expectedRight);

        auto left = inputLeft, right = inputRight;
        runStereoLadder (c, left, right);

        for (size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_NEAR (left[i], expectedLeft[i], 1.0e-4 * (1.0 + std::abs (expectedLeft[i])))
                << (c.highPass ? "high-pass " : "low-pass ") << c.cutoff << " Hz, frame " << i;
            ASSERT_NEAR (right[i], expectedRight[i], 1.0e-4 * (1.0 + std::abs (expectedRight[i])))
                << (c.highPass ? "high-pass " : "low-pass ") << c.cutoff << " Hz, frame " << i;
        }
    }
}

TEST (StereoLadder, DoesTheSurroundingStagesOnTheWay)
{
    if (! StereoLadder::isAvailable())
        GTEST_SKIP() << "no SSE2 on this processor";

    auto weights = std::make_unique<StereoLadder::Weights>();
    StereoLadder::makeWeights (StereoLadder::Type::lowPass, 3000.0, 0.6, 48000.0, *weights);

    const auto inputLeft = stereoNoise (3000, 1.5f, 3), inputRight = stereoNoise (3000, 1.5f, 4);
    auto left = inputLeft, right = inputRight;
    float states[2][4] {};
    StereoLadder::Surroundings surroundings;
    surroundings.inputLevels = 64.0f;
    surroundings.wetGain = 0.7f;
    surroundings.dryGain = 0.4f;
    StereoLadder::process (*weights, states, left.data(), right.data(), (int) left.size(), surroundings);
    const std::vector<float>* outputs[2] = { &left, &right };

    // The same filter on the quantised input, mixed with the raw input.
    auto filteredLeft = inputLeft, filteredRight = inputRight;

    for (auto* v : { &filteredLeft, &filteredRight })
        for (auto& x : *v)
            x = std::nearbyint (x * 64.0f) / 64.0f;

    const Case plain { false, 48000, 3000, 0.6f, 1.0f, false };
    runSingleFilters (plain, filteredLeft, filteredRight);

    float expectedPeak = 0.0f;

    for (size_t i = 0; i < inputLeft.size(); ++i)
    {
        const float expected[2] = { 0.7f * filteredLeft[i] + 0.4f * inputLeft[i], 0.7f * filteredRight[i] + 0.4f * inputRight[i] };
        expectedPeak = std::max ({ expectedPeak, std::abs (expected[0]), std::abs (expected[1]) });

        for (int ch = 0; ch < 2; ++ch)
            ASSERT_NEAR ((*outputs[ch])[i], expected[ch], 1.0e-4 * (1.0 + std::abs (expected[ch]))) << "channel " << ch << ", frame " << i;
    }

    EXPECT_NEAR (surroundings.peak, expectedPeak, 1.0e-4 * (1.0 + expectedPeak));
}
