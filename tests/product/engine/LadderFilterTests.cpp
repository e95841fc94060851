#include "product/engine/MovraHiPassFilter.h"
#include "product/engine/MovraLowPassFilter.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
    // The ladders written out once more in double precision, straight from their equations.
    struct ReferenceLadder
    {
        ReferenceLadder (bool highPass, double sampleRate, double cutoff, double resonance)
            : isHighPass (highPass)
        {
            const auto g = 2.0 * std::tan (juce::MathConstants<double>::pi * std::min (cutoff, sampleRate / 2) / sampleRate);
            G = g / (g + 2.0);
            a = (g - 2.0) / (g + 2.0);
            k = 3.99999 * resonance;
        }

        static double shape (double x)
        {
            const auto u = x >= 0 ? x * 1.99998 : x * -2.00002;
            const auto p = ((u + 3.0) * u + 6.0) * u;
            return x >= 0 ? p / (p + 12.0) : -p / (p + 12.0);
        }

        double process (double x)
        {
            const auto u = x / (1.0 + k);
            return (1.0 + k) * (isHighPass ? highPass (u) : lowPass (u));
        }

        double lowPass (double u)
        {
            const auto y = ((((s1 + u) * G + s2) * G + s3) * G + s4) / (1.0 + k * G * G * G * G);
            const auto v = (u - k * y) * G;
            const auto t1 = s1 + v;      s1 = shape (v - a * t1);
            const auto t2 = s2 + G * t1; s2 = G * t1 - a * t2;
            const auto t3 = s3 + G * t2; s3 = shape (G * t2 - a * t3);
            s4 = G * t3 - a * y;
            return y;
        }

        double highPass (double u)
        {
            const auto h = 1.0 - G;
            const auto y = ((((h * u - s1) * h - s2) * h - s3) * h - s4) / (1.0 + k * h * h * h * h);
            const auto e = u - k * y;
            const auto t1 = G * e + s1;  s1 = shape (G * e - a * t1);  const auto h1 = e - t1;
            const auto t2 = G * h1 + s2; s2 = G * h1 - a * t2;         const auto h2 = h1 - t2;
            const auto t3 = G * h2 + s3; s3 = shape (G * h2 - a * t3); const auto h3 = h2 - t3;
            const auto t4 = G * h3 + s4; s4 = G * h3 - a * t4;
            return y;
        }

        bool isHighPass;
        double G = 0, a = 0, k = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    };

    std::vector<float> ladderNoise (int n, float amplitude, int seed = 1)
    {
        juce::Random random (seed);
        std::vector<float> v ((size_t) n);

        for (auto& x : v)
            x = amplitude * (2.0f * random.nextFloat() - 1.0f);

        return v;
    }

    template <typename Filter>
    std::vector<float> runLadder (Filter& filter, std::vector<float> samples)
    {
        filter.processBlock (samples.data(), (int) samples.size());
        return samples;
    }

    template <typename Filter>
    double gainAt (Filter& filter, float sampleRate, float frequency)
    {
        filter.reset();
        double peak = 0;

        for (int i = 0; i < 48000; ++i)
        {
            // Quiet enough for the saturating stages to stay linear.
            const auto y = filter.processSample (0.001f * std::sin (juce::MathConstants<float>::twoPi * frequency * (float) i / sampleRate));

            if (i > 24000)
                peak = std::max (peak, (double) std::abs (y));
        }

        return peak / 0.001;
    }

    struct LadderCase { bool highPass; float sampleRate, cutoff, resonance, amplitude; };
}

TEST (LadderFilters, MatchTheirEquations)
{
    const LadderCase cases[] = {
        { false, 48000, 8000, 0.0f, 1.0f }, { false, 44100, 200, 0.7f, 0.5f }, { false, 96000, 50, 0.9f, 2.0f },
        { true, 48000, 20, 0.0f, 1.0f },    { true, 44100, 3000, 0.5f, 0.5f },  { true, 32000, 12000, 0.9f, 2.0f },
    };

    for (const auto& c : cases)
    {
        MovraLowPassFilter lowPass;
        MovraHiPassFilter highPass;
        vantel::VantelFilter& filter = c.highPass ? (vantel::VantelFilter&) highPass : lowPass;
        filter.prepare (c.sampleRate, 512);
        lowPass.setCutoff (c.cutoff);
        lowPass.setResonance (c.resonance);
        highPass.setCutoff (c.cutoff);
        highPass.setResonance (c.resonance);

        ReferenceLadder reference (c.highPass, c.sampleRate, c.cutoff, c.resonance);
        const auto input = ladderNoise (2000, c.amplitude);
        const auto output = runLadder (filter, input);

        for (size_t i = 0; i < input.size(); ++i)
        {
            const auto expected = reference.process (input[i]);
            ASSERT_NEAR (output[i], expected, 1.0e-4 * (1.0 + std::abs (expected)))
                << (c.highPass ? "high-pass " : "low-pass ") << c.cutoff << " Hz, sample " << i;
        }
    }
}

