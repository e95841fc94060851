// The audio thread's cost of MIDI input: a block of controller messages through processBlock,
// with every parameter of the product mapped to one of four controllers, against the same block
// with MIDI switched off. The per-event figure should stay a small fraction of a microsecond
// plus the parameters' own notifications.
#include <benchmark/benchmark.h>

#include "framework/core/PluginProcessor.h"
#include "plugin/PluginFactory.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
    /** A temporary home, so the processor's folders and preferences land there. */
    struct TemporaryHome
    {
        TemporaryHome()
        {
            root.getFile().createDirectory();

            for (auto* variable : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS" })
            {
                const auto folder = root.getFile().getChildFile (variable);
                folder.createDirectory();
                ::setenv (variable, folder.getFullPathName().toRawUTF8(), 1);
            }
        }

        ~TemporaryHome()    { root.getFile().deleteRecursively(); }

        juce::TemporaryFile root;
    };

    void runControllers (benchmark::State& state, bool midiEnabled)
    {
        TemporaryHome home;
        std::unique_ptr<vantel::PluginProcessor> processor (dynamic_cast<vantel::PluginProcessor*> (createPluginFilter()));
        processor->prepareToPlay (48000.0, 256);
        processor->setMidiEnabled (midiEnabled);

        const auto ids = processor->getProcessorParamIDs();

        for (int i = 0; i < ids.size(); ++i)
            processor->getMidiMapper()->mapParam (1 + i % 4, ids[i]);

        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        constexpr int eventsPerBlock = 64;
        int value = 0;

        for (auto _ : state)
        {
            state.PauseTiming();
            buffer.clear();
            midi.clear();

            for (int e = 0; e < eventsPerBlock; ++e)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 1 + e % 4, (value++ % 128)), e);

            state.ResumeTiming();
            processor->processBlock (buffer, midi);
        }

        state.SetItemsProcessed (state.iterations() * eventsPerBlock);
        processor->releaseResources();
    }

    void BM_ControllersMapped (benchmark::State& state)     { runControllers (state, true); }
    void BM_ControllersMidiOff (benchmark::State& state)    { runControllers (state, false); }
}

BENCHMARK (BM_ControllersMapped);
BENCHMARK (BM_ControllersMidiOff);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
