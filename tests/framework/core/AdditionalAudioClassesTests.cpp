/*
 * Checks several audio helpers through their public fields and results. These are the equal-power
 * mix and output gain of OutMixProcessor as its parameters move, and the impulse response,
 * frequency selectivity and limits of ComplexOnePoleResonator. They also cover the cleared start
 * and clear() of RingBuffer and the two types used through it, and the default sizes and clear()
 * of SampleRecorder. Each test builds its own objects, so no state passes between tests.
 */
#include "AudioTestProcessor.h"

#include "framework/core/ComplexOnePoleResonator.h"
#include "framework/core/Fifo.h"
#include "framework/core/MultiDelayLine.h"
#include "framework/core/OutMixProcessor.h"
#include "framework/core/ParamFloat.h"
#include "framework/core/SampleRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vantel;
using movra_test::AudioTestProcessor;

namespace
{
    // Resets first so ringing from an earlier call does not leak in, then filters 48000 samples of
    // a unit sine in place and takes the RMS of the second half only, leaving out the onset.
    float rmsOfSine (ComplexOnePoleResonator& resonator, float hz)
    {
        resonator.reset();
        std::vector<float> x (48000);

        for (size_t i = 0; i < x.size(); ++i)
            x[i] = std::sin (2.0f * juce::MathConstants<float>::pi * hz * (float) i / resonator.sampleRate);

        resonator.processBlock (x.data(), (int) x.size());

        double sum = 0.0;

        for (size_t i = 24000; i < x.size(); ++i)
            sum += x[i] * x[i];

        return (float) std::sqrt (sum / 24000.0);
    }
}

TEST (OutMixProcessor, EqualPowerMixAndOutputGainFollowTheParameters)
{
    AudioTestProcessor processor;
    ParamFloat gain ("outGain", "Out Gain", nullptr, 0.0, -60.0, 12.0, 0.1, "dB");
    ParamFloat mix ("mix", "Mix", nullptr, 50.0, 0.0, 100.0, 0.1, "%");

    {
        // At the 0 dB default the gain is exactly 1; the -60 dB passed here is the level checked
        // below to give exactly 0.
        OutMixProcessor out (processor, -60.0, &gain, &mix);
        EXPECT_FLOAT_EQ (out.getOutputGain(), 1.0f);

        for (auto m : { 0.0, 10.0, 25.0, 50.0, 90.0, 100.0 })
        {
            mix.setValue (m, paramSourceGesture, nullptr);
            const auto d = out.getDryFactor(), w = out.getWetFactor();
            EXPECT_NEAR (d * d + w * w, 1.0f, 1.0e-6f) << m;
            // Equal power: at 25 % the wet factor is sqrt (0.25) = 0.5 and the dry factor sqrt
            // (0.75) ≈ 0.866, whose squares sum to 1.
            EXPECT_NEAR (w, std::sqrt (m / 100.0), 1.0e-6) << m;
        }

        gain.setValue (-60.0, paramSourceGesture, nullptr);
        EXPECT_EQ (out.getOutputGain(), 0.0f);
        gain.setValue (-6.0, paramSourceGesture, nullptr);
        // -6 dB is 10^(-6/20) ≈ 0.501187.
        EXPECT_NEAR (out.getOutputGain(), 0.501187f, 1.0e-5f);
    }

    // Unsubscribed with the stage gone.
    gain.setValue (6.0, paramSourceGesture, nullptr);
    mix.setValue (0.0, paramSourceGesture, nullptr);
}

TEST (ComplexOnePoleResonator, RingsAtItsFrequencyAndDecaysByTheRadius)
{
    ComplexOnePoleResonator resonator (1000.0f, 50.0f);
    resonator.prepare (48000.0f);
    ASSERT_TRUE (resonator.prepared);
    // The pole radius is exp (-bandwidth / sampleRate): exp (-50 / 48000) ≈ 0.99896.
    EXPECT_NEAR (resonator.r, std::exp (-50.0f / 48000.0f), 1.0e-7f);

    // The input enters one sample later and the output is the imaginary part.
    std::vector<float> impulse (4800, 0.0f);
    impulse[0] = 1.0f;
    resonator.processBlock (impulse.data(), (int) impulse.size());

    EXPECT_EQ (impulse[0], 0.0f);
    EXPECT_EQ (impulse[1], 0.0f);
    EXPECT_GT (impulse[2], 0.0f);

    // 48 samples per cycle; one cycle later the ringing is r^48 as strong.
    EXPECT_NEAR (impulse[2 + 48] / impulse[2], std::pow (resonator.r, 48.0f), 1.0e-4f);
    // Half a cycle on, 24 samples later, the ringing has the opposite sign and r^24 of its
    // strength.
    EXPECT_NEAR (impulse[2 + 24] / impulse[2], -std::pow (resonator.r, 24.0f), 1.0e-3f);

    // A tone at the frequency passes far louder than one two octaves away.
    EXPECT_GT (rmsOfSine (resonator, 1000.0f), 10.0f * rmsOfSine (resonator, 4000.0f));
}