TEST (LadderFilters, PassAndStopTheirBands)
{
    MovraLowPassFilter lowPass;
    lowPass.prepare (48000.0f, 512);
    lowPass.setCutoff (1000.0f);
    EXPECT_NEAR (gainAt (lowPass, 48000.0f, 50.0f), 1.0, 0.02);
    EXPECT_LT (gainAt (lowPass, 48000.0f, 10000.0f), 0.001);   // four poles: about -80 dB

    MovraHiPassFilter highPass;
    highPass.prepare (48000.0f, 512);
    highPass.setCutoff (1000.0f);
    EXPECT_NEAR (gainAt (highPass, 48000.0f, 15000.0f), 1.0, 0.02);
    EXPECT_LT (gainAt (highPass, 48000.0f, 100.0f), 0.001);

    // Resonance lifts the cutoff region.
    lowPass.setResonance (0.9f);
    EXPECT_GT (gainAt (lowPass, 48000.0f, 1000.0f), 2.0);
}

TEST (LadderFilters, CutoffAboveNyquistIsTheNyquistFrequency)
{
    const auto input = ladderNoise (1000, 1.0f);

    // At the Nyquist frequency the low-pass passes everything and the high-pass nothing, for
    // any requested cutoff above it.
    for (float cutoff : { 24000.0f, 30000.0f, 1.0e9f })
    {
        MovraLowPassFilter lowPass;
        lowPass.prepare (48000.0f, 512);
        lowPass.setCutoff (cutoff);
        EXPECT_EQ (lowPass.getCutoff(), 24000.0f);
        const auto passed = runLadder (lowPass, input);

        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR (passed[i], input[i], 1.0e-6) << cutoff;

        MovraHiPassFilter highPass;
        highPass.prepare (48000.0f, 512);
        highPass.setCutoff (cutoff);
        const auto stopped = runLadder (highPass, input);

        for (auto y : stopped)
            ASSERT_EQ (y, 0.0f) << cutoff;
    }
}

TEST (LadderFilters, NewSampleRateReappliesTheRequestedCutoff)
{
    MovraHiPassFilter highPass;
    highPass.prepare (48000.0f, 512);
    highPass.setCutoff (20000.0f);
    EXPECT_EQ (highPass.getCutoff(), 20000.0f);

    highPass.prepare (32000.0f, 512);
    EXPECT_EQ (highPass.getCutoff(), 16000.0f);

    highPass.prepare (96000.0f, 512);
    EXPECT_EQ (highPass.getCutoff(), 20000.0f);
}

TEST (LadderFilters, ResetClearsTheStateAndStaysStableAtFullResonance)
{
    MovraLowPassFilter lowPass;
    lowPass.prepare (44100.0f, 512);
    lowPass.setCutoff (500.0f);
    lowPass.setResonance (1.0f);

    // Self-oscillation stays bounded by the saturating stages.
    auto loud = runLadder (lowPass, ladderNoise (44100, 4.0f));

    for (auto y : loud)
        ASSERT_TRUE (std::isfinite (y) && std::abs (y) < 100.0f);

    lowPass.reset();
    const auto silence = runLadder (lowPass, std::vector<float> (64, 0.0f));

    for (auto y : silence)
        EXPECT_EQ (y, 0.0f);
}

