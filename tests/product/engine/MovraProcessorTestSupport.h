#pragma once

#include "framework/core/ParamSource.h"
#include "product/engine/MovraProcessor.h"

#include <cmath>
#include <memory>
#include <vector>

namespace movra_test
{

/** A play head whose position a test sets directly. */
struct TestPlayHead : juce::AudioPlayHead
{
    TestPlayHead()
    {
        info.setBpm (120.0);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
        info.setTimeInSamples (0);
        info.setPpqPosition (0.0);
    }

    juce::Optional<PositionInfo> getPosition() const override   { return info; }

    PositionInfo info;
};

/** A processor as the plug-in factory makes it. */
inline std::unique_ptr<MovraProcessor> createProcessor()
{
    auto processor = std::make_unique<MovraProcessor>();
    processor->initialise();
    return processor;
}

inline void prepare (MovraProcessor& p, double sampleRate, int blockSize, int numChannels = 2)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    p.setBusesLayout (layout);
    p.setRateAndBufferSizeDetails (sampleRate, blockSize);
    p.prepareToPlay (sampleRate, blockSize);
}

inline void set (MovraProcessor& p, const char* id, double value)
{
    p.getParamById (id)->setValue (value, vantel::paramSourceCode, nullptr);
}

inline double valueOf (MovraProcessor& p, const char* id)
{
    return p.getParamById (id)->getValue();
}

inline void process (MovraProcessor& p, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}

/** Runs silence through the processor so that every ramp, fade and smoother has arrived. */
inline void settle (MovraProcessor& p, int numChannels = 2, int numSamples = 16384, int blockSize = 512)
{
    juce::AudioBuffer<float> silence (numChannels, blockSize);

    for (int done = 0; done < numSamples; done += blockSize)
    {
        silence.clear();
        process (p, silence);
    }
}

/** Mutes the dry path and sets the wet level to unity, so the output is the wet chain alone. */
inline void listenToWetOnly (MovraProcessor& p)
{
    set (p, "bypassDrySignal", 1.0);
    set (p, "wet", 0.0);
}

inline juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float amplitude, int seed = 1)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

/** The curve of the drive's saturator, in double precision. */
inline double softClip (double x)
{
    const auto u = x >= 0 ? x * 1.99998 : x * -2.00002;
    const auto p = ((u + 3.0) * u + 6.0) * u;
    return x >= 0 ? p / (p + 12.0) : -p / (p + 12.0);
}

/** x quantised to 1/levels steps, ties to even. */
inline double quantise (double x, double levels)
{
    return std::nearbyint (x * levels) / levels;
}

/** The crush stage at 0: 24 bits, 2^23 steps per unit. */
inline double quantise24 (double x)
{
    return quantise (x, 8388608.0);
}

} // namespace movra_test
