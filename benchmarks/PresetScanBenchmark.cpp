// Creating a processor scans and checks every preset of every root on the message thread. This
// compares that construction, with 2,000 factory and 500 user presets in nested banks, against
// merely reading the same files' bytes from a warm cache. The "ratio" counter of
// BM_ConstructionAgainstReading is the figure to watch: it must stay at or below 3.
#include <benchmark/benchmark.h>

#include "plugin/PluginFactory.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace
{
    constexpr int numFactoryPresets = 2000;
    constexpr int numUserPresets = 500;

    /** A temporary home with the preset folders filled, the process pointed at it. */
    struct PresetFolders
    {
        PresetFolders()
        {
            root.getFile().createDirectory();

            for (auto* sub : { "config", "shared", "data", "home" })
                root.getFile().getChildFile (sub).createDirectory();

            ::setenv ("HOME", root.getFile().getChildFile ("home").getFullPathName().toRawUTF8(), 1);
            ::setenv ("XDG_CONFIG_HOME", root.getFile().getChildFile ("config").getFullPathName().toRawUTF8(), 1);
            ::setenv ("XDG_DATA_HOME", root.getFile().getChildFile ("data").getFullPathName().toRawUTF8(), 1);
            ::setenv ("XDG_DATA_DIRS", root.getFile().getChildFile ("shared").getFullPathName().toRawUTF8(), 1);

            const auto factory = root.getFile().getChildFile ("shared/Ondrel/Movra/presets");
            const auto user = root.getFile().getChildFile ("config/Ondrel/Movra/presets");

            // Factory: 10 banks of 4 sub-banks of 50 presets; user: 5 banks of 2 sub-banks of 50.
            fill (factory, numFactoryPresets, 4);
            fill (user, numUserPresets, 2);
        }

        void fill (const juce::File& folder, int count, int subBanks)
        {
            for (int i = 0; i < count; ++i)
            {
                const auto bank = folder.getChildFile ("Bank " + juce::String (i / (50 * subBanks) + 1))
                                        .getChildFile ("Sub " + juce::String ((i / 50) % subBanks + 1));
                bank.createDirectory();

                const auto file = bank.getChildFile ("Preset " + juce::String (i + 1) + ".olpreset");
                file.replaceWithText (presetText (i));
                paths.add (file.getFullPathName());
            }
        }

        // About the size of a real preset: the product's parameters, each with a value.
        static juce::String presetText (int seed)
        {
            juce::XmlElement rootElement ("Movra");
            rootElement.setAttribute ("company", "Ondrel");
            rootElement.setAttribute ("version", "1.2.5");
            rootElement.setAttribute ("author", "Sound Design Team");
            rootElement.setAttribute ("description", "A preset for measuring scans");

            auto* params = rootElement.createNewChildElement ("PARAMS");

            for (int p = 0; p < 40; ++p)
                params->setAttribute ("parameter" + juce::String (p), juce::String ((seed * 7 + p) % 1000 * 0.0173, 6));

            return rootElement.toString();
        }

        juce::TemporaryFile root;
        juce::StringArray paths;
    };

    PresetFolders& folders()
    {
        static PresetFolders instance;
        return instance;
    }

    size_t readAllBytes (const juce::StringArray& paths)
    {
        static char buffer[1 << 16];
        size_t total = 0;

        for (auto& path : paths)
        {
            const auto fd = ::open (path.toRawUTF8(), O_RDONLY | O_CLOEXEC);

            if (fd < 0)
                continue;

            for (;;)
            {
                const auto n = ::read (fd, buffer, sizeof (buffer));

                if (n <= 0)
                    break;

                total += (size_t) n;
            }

            ::close (fd);
        }

        return total;
    }

    int constructProcessor()
    {
        std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        return processor->getParameters().size();
    }

    void BM_ReadPresetBytes (benchmark::State& state)
    {
        auto& paths = folders().paths;

        for (auto _ : state)
            benchmark::DoNotOptimize (readAllBytes (paths));
    }

    void BM_ConstructProcessor (benchmark::State& state)
    {
        folders();

        for (auto _ : state)
            benchmark::DoNotOptimize (constructProcessor());
    }

    void BM_ConstructionAgainstReading (benchmark::State& state)
    {
        using Clock = std::chrono::steady_clock;
        auto& paths = folders().paths;
        std::chrono::duration<double> reading {}, constructing {};

        readAllBytes (paths);   // warm the cache

        for (auto _ : state)
        {
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize (readAllBytes (paths));
            const auto t1 = Clock::now();
            benchmark::DoNotOptimize (constructProcessor());
            const auto t2 = Clock::now();

            reading += t1 - t0;
            constructing += t2 - t1;
        }

        state.counters["read_ms"] = 1000.0 * reading.count() / (double) state.iterations();
        state.counters["construct_ms"] = 1000.0 * constructing.count() / (double) state.iterations();
        state.counters["ratio"] = constructing.count() / reading.count();
    }
}

BENCHMARK (BM_ReadPresetBytes)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ConstructProcessor)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ConstructionAgainstReading)->Unit (benchmark::kMillisecond);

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