//==============================================================================
// The ladders against what four identical one-pole stages at the cutoff must give, by theory
// alone: each stage of a bilinear one-pole is 3 dB down at the cutoff, where the frequency
// axis is warped by tan (pi f / fs). With no resonance, four of them are 12 dB down at the
// cutoff and 3 dB down where each stage is 3/4 dB down: for the low-pass at
// tan (pi f / fs) = tan (pi fc / fs) sqrt (2^(1/4) - 1), for the high-pass at the inverse
// ratio; far from the cutoff they fall by 24 dB per octave.
namespace
{
    /** The filter's gain in dB at a frequency: a quiet sine (the saturating stages stay
        linear), measured over whole periods once the filter has settled. */
    double measuredGainDb (vantel::VantelFilter& filter, double sampleRate, double frequency)
    {
        filter.reset();
        const auto period = sampleRate / frequency;
        const auto settle = (int) (sampleRate / 2);
        const auto measured = (int) (std::ceil (std::max (4.0, sampleRate / 4 / period)) * period);
        const auto omega = juce::MathConstants<double>::twoPi * frequency / sampleRate;
        const auto amplitude = 0.01;
        double inPhase = 0, quadrature = 0, length = 0;

        for (int i = 0; i < settle + measured; ++i)
        {
            const auto y = filter.processSample ((float) (amplitude * std::sin (omega * i)));

            if (i >= settle)
            {
                inPhase += y * std::sin (omega * i);
                quadrature += y * std::cos (omega * i);
                length += 1;
            }
        }

        const auto gain = 2.0 * std::sqrt (inPhase * inPhase + quadrature * quadrature) / length / amplitude;
        return 20.0 * std::log10 (gain);
    }

    /** A low-pass or a high-pass with no resonance at a cutoff, prepared for a sample rate. */
    struct PreparedLadder
    {
        PreparedLadder (bool highPass, double sampleRate, double cutoff)
            : filter (highPass ? (vantel::VantelFilter&) highPassLadder : lowPassLadder)
        {
            filter.prepare ((float) sampleRate, 512);
            lowPassLadder.setCutoff ((float) cutoff);
            highPassLadder.setCutoff ((float) cutoff);
        }

        MovraLowPassFilter lowPassLadder;
        MovraHiPassFilter highPassLadder;
        vantel::VantelFilter& filter;
    };

    /** The frequency whose warped position is the cutoff's times the ratio. */
    double warpedFrequency (double sampleRate, double cutoff, double ratio)
    {
        const auto pi = juce::MathConstants<double>::pi;
        return std::atan (ratio * std::tan (pi * cutoff / sampleRate)) * sampleRate / pi;
    }
}

TEST (LadderFilters, FourPolesMinus3dBAndMinus12dBWhereTheoryPutsThem)
{
    // Each stage 3/4 dB down: (1 + r^2)^2 = sqrt 2.
    const auto quarterDecibelRatio = std::sqrt (std::pow (2.0, 0.25) - 1.0);

    struct Case { bool highPass; double sampleRate, cutoff; };

    for (const auto& c : { Case { false, 48000, 200 }, Case { false, 48000, 1000 }, Case { false, 96000, 2000 },
                           Case { true, 48000, 200 },  Case { true, 48000, 1000 },  Case { true, 44100, 5000 } })
    {
        PreparedLadder ladder (c.highPass, c.sampleRate, c.cutoff);
        auto& filter = ladder.filter;

        const auto minus3 = warpedFrequency (c.sampleRate, c.cutoff, c.highPass ? 1.0 / quarterDecibelRatio : quarterDecibelRatio);
        const auto where = std::string (c.highPass ? "high-pass " : "low-pass ") + std::to_string ((int) c.cutoff) + " Hz";

        EXPECT_NEAR (measuredGainDb (filter, c.sampleRate, c.cutoff), -12.04, 0.1) << where;
        EXPECT_NEAR (measuredGainDb (filter, c.sampleRate, minus3), -3.01, 0.1) << where << ", at " << minus3 << " Hz";
    }
}

TEST (LadderFilters, FallTwentyFourDecibelsPerOctaveFarFromTheCutoff)
{
    // Three and four octaves from the cutoff, where a four-pole slope is within 0.2 dB of its
    // asymptote (and the low-pass estimate's direct path, G^3 (1 - G), is still far below).
    struct Case { bool highPass; double sampleRate, cutoff, from, to; };

    for (const auto& c : { Case { false, 48000, 20, 160, 320 }, Case { false, 44100, 40, 320, 640 },
                           Case { true, 48000, 5000, 625, 312.5 }, Case { true, 96000, 8000, 1000, 500 } })
    {
        PreparedLadder ladder (c.highPass, c.sampleRate, c.cutoff);
        auto& filter = ladder.filter;

        const auto fall = measuredGainDb (filter, c.sampleRate, c.from) - measuredGainDb (filter, c.sampleRate, c.to);
        EXPECT_NEAR (fall, 24.0, 0.3) << (c.highPass ? "high-pass " : "low-pass ") << c.cutoff << " Hz, "
                                      << c.from << " to " << c.to << " Hz";
    }
}
