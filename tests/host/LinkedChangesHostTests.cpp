// What a host hears when it sets a parameter that makes the plug-in move others: the dry/wet link
// moving its partner, the LFO's switch to sync writing the division and the rate back. Each moved
// parameter reaches the host as a change of that parameter, and the host's own change is not sent
// back to it: at once when the host sets the value from its user interface's thread (VST3 as an
// edit, with or without the editor open), and in the same block when it hands the value over
// with the audio (VST3 as the block's output parameter changes).
#include "host/support/HostTestSupport.h"
#include "host/support/MovraHostParameters.h"

#include <gtest/gtest.h>

// The host's side of a VST3 process call: JUCE's own host does not tell its listeners of the
// parameter changes a plug-in sends with a block, which other hosts read from the block.
#include "host/support/Vst3BlockStream.h"
#include "host/support/Vst3ParameterChanges.h"
#include "host/support/Vst3StereoBlock.h"

#include <map>
#include <optional>
#include <thread>

// After JUCE, the test framework and the VST3 interfaces (Xlib's macros).
#include "host/support/HostedEditorWindow.h"

using namespace movra_test;

namespace
{
    using namespace Steinberg;

    /** The host's listener: the last value the plug-in reported for each parameter. */
    struct HostRecorder : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override   { values[index] = value; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::map<int, float> values;
    };

    enum class HostThread { userInterface, audio };

    /** A host with one instance of the built module. It sets a parameter as its automation does
        (nothing told to its own listeners), from its user interface's thread or with the audio,
        processes one block on an audio thread of its own, and records what the plug-in reports.
        The plug-in's editor is not open, so its message thread is a thread of its own. */
    class Host
    {
    public:
        explicit Host (PluginFormat f) : format (f), plugin (loadBuiltPlugin (f))
        {
            if (plugin != nullptr)
                plugin->addListener (&recorder);
        }

        ~Host()
        {
            if (plugin != nullptr)
                plugin->removeListener (&recorder);
        }

        void setAndProcess (int index, float value, HostThread where)
        {
            // Only what the plug-in reports from here on (the host's own earlier settings told
            // its listeners too).
            recorder.values.clear();
            vst3Output.queues.clear();

            auto* param = plugin->getParameters()[index];

            if (where == HostThread::userInterface)
                param->setValue (value);

            std::thread audio ([&]
            {
                if (format == PluginFormat::vst3)
                {
                    Vst3ParamChanges in;

                    if (where == HostThread::audio)
                        in.add ((Vst::ParamID) index, 0, value);

                    processVst3Block (in);
                }
                else
                {
                    if (where == HostThread::audio)
                        param->setValue (value);

                    juce::AudioBuffer<float> buffer (2, blockSize);
                    buffer.clear();
                    juce::MidiBuffer midi;
                    processOneBlock (*plugin, buffer, midi);
                }
            });

            audio.join();
        }

        /** The value the plug-in reported for a parameter to the host's listener (a VST2
            report, a VST3 edit), if it reported one. */
        std::optional<float> heardAsEdit (int index) const
        {
            const auto found = recorder.values.find (index);
            return found != recorder.values.end() ? std::optional<float> (found->second) : std::nullopt;
        }

        /** The value the plug-in reported for a parameter with the block (VST3 output parameter
            changes), if it reported one. */
        std::optional<float> heardWithBlock (int index) const
        {
            return vst3Output.lastValueOf ((Vst::ParamID) index);   // the index is the VST3 ID
        }

        const PluginFormat format;
        std::unique_ptr<juce::AudioPluginInstance> plugin;

    private:
        void processVst3Block (Vst3ParamChanges& in)
        {
            auto* component = vst3ComponentOf (*plugin);
            Vst::IAudioProcessor* processor = nullptr;

            if (component == nullptr || component->queryInterface (Vst::IAudioProcessor::iid, (void**) &processor) != kResultOk)
            {
                ADD_FAILURE() << "no VST3 audio processor";
                return;
            }

            juce::AudioBuffer<float> inputBuffer (2, blockSize), outputBuffer (2, blockSize);
            inputBuffer.clear();
            outputBuffer.clear();

            Vst3StereoBlock block (inputBuffer.getArrayOfReadPointers(), outputBuffer.getArrayOfWritePointers(), blockSize);
            block.data.inputParameterChanges = &in;
            block.data.outputParameterChanges = &vst3Output;

            EXPECT_EQ (processor->process (block.data), kResultTrue);
            processor->release();
        }

        static constexpr int blockSize = 256;
        HostRecorder recorder;
        Vst3ParamChanges vst3Output;
    };

