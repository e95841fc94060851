// What a host hears when it sets a parameter that makes the plug-in move others: the dry/wet link
// moving its partner, the LFO's switch to sync writing the division and the rate back. Each moved
// parameter reaches the host as a change of that parameter, and the host's own change is not sent
// back to it: at once when the host sets the value from its user interface's thread (VST3 as an
// edit, with or without the editor open), and in the same block when it hands the value over
// with the audio (VST3 as the block's output parameter changes, and as an edit from the message
// thread, which is what a host takes into its own controls).
#include "host/support/HostTestSupport.h"
#include "host/support/MovraHostParameters.h"
#include "host/support/Vst3Module.h"

#include <gtest/gtest.h>

// The host's side of a VST3 process call: JUCE's own host does not tell its listeners of the
// parameter changes a plug-in sends with a block, which other hosts read from the block.
#include "host/support/Vst3BlockStream.h"
#include "host/support/Vst3ParameterChanges.h"
#include "host/support/Vst3StereoBlock.h"
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <map>
#include <mutex>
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
        // Reports come on whatever thread the plug-in makes them (its own message thread too).
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            values[index] = value;
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::optional<float> valueOf (int index) const
        {
            const std::lock_guard<std::mutex> lock (mutex);
            const auto found = values.find (index);
            return found != values.end() ? std::optional<float> (found->second) : std::nullopt;
        }

        void clear()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            values.clear();
        }

    private:
        mutable std::mutex mutex;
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
            recorder.clear();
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
            return recorder.valueOf (index);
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

    //==============================================================================
    /** What a component writes into a host's stream (its state). */
    class StateWriter : public IBStream
    {
    public:
        virtual ~StateWriter() = default;

        tresult PLUGIN_API queryInterface (const TUID, void** object) override  { *object = nullptr; return kNoInterface; }
        uint32 PLUGIN_API addRef() override                                     { return 1; }
        uint32 PLUGIN_API release() override                                    { return 1; }

        tresult PLUGIN_API read (void*, int32, int32*) override                 { return kResultFalse; }

        tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
        {
            block.append (buffer, (size_t) juce::jmax (0, numBytes));

            if (numBytesWritten != nullptr)
                *numBytesWritten = juce::jmax (0, numBytes);

            return kResultTrue;
        }

        tresult PLUGIN_API seek (int64, int32, int64*) override                 { return kResultFalse; }

        tresult PLUGIN_API tell (int64* pos) override
        {
            if (pos != nullptr)
                *pos = (int64) block.getSize();

            return kResultTrue;
        }

        juce::MemoryBlock block;
    };

    /** Which of the host's two deliveries of its change the plug-in gets first. */
    enum class Delivery
    {
        readBackFirst,      // the host's control reads the value back before the next block
        blockFirst,         // the next block comes first (a busy user interface's thread)
        blockWhilePlaying   // the transport plays: the edit controller leaves the change to the block
    };

    /** A host that drives the built VST3 module as Ardour 7 does, not through JUCE. A change from
        its generic controls reaches the plug-in twice: with the next block, on the host's audio
        thread, and through the edit controller when the host's control reads the value back, on
        its user interface's thread (the test's); whichever comes first applies it. The host's own
        controls take only the plug-in's edits, which it records here from whatever thread they
        come, and hands back to the plug-in with the next block; a block's output parameter
        changes go only into its own copy of the values. The plug-in's editor is not open. */
    class ControlsHost : public Vst::IComponentHandler
    {
    public:
        ControlsHost() : module (builtModule (PluginFormat::vst3))
        {
            if (! module.isLoaded()
                 || module.getComponent()->queryInterface (Vst::IAudioProcessor::iid, (void**) &processor) != kResultOk)
                return;

            module.getController()->setComponentHandler (this);

            Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
            auto* component = module.getComponent();
            ready = processor->setupProcessing (setup) == kResultOk
                     && component->activateBus (Vst::kAudio, Vst::kInput, 0, true) == kResultOk
                     && component->activateBus (Vst::kAudio, Vst::kOutput, 0, true) == kResultOk
                     && component->setActive (true) == kResultOk
                     && processor->setProcessing (true) == kResultOk;
        }

        virtual ~ControlsHost()
        {
            if (processor == nullptr)
                return;

            processor->setProcessing (false);
            module.getComponent()->setActive (false);
            module.getController()->setComponentHandler (nullptr);
            processor->release();
        }

        bool isReady() const    { return ready; }

        /** The VST3 ID of the parameter with that name in the host's list. */
        std::optional<Vst::ParamID> idOf (const char* paramID) const
        {
            const auto name = juce::String (findHostParameterSpec (paramID)->name);
            auto* controller = module.getController();

            for (int32 i = 0; i < controller->getParameterCount(); ++i)
            {
                Vst::ParameterInfo info {};

                if (controller->getParameterInfo (i, info) == kResultOk
                     && juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.title)) == name)
                    return info.id;
            }

            return std::nullopt;
        }

        /** A click on the host's control: the value waits for the next block, and the control
            reads it back at once or later. */
        void setFromControl (Vst::ParamID id, double value)
        {
            nextBlockChanges.add (id, 0, value);
            readBacks.emplace_back (id, value);
        }

        /** The control reading its value back: the host hands it to the edit controller. */
        void readBack()
        {
            for (auto [id, value] : readBacks)
                module.getController()->setParamNormalized (id, value);

            readBacks.clear();
        }

        /** Processes one block on the host's audio thread, with the changes waiting for it and
            the edits the host's controls took since the last block. */
        void processBlock (bool playing)
        {
            {
                const std::lock_guard<std::mutex> lock (editsMutex);

                for (auto [id, value] : editsToHandBack)
                    nextBlockChanges.add (id, 0, value);

                editsToHandBack.clear();
            }

            std::thread audio ([this, playing] { process (playing); });
            audio.join();
            nextBlockChanges.queues.clear();
        }

        /** The value the host's control of a parameter took from the plug-in's last edit of it. */
        std::optional<double> controlValueOf (Vst::ParamID id) const
        {
            const std::lock_guard<std::mutex> lock (editsMutex);
            const auto found = edits.find (id);
            return found != edits.end() ? std::optional<double> (found->second) : std::nullopt;
        }

        /** The normalised value of a parameter as the plug-in itself holds it (its saved state). */
        float pluginValue (const char* paramID) const
        {
            StateWriter writer;
            module.getComponent()->getState (&writer);
            const auto state = parseHostState (writer.block);
            const auto* params = state != nullptr ? state->getChildByName ("PARAMS") : nullptr;
            return params != nullptr ? findHostParameterSpec (paramID)->toHost (params->getDoubleAttribute (paramID, -1.0))
                                     : -1.0f;
        }

        // The component handler, as the plug-in's edit controller calls it.
        tresult PLUGIN_API beginEdit (Vst::ParamID) override                       { return kResultOk; }
        tresult PLUGIN_API endEdit (Vst::ParamID) override                         { return kResultOk; }
        tresult PLUGIN_API restartComponent (int32) override                       { return kResultOk; }

        tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue value) override
        {
            const std::lock_guard<std::mutex> lock (editsMutex);
            edits[id] = value;
            editsToHandBack.emplace_back (id, value);
            return kResultOk;
        }

        tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
        {
            QUERY_INTERFACE (iid, object, FUnknown::iid, Vst::IComponentHandler)
            QUERY_INTERFACE (iid, object, Vst::IComponentHandler::iid, Vst::IComponentHandler)
            *object = nullptr;
            return kNoInterface;
        }

        uint32 PLUGIN_API addRef() override     { return 1; }
        uint32 PLUGIN_API release() override    { return 1; }

    private:
        void process (bool playing)
        {
            juce::AudioBuffer<float> inputBuffer (2, blockSize), outputBuffer (2, blockSize);
            inputBuffer.clear();
            outputBuffer.clear();

            Vst::ProcessContext context {};
            context.state = (uint32) (Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid
                                      | (playing ? Vst::ProcessContext::kPlaying : 0));
            context.sampleRate = sampleRate;
            context.tempo = 120.0;
            context.timeSigNumerator = context.timeSigDenominator = 4;

            Vst3ParamChanges outputChanges;
            Vst3StereoBlock block (inputBuffer.getArrayOfReadPointers(), outputBuffer.getArrayOfWritePointers(), blockSize);
            auto& data = block.data;
            data.inputParameterChanges = &nextBlockChanges;
            data.outputParameterChanges = &outputChanges;
            data.processContext = &context;

            EXPECT_EQ (processor->process (data), kResultTrue);
        }

        static constexpr int blockSize = 512;
        static constexpr double sampleRate = 48000.0;

        Vst3Module module;
        Vst::IAudioProcessor* processor = nullptr;
        bool ready = false;
        Vst3ParamChanges nextBlockChanges;
        std::vector<std::pair<Vst::ParamID, double>> readBacks;

        mutable std::mutex editsMutex;
        std::map<Vst::ParamID, double> edits;
        std::vector<std::pair<Vst::ParamID, double>> editsToHandBack;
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
                    const auto found = recorder.valueOf (movedIndex);
                    return found.has_value() && std::abs (*found - held) < 1.0e-5f;
                })) << id << " held at " << held << " was not reported";

                EXPECT_NEAR (plugin.getParameters()[movedIndex]->getValue(), held, 1.0e-5f) << id << " as the host shows it";
            }

            EXPECT_FALSE (recorder.valueOf (index).has_value()) << c.hostSets << " was sent back";
            plugin.removeListener (&recorder);
        }
    }
}

