// The speed of the built VST3 as a host runs it: loaded through JUCE's hosting with its main
// buses as the plug-in declares them, 48 kHz, stereo, 512-sample blocks, white noise at 0.5.
// It times three patches and, in the same run and hosted the same way, Debian's Calf Crusher,
// Filter and Saturator LV2 plug-ins in series, and prints each realtime factor (seconds of
// audio per second of processing) and the ratio of the fully modulated patch's time to the
// Calf chain's. Each figure is the best of several runs, taken in turns. Processing time is the
// processor time of the benchmark's thread, so that other programs sharing the core do not
// count.
//
//   ninja -C build ModuleBenchmark && taskset -c 0 build/benchmarks/ModuleBenchmark [--seconds=20] [--runs=3]
//
// --profile=N renders only patch N (0, 1, 2; 3 for the Calf chain; 9 for the defaults with the
// host's bypass on, the cost of hosting alone) for the given seconds, for a profiler to look at.
// --baseline=<path of another Movra.vst3> times another build's patches in the same turns.
//
// Before timing it checks what it times: 2 channels in and out, and a filter stage that changes
// the signal. It exits with 1 when a check fails or a plug-in cannot be loaded.
#include "host/support/MovraHostParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int numChannels = 2;

    struct Setting { const char* id; double value; };

    struct Patch
    {
        const char* name;
        std::vector<Setting> settings;
    };

    const std::vector<Setting> stagesOn { { "drive", 50.0 }, { "crush", 50.0 }, { "downsamp", 30.0 }, { "bypassFilter", 0.0 } };

    std::vector<Setting> withSettings (std::vector<Setting> base, std::initializer_list<Setting> more)
    {
        base.insert (base.end(), more);
        return base;
    }

    const Patch patches[] = {
        { "defaults", {} },
        { "drive/crush/downsample/filter", stagesOn },
        { "everything modulated", withSettings (stagesOn, { { "lowpassRes", 0.5 },
                                                            { "driveModDepth", 100.0 }, { "crushModDepth", 100.0 },
                                                            { "downsampModDepth", 100.0 }, { "filterFreqModDepth", 100.0 },
                                                            { "filterResModDepth", 100.0 }, { "lfoFreeRate", 5.0 } }) },
    };

    const char* const calfChain[] = { "http://calf.sourceforge.net/plugins/Crusher",
                                      "http://calf.sourceforge.net/plugins/Filter",
                                      "http://calf.sourceforge.net/plugins/Saturator" };

    [[noreturn]] void fail (const juce::String& message)
    {
        std::fprintf (stderr, "ModuleBenchmark: %s\n", message.toRawUTF8());
        std::exit (1);
    }

    std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format, const juce::String& fileOrIdentifier)
    {
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, fileOrIdentifier);

        if (types.isEmpty())
            fail ("no plug-in found in " + fileOrIdentifier);

        juce::String error;
        auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);

        if (instance == nullptr)
            fail ("could not load " + fileOrIdentifier + ": " + error);

        // The buses as the plug-in declares them by default: a host that honours the
        // default-active flags runs it like this.
        if (instance->getTotalNumInputChannels() != numChannels || instance->getTotalNumOutputChannels() != numChannels)
            fail (fileOrIdentifier + " has " + juce::String (instance->getTotalNumInputChannels()) + " input and "
                  + juce::String (instance->getTotalNumOutputChannels()) + " output channels active by default, not 2");

        instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
        return instance;
    }

    /** Processing instances in series, in place. */
    struct Chain
    {
        void process (juce::AudioBuffer<float>& buffer)
        {
            for (auto& p : plugins)
            {
                midi.clear();
                p->processBlock (buffer, midi);
            }
        }

        std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
        juce::MidiBuffer midi;
    };

    std::unique_ptr<Chain> loadMovra (const juce::String& bundle, const std::vector<Setting>& settings)
    {
        juce::VST3PluginFormat format;
        auto chain = std::make_unique<Chain>();
        chain->plugins.push_back (load (format, bundle));

        for (const auto& s : settings)
            if (std::isnan (movra_test::setHostedParameter (*chain->plugins.front(), s.id, s.value)))
                fail (juce::String ("no parameter ") + s.id);

        return chain;
    }

    std::unique_ptr<Chain> loadCalf()
    {
        juce::LV2PluginFormat format;
        auto chain = std::make_unique<Chain>();

        for (auto* uri : calfChain)
            chain->plugins.push_back (load (format, uri));

        return chain;
    }

    juce::AudioBuffer<float> makeNoise (int numSamples)
    {
        juce::Random random (1);
        juce::AudioBuffer<float> noise (numChannels, numSamples);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                noise.setSample (c, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

        return noise;
    }

    /** Runs the input through the chain block by block; returns the seconds it took. When output
        is given, it receives the processed signal. */
    double threadSeconds()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
    }

    double render (Chain& chain, const juce::AudioBuffer<float>& input, int numSamples,
                   juce::AudioBuffer<float>* output = nullptr)
    {
        juce::AudioBuffer<float> block (numChannels, blockSize);
        const auto start = threadSeconds();

        for (int done = 0; done + blockSize <= numSamples; done += blockSize)
        {
            for (int c = 0; c < numChannels; ++c)
                block.copyFrom (c, 0, input, c, done % (input.getNumSamples() - blockSize), blockSize);

            chain.process (block);

            if (output != nullptr)
                for (int c = 0; c < numChannels; ++c)
                    output->copyFrom (c, done, block, c, 0, blockSize);
        }

        return threadSeconds() - start;
    }

    double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int numSamples)
    {
        return buffer.getRMSLevel (channel, start, numSamples);
    }

    /** What is timed must be what a host hears: both channels processed, each on its own input,
        and a filter stage that changes the signal. */
    void checkMovra (const juce::String& bundle, const juce::AudioBuffer<float>& noise)
    {
        const int numSamples = (int) sampleRate / 2;
        juce::AudioBuffer<float> filtered (numChannels, numSamples), bypassed (numChannels, numSamples);

        render (*loadMovra (bundle, stagesOn), noise, numSamples, &filtered);
        render (*loadMovra (bundle, withSettings (stagesOn, { { "bypassFilter", 1.0 } })), noise, numSamples, &bypassed);

        // After the fades and smoothers of a new instance have settled.
        const int from = numSamples / 2, length = numSamples - from;

        for (int c = 0; c < numChannels; ++c)
        {
            if (rms (filtered, c, from, length) < 0.01)
                fail ("channel " + juce::String (c) + " of the processed output is silent");

            juce::AudioBuffer<float> difference (1, length);
            difference.copyFrom (0, 0, filtered, c, from, length);
            difference.addFrom (0, 0, bypassed, c, from, length, -1.0f);

            if (rms (difference, 0, 0, length) < 0.05 * rms (bypassed, c, from, length))
                fail ("the filter stage does not change channel " + juce::String (c));
        }

        juce::AudioBuffer<float> sides (1, length);
        sides.copyFrom (0, 0, filtered, 0, from, length);
        sides.addFrom (0, 0, filtered, 1, from, length, -1.0f);

        if (rms (sides, 0, 0, length) < 0.01)
            fail ("the two output channels are the same: the second channel is not processed on its own input");
    }

    int argument (const juce::StringArray& args, const juce::String& name, int fallback, int minimum = 1)
    {
        for (auto& a : args)
            if (a.startsWith ("--" + name + "="))
                return juce::jmax (minimum, a.fromFirstOccurrenceOf ("=", false, false).getIntValue());

        return fallback;
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const auto seconds = argument (args, "seconds", 20);
    const auto runs = argument (args, "runs", 3);
    const auto numSamples = (int) sampleRate * seconds;

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // <bundle>.vst3/Contents/x86_64-linux/<name>.so
    const auto bundle = juce::File (MOVRA_VST3_BINARY).getParentDirectory().getParentDirectory()
                                                      .getParentDirectory().getFullPathName();
    const auto noise = makeNoise (juce::jmin (numSamples, (int) sampleRate * 20) + blockSize);

    const auto profiled = argument (args, "profile", -1, 0);

    if (profiled >= 0)
    {
        auto chain = (profiled < (int) std::size (patches) || profiled == 9) ? loadMovra (bundle, patches[profiled % 9].settings) : loadCalf();

        if (profiled == 9)
            chain->plugins.front()->getBypassParameter()->setValueNotifyingHost (1.0f);
        const auto elapsed = render (*chain, noise, numSamples);
        std::printf ("%.0fx realtime\n", numSamples / sampleRate / elapsed);
        return 0;
    }

    checkMovra (bundle, noise);

    // --baseline=<bundle.vst3>: another build of the module, its patches timed in the same turns,
    // for a before-and-after comparison that a busy machine touches alike.
    const auto baseline = args.joinIntoString (" ").fromFirstOccurrenceOf ("--baseline=", false, false)
                                                   .upToFirstOccurrenceOf (" ", false, false);

    struct Timed
    {
        juce::String name;
        std::unique_ptr<Chain> chain;
        std::vector<double> times;
    };

    std::vector<Timed> timed;

    for (const auto& p : patches)
    {
        timed.push_back ({ p.name, loadMovra (bundle, p.settings), {} });

        if (baseline.isNotEmpty())
            timed.push_back ({ juce::String (p.name) + " (baseline)", loadMovra (baseline, p.settings), {} });
    }

    timed.push_back ({ "chain of three", loadCalf(), {} });

    // A second of warm-up each, then the runs in turns, so that a busy moment of the machine
    // touches every chain alike.
    for (auto& t : timed)
        render (*t.chain, noise, (int) sampleRate);

    for (int run = 0; run < runs; ++run)
        for (auto& t : timed)
            t.times.push_back (render (*t.chain, noise, numSamples));

    const auto audioSeconds = (double) (numSamples / blockSize * blockSize) / sampleRate;

    const auto best = [] (const Timed& t) { return *std::min_element (t.times.begin(), t.times.end()); };
    const auto median = [] (const Timed& t)
    {
        auto sorted = t.times;
        std::sort (sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    };

    const auto print = [&] (const Timed& t)
    {
        std::printf ("  %-45s %8.0fx realtime (median %.0fx)\n", t.name.toRawUTF8(),
                     audioSeconds / best (t), audioSeconds / median (t));
    };

    std::printf ("Movra VST3 through JUCE's hosting, %d Hz, %d channels, %d-sample blocks, %d s of white noise at 0.5, best of %d\n",
                 (int) sampleRate, numChannels, blockSize, seconds, runs);

    for (size_t i = 0; i + 1 < timed.size(); ++i)
        print (timed[i]);

    std::printf ("Calf Crusher + Filter + Saturator (LV2), defaults\n");
    print (timed.back());

    const auto& modulated = timed[baseline.isNotEmpty() ? 4 : 2];
    std::printf ("Ratio, Movra everything modulated / Calf chain (time): %.3f (median %.3f)\n",
                 best (modulated) / best (timed.back()), median (modulated) / median (timed.back()));
    return 0;
}
