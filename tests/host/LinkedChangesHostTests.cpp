// What a host hears when it sets a parameter that makes the plug-in move others: the dry/wet link
// moving its partner, the LFO's switch to sync writing the division and the rate back. Each moved
// parameter reaches the host as a change of that parameter, and the host's own change is not sent
// back to it. The plug-in answers on threads of its own (its message thread), so the host's
// listener is called from there.
#include "host/support/HostTestSupport.h"
#include "host/support/MovraHostParameters.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

using namespace movra_test;

namespace
{
    /** The host's side: every parameter change the plug-in reports, by index, in order. */
    struct HostRecorder : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            values[index].push_back (value);
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::vector<float> valuesOf (int index)
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return values[index];
        }

        std::mutex mutex;
        std::map<int, std::vector<float>> values;
    };

    int indexOf (juce::AudioPluginInstance& plugin, const char* id)
    {
        const auto* spec = findHostParameterSpec (id);
        auto* param = spec != nullptr ? findParameter (plugin, spec->name) : nullptr;
        return param != nullptr ? param->getParameterIndex() : -1;
    }

    /** The normalised value of a parameter as the plug-in itself holds it (its saved state). */
    float pluginValue (juce::AudioPluginInstance& plugin, const char* id)
    {
        return findHostParameterSpec (id)->toHost (savedParamValue (plugin, id));
    }

    enum class HostThread { message, audio };

    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, double>> before;   // plain values the host sets first
        const char* hostSets;
        double value;                                         // plain
        std::vector<const char*> moved;
    };

    const Case cases[] = {
        { "the link moves Dry with Wet", { { "dry", -15.0 }, { "dryWetLink", 1.0 } }, "wet", 11.4, { "dry" } },
        { "the link moves Dry down to silence", { { "dry", -30.0 }, { "dryWetLink", 1.0 } }, "wet", -40.0, { "dry" } },
        { "sync writes the division and the rate back", {}, "lfoSyncOrFree", 1.0, { "lfoSyncedPeriod", "lfoFreeRate" } },
    };

    /** The host sets the value as its automation does (no report to its own listeners): on its
        message thread, or on an audio thread of its own that then processes a block, as a VST3
        host hands automation over with the audio. */
    void hostSets (juce::AudioPluginInstance& plugin, juce::AudioProcessorParameter& param, float value, HostThread where)
    {
        if (where == HostThread::message)
        {
            param.setValue (value);
            return;
        }

        std::thread audio ([&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            buffer.clear();
            juce::MidiBuffer midi;
            param.setValue (value);
            processOneBlock (plugin, buffer, midi);
        });

        audio.join();
    }
}

TEST (LinkedChangesHostConcurrency, TheHostHearsEveryParameterThePluginMovesAndNotItsOwn)
{
    for (auto format : { PluginFormat::vst3, PluginFormat::vst2 })
    {
        for (auto where : { HostThread::message, HostThread::audio })
        {
            for (const auto& c : cases)
            {
                SCOPED_TRACE (juce::String (formatName (format)) + ", " + c.what
                              + (where == HostThread::message ? ", set on the message thread" : ", set on an audio thread"));

                auto plugin = loadBuiltPlugin (format);
                ASSERT_NE (plugin, nullptr);

                for (const auto& [id, plain] : c.before)
                    setHostedParameter (*plugin, id, plain);

                const auto* spec = findHostParameterSpec (c.hostSets);
                auto* param = findParameter (*plugin, spec->name);
                ASSERT_NE (param, nullptr);

                std::vector<float> before;

                for (auto* id : c.moved)
                    before.push_back (pluginValue (*plugin, id));

                HostRecorder host;
                plugin->addListener (&host);
                hostSets (*plugin, *param, spec->toHost (c.value), where);

                // The plug-in moved each of them: the host hears each at the value the plug-in holds.
                for (size_t i = 0; i < c.moved.size(); ++i)
                {
                    const auto* id = c.moved[i];
                    const auto index = indexOf (*plugin, id);
                    const auto held = pluginValue (*plugin, id);
                    EXPECT_GT (std::abs (held - before[i]), 1.0e-3f) << id << " did not move";

                    const auto heard = [&]
                    {
                        const auto values = host.valuesOf (index);
                        return ! values.empty() && std::abs (values.back() - held) < 1.0e-5f;
                    };

                    EXPECT_TRUE (waitUntil (heard, 20000)) << id << " held at " << held << ", the host heard "
                                                           << host.valuesOf (index).size() << " values";
                    EXPECT_NEAR (plugin->getParameters()[index]->getValue(), held, 1.0e-5f) << id << " as the host shows it";
                }

                // The host's own change is not sent back to it.
                EXPECT_TRUE (host.valuesOf (param->getParameterIndex()).empty()) << c.hostSets << " was echoed";

                plugin->removeListener (&host);
            }
        }
    }
}