// Ardour 7 hands a change from its generic controls to a VST3 plug-in both with the next block
// and through the edit controller when its control reads the value back, and takes into its own
// controls (what it shows, automates and saves) only the plug-in's edits: the block's output goes
// only into its copy of the values. Whichever delivery applies the change, what the change moved
// in turn must reach the host's controls as edits, at the values the plug-in holds, and the host's
// own change must not come back; handed back to the plug-in with the next block, they change
// nothing.
TEST (LinkedChangesControlsHostConcurrency, WhatTheHostsChangeMovesReachesItsControlsWhicheverDeliveryComesFirst)
{
    const std::vector<const char*> moved { "lfoSyncedPeriod", "lfoFreeRate" };

    for (auto delivery : { Delivery::readBackFirst, Delivery::blockFirst, Delivery::blockWhilePlaying })
    {
        SCOPED_TRACE (delivery == Delivery::readBackFirst ? "the control reads the value back first"
                      : delivery == Delivery::blockFirst ? "the next block comes first"
                                                         : "the transport plays");

        ControlsHost host;
        ASSERT_TRUE (host.isReady());
        const auto sync = host.idOf ("lfoSyncOrFree");
        ASSERT_TRUE (sync.has_value());

        const bool playing = delivery == Delivery::blockWhilePlaying;
        host.processBlock (playing);

        std::vector<float> before;

        for (auto* id : moved)
            before.push_back (host.pluginValue (id));

        host.setFromControl (*sync, 1.0);

        if (delivery == Delivery::readBackFirst)
        {
            host.readBack();
            host.processBlock (playing);
        }
        else
        {
            host.processBlock (playing);
            host.readBack();
        }

        ASSERT_EQ (host.pluginValue ("lfoSyncOrFree"), 1.0f) << "the plug-in did not take the change";

        for (size_t i = 0; i < moved.size(); ++i)
        {
            const auto* id = moved[i];
            const auto held = host.pluginValue (id);
            EXPECT_GT (std::abs (held - before[i]), 1.0e-3f) << id << " did not move";

            const auto movedId = host.idOf (id);
            ASSERT_TRUE (movedId.has_value());
            EXPECT_TRUE (waitUntil ([&]
            {
                const auto shown = host.controlValueOf (*movedId);
                return shown.has_value() && std::abs (*shown - held) < 1.0e-5;
            })) << id << " held at " << held << ", the host's control shows "
                << host.controlValueOf (*movedId).value_or (-1.0);
        }

        EXPECT_FALSE (host.controlValueOf (*sync).has_value()) << "the host's own change came back";

        // The host hands its controls' values back with the next block: nothing moves.
        std::vector<float> held;

        for (auto* id : moved)
            held.push_back (host.pluginValue (id));

        host.processBlock (playing);

        for (size_t i = 0; i < moved.size(); ++i)
            EXPECT_EQ (host.pluginValue (moved[i]), held[i]) << moved[i] << " moved when the host handed it back";

        EXPECT_EQ (host.pluginValue ("lfoSyncOrFree"), 1.0f);
    }
}
