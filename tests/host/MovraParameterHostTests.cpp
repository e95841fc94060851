// The effect's 23 parameters as a host sees them through the built VST3 module, the channel
// configuration the VST2 module announces, and the AAX plug-in IDs through the AAX module.
#include "support/HostTestSupport.h"
#include "platform/aax/MovraAaxModule.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
#include <dlfcn.h>

using namespace movra_test;

namespace
{
    struct ExpectedParam
    {
        const char* name;
        const char* label;
        int steps;
        const char* defaultText;
        std::vector<const char*> valueTexts;   // by value, from the minimum
    };

    const std::vector<const char*> divisionNames {
        "16/1d", "16/1", "16/1T", "8/1d", "8/1", "8/1T", "4/1d", "4/1", "4/1T", "2/1d", "2/1", "2/1T",
        "1/1d", "1/1", "1/1T", "1/2d", "1/2", "1/2T", "1/4d", "1/4", "1/4T", "1/8d", "1/8", "1/8T",
        "1/16d", "1/16", "1/16T", "1/32d", "1/32", "1/32T", "1/64d", "1/64", "1/64T"
    };

    const ExpectedParam expectedParams[] = {
        { "Dry",                   "dB", 661,   "-3.00",   {} },
        { "Wet",                   "dB", 661,   "-3.00",   {} },
        { "Bypass Dry Signal",     "",   2,     "0",       {} },
        { "Bypass Wet Signal",     "",   2,     "0",       {} },
        { "Dry Wet Link",          "",   2,     "unlinked", { "unlinked", "linked" } },
        { "Drive",                 "%",  1001,  "0.00",    {} },
        { "Drive Mod Depth",       "%",  1001,  "0.00",    {} },
        { "Crush",                 "%",  1001,  "0.00",    {} },
        { "Crush Mod Depth",       "%",  1001,  "0.00",    {} },
        { "Downsamp",              "%",  1001,  "0.00",    {} },
        { "Downsamp Mod Depth",    "%",  1001,  "0.00",    {} },
        { "Bypass Filter",         "",   2,     "active",  { "active", "bypassed" } },
        { "Filter Type",           "",   2,     "lowpass", { "lowpass", "hipass" } },
        { "Lowpass Freq",          "Hz", 19981, "8000.00", {} },
        { "Lowpass Res",           "",   101,   "0.00",    {} },
        { "Hipass Freq",           "Hz", 19981, "20.00",   {} },
        { "Hipass Res",            "",   101,   "0.00",    {} },
        { "Filter Freq Mod Depth", "%",  1001,  "0.00",    {} },
        { "Filter Res Mod Depth",  "%",  1001,  "0.00",    {} },
        { "LFO Sync Or Free",      "",   2,     "free",    { "free", "sync" } },
        { "LFO Free Rate",         "Hz", 1001,  "0.00",    {} },
        { "LFO Synced Period",     "",   33,    "1/4",     divisionNames },
        { "LFO Waveform",          "",   4,     "sine",    { "sine", "square", "tri", "rand" } },
    };

    constexpr int numParams = (int) std::size (expectedParams);

}

TEST (MovraVst3Parameters, HostSeesTheTwentyThreeParametersInOrder)
{
    auto plugin = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);

    const auto& params = plugin->getParameters();
    ASSERT_GE (params.size(), numParams + 1);
    EXPECT_EQ (params[numParams]->getName (100), "Bypass");   // the wrapper's own, after ours

    for (int i = 0; i < numParams; ++i)
    {
        const auto& e = expectedParams[i];
        auto* p = params[i];
        EXPECT_EQ (p->getName (100), e.name) << i;
        EXPECT_EQ (p->getLabel(), e.label) << e.name;
        EXPECT_EQ (p->getNumSteps(), e.steps) << e.name;
        EXPECT_EQ (p->getCurrentValueAsText(), e.defaultText) << e.name;
    }
}

TEST (MovraVst3Parameters, ValueTextsForEveryChoice)
{
    auto plugin = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);

    for (int i = 0; i < numParams; ++i)
    {
        const auto& texts = expectedParams[i].valueTexts;
        auto* p = plugin->getParameters()[i];

        // The wrapper answers with the text of the current value, so each choice is set first.
        for (size_t v = 0; v < texts.size(); ++v)
        {
            p->setValueNotifyingHost ((float) v / (float) (texts.size() - 1));
            EXPECT_EQ (p->getCurrentValueAsText(), texts[v]) << expectedParams[i].name << " = " << v;
        }
    }

    auto* dry = plugin->getParameters()[0];
    dry->setValueNotifyingHost (0.0f);
    EXPECT_EQ (dry->getCurrentValueAsText(), "-inf");
    dry->setValueNotifyingHost (1.0f);
    EXPECT_EQ (dry->getCurrentValueAsText(), "18.00");
}

TEST (MovraVst3Parameters, NewInstanceDefaults)
{
    auto plugin = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);

    auto skewed = [] (double value, double centre)
    {
        const auto skew = std::log (0.5) / std::log ((centre - 20.0) / 19980.0);
        return std::pow ((value - 20.0) / 19980.0, skew);
    };

    const double expectedDefaults[numParams] = {
        45.0 / 66.0, 45.0 / 66.0, 0, 0, 0,                  // dry, wet: -3 dB of -48 .. 18
        0, 0, 0, 0, 0, 0, 0, 0,
        skewed (8000.0, 1000.0), 0, 0, 0, 0, 0,
        0, 0, 19.0 / 32.0, 0
    };

    for (int i = 0; i < numParams; ++i)
    {
        auto* p = plugin->getParameters()[i];
        EXPECT_NEAR (p->getDefaultValue(), expectedDefaults[i], 1.0e-6) << expectedParams[i].name;
        EXPECT_NEAR (p->getValue(), expectedDefaults[i], 1.0e-6) << expectedParams[i].name;
    }
}