TEST (ComplexOnePoleResonator, FrequencyStopsAtNyquistAndBandwidthAtZero)
{
    ComplexOnePoleResonator resonator (30000.0f, -5.0f, 2.0f);
    // A negative bandwidth is held at 0 from construction, before any prepare.
    EXPECT_EQ (resonator.bandwidth, 0.0f);

    resonator.prepare (48000.0f);
    // The 30000 Hz request is held at 48000 / 2, which puts the pole angle at 2π · 24000 / 48000 =
    // π.
    EXPECT_EQ (resonator.frequency, 24000.0f);
    EXPECT_FLOAT_EQ (resonator.angle, juce::MathConstants<float>::pi);

    // With no damping the radius is 1 and the scaling c = (1 - r^2) / r silences the output.
    EXPECT_EQ (resonator.r, 1.0f);
    EXPECT_EQ (resonator.outputGain, 0.0f);

    // A very wide band leaves nothing to ring.
    resonator.setBandwidth (1.0e9f);
    // exp (-1e9 / 48000) underflows to 0 in single precision.
    EXPECT_EQ (resonator.r, 0.0f);
    EXPECT_EQ (resonator.outputGain, 0.0f);

    // Preparing again at the same rate keeps the state.
    resonator.setBandwidth (100.0f);
    float x[4] = { 1.0f, 0.0f, 0.0f, 0.0f };
    resonator.processBlock (x, 4);
    const auto re = resonator.re;
    // At the same rate the state left by the impulse survives; at a new rate it is reset and the
    // frequency is clamped again, to 44100 / 2 = 22050.
    resonator.prepare (48000.0f);
    EXPECT_EQ (resonator.re, re);
    resonator.prepare (44100.0f);
    EXPECT_EQ (resonator.re, 0.0f);
    EXPECT_EQ (resonator.frequency, 22050.0f);
}

TEST (RingBuffer, StartsClearAndClearRewinds)
{
    RingBuffer ring (100);
    Fifo fifo (64);
    MultiDelayLine delay (32);

    // Fifo and MultiDelayLine are driven through RingBuffer pointers, so the same base-class
    // members are exercised on each of the three.
    for (RingBuffer* b : { &ring, static_cast<RingBuffer*> (&fifo), static_cast<RingBuffer*> (&delay) })
    {
        EXPECT_EQ (b->buffer.getNumChannels(), 1);
        EXPECT_EQ (b->getWriteIndex(), 0);
        EXPECT_EQ (b->buffer.getMagnitude (0, b->getLength()), 0.0f);

        b->buffer.setSample (0, 5, 1.0f);
        // Writes straight into the public buffer and index to fake earlier use before clear().
        b->writeIndex = 6;
        b->clear();

        EXPECT_EQ (b->getWriteIndex(), 0);
        EXPECT_EQ (b->buffer.getSample (0, 5), 0.0f);
    }

    EXPECT_EQ (ring.getLength(), 100);
    EXPECT_EQ (fifo.getLength(), 64);
    EXPECT_EQ (delay.getLength(), 32);

    // A negative length gives an empty buffer of length 0.
    RingBuffer empty (-4);
    EXPECT_EQ (empty.getLength(), 0);
}

TEST (SampleRecorder, StartsEmptyAndClearsEverything)
{
    // Created on the heap; the recording alone holds 764000 floats.
    auto recorder = std::make_unique<SampleRecorder>();

    EXPECT_EQ (recorder->state, -1);
    EXPECT_EQ (recorder->capacity, 764000);
    EXPECT_EQ (recorder->numChannels, 1);
    EXPECT_EQ (recorder->blockLength, 256);
    EXPECT_EQ (recorder->recording.getNumSamples(), 764000);
    EXPECT_EQ (recorder->block.getNumSamples(), 256);
    // The fifo holds twice the recording capacity.
    EXPECT_EQ (recorder->fifo.getLength(), 2 * 764000);
    EXPECT_EQ (recorder->recording.getMagnitude (0, 764000), 0.0f);

    recorder->recording.setSample (0, 1000, 0.5f);
    recorder->block.setSample (0, 10, 0.5f);
    recorder->fifo.buffer.setSample (0, 2000, 0.5f);
    // Sets the fifo's index by hand so clear() has to rewind it, as with the buffers in the
    // previous test.
    recorder->fifo.writeIndex = 2001;
    recorder->clear();

    EXPECT_EQ (recorder->recording.getSample (0, 1000), 0.0f);
    EXPECT_EQ (recorder->block.getSample (0, 10), 0.0f);
    EXPECT_EQ (recorder->fifo.buffer.getSample (0, 2000), 0.0f);
    EXPECT_EQ (recorder->fifo.getWriteIndex(), 0);
}
