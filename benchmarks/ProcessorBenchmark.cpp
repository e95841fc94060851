// processBlock of the effect's class at 48 kHz, stereo (both main buses enabled), 512-sample
// blocks, for three patches. Each run reports "realtime", how many times faster than real time
// one core processes the audio. The figures a host sees, through the built VST3, come from
// ModuleBenchmark.
//
//   ninja -C build ProcessorBenchmark && build/benchmarks/ProcessorBenchmark
#include "framework/core/ParamSource.h"
#include "product/engine/MovraProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    struct Setting { const char* id; double value; };

    void runPatch (benchmark::State& state, std::initializer_list<Setting> settings)
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        MovraProcessor processor;
        processor.initialise();

        for (const auto& s : settings)
            processor.getParamById (s.id)->setValue (s.value, vantel::paramSourceCode, nullptr);

        juce::AudioProcessor::BusesLayout stereo;
        stereo.inputBuses.add (juce::AudioChannelSet::stereo());
        stereo.outputBuses.add (juce::AudioChannelSet::stereo());

        if (! processor.setBusesLayout (stereo) || processor.getTotalNumOutputChannels() != 2)
        {
            state.SkipWithError ("the processor does not run with two channels");
            return;
        }

        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> input (2, blockSize), buffer (2, blockSize);
        juce::Random random (1);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                input.setSample (c, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            buffer.makeCopyOf (input, true);
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        state.SetItemsProcessed (state.iterations() * blockSize);
        state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * blockSize / sampleRate,
                                                         benchmark::Counter::kIsRate);
        processor.releaseResources();
    }

    void defaults (benchmark::State& state)
    {
        runPatch (state, {});
    }

    void driveCrushDownsampleFilter (benchmark::State& state)
    {
        runPatch (state, { { "drive", 50.0 }, { "crush", 50.0 }, { "downsamp", 30.0 }, { "bypassFilter", 0.0 } });
    }

    void everythingModulated (benchmark::State& state)
    {
        runPatch (state, { { "drive", 50.0 }, { "crush", 50.0 }, { "downsamp", 30.0 }, { "bypassFilter", 0.0 },
                           { "lowpassRes", 0.5 },
                           { "driveModDepth", 100.0 }, { "crushModDepth", 100.0 }, { "downsampModDepth", 100.0 },
                           { "filterFreqModDepth", 100.0 }, { "filterResModDepth", 100.0 },
                           { "lfoFreeRate", 5.0 } });
    }
}

BENCHMARK (defaults)->Name ("processBlock/a_defaults");
BENCHMARK (driveCrushDownsampleFilter)->Name ("processBlock/b_drive_crush_downsample_filter");
BENCHMARK (everythingModulated)->Name ("processBlock/c_everything_modulated_lfo_5Hz");

BENCHMARK_MAIN();