TEST (MovraVst3Parameters, StateRoundTripKeepsAllTwentyThree)
{
    auto plugin = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);

    // The sync switch first: it writes the two rate parameters itself.
    plugin->getParameters()[19]->setValueNotifyingHost (1.0f);

    for (int i = 0; i < numParams; ++i)
        if (i != 19 && i != 4)
            plugin->getParameters()[i]->setValueNotifyingHost (expectedParams[i].steps <= 4 ? 1.0f : 0.25f + 0.02f * (float) i);

    plugin->getParameters()[4]->setValueNotifyingHost (1.0f);   // the link last: it moves nothing by itself

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    processOneBlock (*plugin, buffer, midi);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    const auto saved = parseHostState (state);
    ASSERT_NE (saved, nullptr);
    auto* savedParams = saved->getChildByName ("PARAMS");
    ASSERT_NE (savedParams, nullptr);
    ASSERT_EQ (savedParams->getNumAttributes(), numParams);

    auto restored = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), (int) state.getSize());
    ASSERT_TRUE (waitForPostedMessages());

    juce::MemoryBlock restoredState;
    restored->getStateInformation (restoredState);
    const auto reloaded = parseHostState (restoredState);
    ASSERT_NE (reloaded, nullptr);
    auto* reloadedParams = reloaded->getChildByName ("PARAMS");
    ASSERT_NE (reloadedParams, nullptr);

    for (int i = 0; i < numParams; ++i)
    {
        const auto id = savedParams->getAttributeName (i);
        const auto value = savedParams->getAttributeValue (i).getDoubleValue();
        EXPECT_NEAR (reloadedParams->getDoubleAttribute (id), value, 1.0e-6 * std::max (1.0, std::abs (value))) << id;   // single precision
        EXPECT_EQ (restored->getParameters()[i]->getCurrentValueAsText(),
                   plugin->getParameters()[i]->getCurrentValueAsText()) << expectedParams[i].name;
    }

    // Every parameter was moved away from its default.
    auto fresh = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (fresh, nullptr);

    for (int i = 0; i < numParams; ++i)
        EXPECT_NE (fresh->getParameters()[i]->getCurrentValueAsText(),
                   restored->getParameters()[i]->getCurrentValueAsText()) << expectedParams[i].name;
}

TEST (MovraVst2Module, AnnouncesTwoInputsAndTwoOutputs)
{
    // What the module's entry point announces, before a host has configured any channels.
    auto* handle = dlopen (MOVRA_VST2_BINARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();

    using EntryPoint = AEffect* (*) (audioMasterCallback);
    auto entry = reinterpret_cast<EntryPoint> (dlsym (handle, "VSTPluginMain"));
    ASSERT_NE (entry, nullptr);

    auto* effect = entry ([] (AEffect*, int opcode, int, t_fstPtrInt, void*, float) -> t_fstPtrInt
    {
        return opcode == audioMasterVersion ? kVstVersion : 0;
    });

    ASSERT_NE (effect, nullptr);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
    dlclose (handle);

    // And through a host.
    auto plugin = loadBuiltPlugin (PluginFormat::vst2);
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
}

TEST (MovraVst3Module, RefusesSurroundAndKeepsStereo)
{
    auto plugin = loadBuiltPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);

    // Only an inactive VST3 plug-in is asked about a layout.
    plugin->releaseResources();

    juce::AudioProcessor::BusesLayout surround;
    surround.inputBuses.add (juce::AudioChannelSet::create5point1());
    surround.outputBuses.add (juce::AudioChannelSet::create5point1());
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (surround));

    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (mono));

    EXPECT_FALSE (plugin->setBusesLayout (surround));
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
}

TEST (MovraAaxModule, PluginIdsAndVersionText)
{
    auto* handle = dlopen (MOVRA_AAX_BINARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();

    auto create = reinterpret_cast<decltype (&movra_aax_create)> (dlsym (handle, "movra_aax_create"));
    auto destroy = reinterpret_cast<decltype (&movra_aax_destroy)> (dlsym (handle, "movra_aax_destroy"));
    auto pluginId = reinterpret_cast<decltype (&movra_aax_get_plugin_id)> (dlsym (handle, "movra_aax_get_plugin_id"));
    auto versionText = reinterpret_cast<decltype (&movra_aax_get_version_text)> (dlsym (handle, "movra_aax_get_version_text"));
    ASSERT_TRUE (create != nullptr && destroy != nullptr && pluginId != nullptr && versionText != nullptr);

    auto* instance = create();
    EXPECT_EQ (pluginId (instance, 2, 2, 0), 0x6A636162);   // 'jcab'
    EXPECT_EQ (pluginId (instance, 1, 2, 0), 0x6A636161);   // 'jcaa'
    EXPECT_EQ (pluginId (instance, 1, 1, 0), 0x6A636161);
    EXPECT_EQ (pluginId (instance, 2, 2, 1), 0x6A796162);   // 'jyab'
    EXPECT_EQ (pluginId (instance, 1, 1, 1), 0x6A796161);

    char text[64] = {};
    versionText (instance, text, (int) sizeof (text));
    EXPECT_STREQ (text, "v1.2.5 - AAX");

    destroy (instance);
    dlclose (handle);
}
