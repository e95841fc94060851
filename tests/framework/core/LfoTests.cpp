#include "framework/core/LfoModulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vantel;

namespace
{
    std::vector<int> holdLengths (RandomHoldSource& source, int numSamples)
    {
        std::vector<int> lengths;
        auto previous = source.nextValue();
        int since = 1, changes = 0;

        for (int i = 1; i < numSamples; ++i, ++since)
        {
            const auto v = source.nextValue();

            if (v != previous)
            {
                if (changes++ > 0)
                    lengths.push_back (since);

                since = 0;
                previous = v;
            }
        }

        return lengths;
    }
}

TEST (WavetableLfo, TheRisingSawWrapsToTheMinimumThroughTheGuardEntry)
{
    WavetableLfo lfo (0.0, -2.0f, 3.0f);
    lfo.setShape (WavetableLfo::risingSaw);

    EXPECT_EQ (lfo.table[0], -2.0f);
    EXPECT_EQ (lfo.table[1023], 3.0f);
    EXPECT_EQ (lfo.table[1024], -2.0f);
    EXPECT_FLOAT_EQ (lfo.valueAt (1023.5), 0.5f);
    EXPECT_FLOAT_EQ (lfo.valueAt (1023.9), -1.5f);

    // Every shape stays within its range, between any two entries.
    for (int shape = 0; shape < 5; ++shape)
    {
        lfo.setShape (shape);

        for (double p = 0.0; p < 1024.0; p += 0.37)
        {
            const auto v = lfo.valueAt (p);
            ASSERT_GE (v, -2.0f) << shape << " " << p;
            ASSERT_LE (v, 3.0f) << shape << " " << p;
        }
    }
}

TEST (WavetableLfo, ShapeCodesAndPhasesOfACycle)
{
    struct Case { int shape; double position; float value; };
    const Case cases[] = {
        { 0,   0.0, 0.5f }, { 0, 256.0, 1.0f }, { 0, 768.0, 0.0f },
        { 1, 511.0, 1.0f }, { 1, 512.0, 0.0f },
        { 2,   0.0, 0.5f }, { 2, 256.0, 1.0f }, { 2, 768.0, 0.0f },
        { 4,   0.0, 1.0f }, { 4, 1023.0, 0.0f },
        { 9, 256.0, 1.0f }, { -1, 256.0, 1.0f },   // unknown codes read the sine
    };

    WavetableLfo lfo (0.0, 0.0f, 1.0f);

    for (const auto& c : cases)
    {
        lfo.setShape (c.shape);
        EXPECT_EQ (lfo.shape, c.shape);
        EXPECT_NEAR (lfo.valueAt (c.position), c.value, 1.0e-6f) << c.shape << " " << c.position;
    }
}

TEST (WavetableLfo, PhasesComeIntoOneCycleAndReadsStayInsideTheTable)
{
    struct Case { float fraction; double phase; };
    const Case cases[] = {
        { 0.25f, 256.0 }, { 1.5f, 512.0 }, { 3.0f, 0.0 },
        { -0.25f, 768.0 }, { -1.0f, 0.0 }, { -3.75f, 256.0 },
        { -1.0e-12f, 1024.0 }, { std::numeric_limits<float>::quiet_NaN(), 0.0 },
    };

    WavetableLfo lfo (0.0, 0.0f, 1.0f);

    for (const auto& c : cases)
    {
        lfo.setPhase (c.fraction);
        EXPECT_NEAR (lfo.phase, c.phase, 1.0e-3) << c.fraction;
        EXPECT_GE (lfo.phase, 0.0);
        EXPECT_LT (lfo.phase, 1024.0);
    }

    // A negative initial phase is brought into the cycle by the constructor and setSampleRate.
    WavetableLfo late (-0.25, 0.0f, 1.0f);
    EXPECT_DOUBLE_EQ (late.phase, 768.0);
    late.setSampleRate (48000.0f);
    EXPECT_DOUBLE_EQ (late.phase, 768.0);

    // Running backwards, or faster than a cycle per sample, never leaves the table.
    for (auto hz : { -3.0f, 47000.0f, 100000.0f, -250000.0f })
    {
        WavetableLfo running (0.9, 0.0f, 1.0f);
        running.setSampleRate (48000.0f);
        running.setFrequency (hz);

        for (int i = 0; i < 10000; ++i)
        {
            const auto v = running.nextValue();
            ASSERT_TRUE (v >= 0.0f && v <= 1.0f) << hz;
            ASSERT_TRUE (running.phase >= 0.0 && running.phase < 1024.0) << hz;
        }
    }
}

TEST (WavetableLfo, FrequencyAndSampleRateSetTheSpeed)
{
    WavetableLfo lfo (0.5, 0.0f, 1.0f);
    lfo.setFrequency (2.0f);
    EXPECT_EQ (lfo.phaseIncrement, 0.0);   // no sample rate yet

    lfo.setSampleRate (1024.0f);
    EXPECT_DOUBLE_EQ (lfo.phaseIncrement, 2.0);
    lfo.nextValue();
    EXPECT_DOUBLE_EQ (lfo.phase, 514.0);

    lfo.setSampleRate (0.0f);
    EXPECT_EQ (lfo.sampleRate, 1024.0f);
}