    int indexOf (juce::AudioPluginInstance& plugin, const char* id)
    {
        auto* param = findParameter (plugin, findHostParameterSpec (id)->name);
        return param != nullptr ? param->getParameterIndex() : -1;
    }

    /** The normalised value of a parameter as the plug-in itself holds it (its saved state). */
    float pluginValue (juce::AudioPluginInstance& plugin, const char* id)
    {
        return findHostParameterSpec (id)->toHost (savedParamValue (plugin, id));
    }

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
}

TEST (LinkedChangesHostConcurrency, TheHostHearsEveryParameterThePluginMovesAndNotItsOwn)
{
    for (auto format : { PluginFormat::vst3, PluginFormat::vst2 })
    {
        for (auto where : { HostThread::userInterface, HostThread::audio })
        {
            for (const auto& c : cases)
            {
                SCOPED_TRACE (juce::String (formatName (format)) + ", " + c.what
                              + (where == HostThread::audio ? ", set with the audio" : ", set from the user interface"));

                Host host (format);
                ASSERT_NE (host.plugin, nullptr);
                auto& plugin = *host.plugin;

                for (const auto& [id, plain] : c.before)
                    setHostedParameter (plugin, id, plain);

                std::vector<float> before;

                for (auto* id : c.moved)
                    before.push_back (pluginValue (plugin, id));

                const auto index = indexOf (plugin, c.hostSets);
                ASSERT_GE (index, 0);
                host.setAndProcess (index, findHostParameterSpec (c.hostSets)->toHost (c.value), where);

                // The plug-in moved each of them, and the host heard each at the value it holds.
                for (size_t i = 0; i < c.moved.size(); ++i)
                {
                    const auto* id = c.moved[i];
                    const auto held = pluginValue (plugin, id);
                    EXPECT_GT (std::abs (held - before[i]), 1.0e-3f) << id << " did not move";

                    // A VST3 host hears a change made with the audio in the block's output;
                    // every other change arrives as an edit.
                    const auto movedIndex = indexOf (plugin, id);
                    const auto heard = format == PluginFormat::vst3 && where == HostThread::audio
                                           ? host.heardWithBlock (movedIndex) : host.heardAsEdit (movedIndex);
                    EXPECT_TRUE (heard.has_value()) << id << " was not reported";
                    EXPECT_NEAR (heard.value_or (-1.0f), held, 1.0e-5f) << id;
                }

                // The host's own change is not sent back to it.
                EXPECT_FALSE (host.heardAsEdit (index).has_value() || host.heardWithBlock (index).has_value())
                    << c.hostSets << " was sent back";
            }
        }
    }
}

// With the editor open in a window of the host's, the plug-in's message thread is the host's
// user interface's: the host hears what its change moved at once, with no block processed (VST3
// as an edit, which hosts take into their own controls), and not its own change.
TEST (LinkedChangesEditorHost, WithTheEditorOpenTheHostHearsWhatItsChangeMovedAsEdits)
{
    for (auto format : { PluginFormat::vst3, PluginFormat::vst2 })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (formatName (format)) + ", " + c.what);

            HostedEditorWindow host (format);
            ASSERT_TRUE (host.isReady()) << host.describeMissing();
            // The editor has painted its panel: it lives on the host's message thread.
            ASSERT_TRUE (host.waitForImage ([] (const juce::Image& image)
            {
                return countBrightPixels (image, image.getBounds()) > 30;
            }));
            auto& plugin = *host.plugin;

            for (const auto& [id, plain] : c.before)
                setHostedParameter (plugin, id, plain);

            std::vector<float> before;

            for (auto* id : c.moved)
                before.push_back (pluginValue (plugin, id));

            HostRecorder recorder;
            plugin.addListener (&recorder);

            const auto index = indexOf (plugin, c.hostSets);
            ASSERT_GE (index, 0);
            plugin.getParameters()[index]->setValue (findHostParameterSpec (c.hostSets)->toHost (c.value));

            for (size_t i = 0; i < c.moved.size(); ++i)
            {
                const auto* id = c.moved[i];
                const auto held = pluginValue (plugin, id);
                EXPECT_GT (std::abs (held - before[i]), 1.0e-3f) << id << " did not move";

                const auto movedIndex = indexOf (plugin, id);
                EXPECT_TRUE (waitUntil ([&]
                {
                    const auto found = recorder.values.find (movedIndex);
                    return found != recorder.values.end() && std::abs (found->second - held) < 1.0e-5f;
                })) << id << " held at " << held << " was not reported";

                EXPECT_NEAR (plugin.getParameters()[movedIndex]->getValue(), held, 1.0e-5f) << id << " as the host shows it";
            }

            EXPECT_EQ (recorder.values.count (index), 0u) << c.hostSets << " was sent back";
            plugin.removeListener (&recorder);
        }
    }
}