TEST (LfoModulator, RateZeroGlidesToZeroAndBackAndTheWaveResumesWhereItStopped)
{
    auto lfo = std::make_unique<LfoModulator>();
    lfo->table.setSampleRate (1024.0f);   // one table entry per sample at 1 Hz
    lfo->randomSource.setSampleRate (1024.0f);

    // A new modulator hands no rate to its table yet: the sine at phase 0.
    float block[600];
    lfo->processBlock (block, 4);
    EXPECT_FLOAT_EQ (block[3], 0.5f);

    lfo->setShape (WavetableLfo::risingSaw);
    lfo->setRate (1.0f);
    lfo->processBlock (block, 600);
    const auto last = block[599];
    EXPECT_NEAR (last, 599.0f / 1023.0f, 1.0e-3f);

    // The glide of a new modulator stands at 0, so the output jumps there.
    lfo->setRate (0.0f);
    lfo->processBlock (block, 3);
    EXPECT_EQ (block[0], 0.0f);
    EXPECT_EQ (block[2], 0.0f);

    // Back at a rate: 0.01 per sample up to the last table value, then the saw goes on.
    lfo->setRate (1.0f);
    lfo->processBlock (block, 600);
    EXPECT_FLOAT_EQ (block[0], 0.01f);
    EXPECT_NEAR (block[40], 0.41f, 1.0e-4f);

    int arrival = 0;
    while (block[arrival] != last)
        ++arrival;

    EXPECT_EQ (arrival, 57);   // 0.58 is within a step of 0.5855: the 58th sample arrives
    EXPECT_NEAR (block[arrival + 1], 600.0f / 1023.0f, 1.0e-3f);
    const auto resumedAt = block[arrival + 1];

    // Stopping again glides from where the last glide ended, by 0.01 per sample.
    lfo->setRate (0.0f);
    lfo->processBlock (block, 100);
    EXPECT_FLOAT_EQ (block[0], last - 0.01f);
    EXPECT_NEAR (block[10], last - 0.11f, 1.0e-4f);
    EXPECT_EQ (block[99], 0.0f);
    EXPECT_GT (resumedAt, last);
}

TEST (LfoModulator, TheRandomShapeHoldsValuesAndGivesOneAtRateZero)
{
    LfoModulator lfo;
    lfo.table.setSampleRate (48000.0f);
    lfo.randomSource.setSampleRate (48000.0f);
    lfo.setShape (LfoModulator::randomShape);
    lfo.setRate (10.0f);

    std::vector<float> out (30000);
    lfo.processBlock (out.data(), (int) out.size());

    int changes = 0;

    for (size_t i = 1; i < out.size(); ++i)
    {
        ASSERT_GE (out[i], 0.0f);
        ASSERT_LT (out[i], 1.0f);
        changes += out[i] != out[i - 1] ? 1 : 0;
    }

    EXPECT_GE (changes, 5);
    EXPECT_LE (changes, 7);

    lfo.setRate (0.0f);
    lfo.processBlock (out.data(), 10);
    EXPECT_EQ (out[0], 1.0f);
    EXPECT_EQ (out[9], 1.0f);

    // Leaving the random shape returns to the table's shape of before.
    lfo.setShape (WavetableLfo::square);
    EXPECT_EQ (lfo.table.shape, WavetableLfo::square);
    lfo.setShape (LfoModulator::randomShape);
    EXPECT_EQ (lfo.table.shape, WavetableLfo::square);
}

TEST (RandomHoldSource, HoldsForThePeriodRoundedUpToWholeSamples)
{
    struct Case { float hz; int shortest, longest; };
    const Case cases[] = {
        { 10.0f,   4800, 4801 },   // a whole number of samples, give or take the rounding of the sum
        { 7.0f,    6858, 6859 },   // 6857.14 samples
        { 1000.0f, 48,   49 },
    };

    for (const auto& c : cases)
    {
        RandomHoldSource source (c.hz, 0.0f);
        source.setSampleRate (48000.0f);
        const auto lengths = holdLengths (source, 8 * (c.longest + 1));

        ASSERT_GE (lengths.size(), 5u) << c.hz;

        for (auto length : lengths)
        {
            EXPECT_GE (length, c.shortest) << c.hz;
            EXPECT_LE (length, c.longest) << c.hz;
        }
    }
}

TEST (RandomHoldSource, StartsHoldingItsInitialValueAndGivesOneAtZeroHertz)
{
    RandomHoldSource source (10.0f, 0.25f);
    source.setSampleRate (48000.0f);

    for (int i = 0; i < 4000; ++i)
        ASSERT_EQ (source.nextValue(), 0.25f);

    source.setFrequency (0.0f);
    EXPECT_EQ (source.nextValue(), 1.0f);

    // Half a period in, the next value comes after half the hold.
    source.setFrequency (10.0f);
    source.setPhase (0.5f);
    const auto held = source.nextValue();
    int samples = 1;

    while (source.nextValue() == held && samples < 10000)
        ++samples;

    EXPECT_NEAR (samples, 2400, 1);
}
