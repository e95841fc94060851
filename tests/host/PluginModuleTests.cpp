// The built VST3 and VST2 modules, loaded through JUCE's own plug-in hosting.
#include "support/HostTestSupport.h"

#include <gtest/gtest.h>

using namespace movra_test;

namespace
{
    class BuiltModule : public ::testing::TestWithParam<PluginFormat> {};

    struct HostSideListener : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int index, float value) override    { changes.push_back ({ index, value }); }
        void parameterGestureChanged (int, bool) override               {}
        std::vector<std::pair<int, float>> changes;
    };

    // Parameters as the product's table gives them (the host finds them by name).
    struct ModuleParam
    {
        const char* name;
        const char* label;
        int steps;
        const char* text;
    };

    const ModuleParam moduleParams[] = {
        { "Drive", "%", 1001, "0.00" },
        { "Bypass Filter", "", 2, "active" },
        { "Filter Type", "", 2, "lowpass" },
        { "Lowpass Freq", "Hz", 19981, "8000.00" },
        { "LFO Sync Or Free", "", 2, "free" },
    };

    juce::MemoryBlock hostStateOf (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock block;
        plugin.getStateInformation (block);
        return block;
    }

    juce::String paramsAttribute (juce::AudioPluginInstance& plugin, const juce::String& id)
    {
        auto root = parseHostState (hostStateOf (plugin));

        if (root == nullptr)
            return "<no state>";

        for (auto* child : root->getChildIterator())
            if (child->hasTagName ("PARAMS"))
                return child->getStringAttribute (id, "<missing>");

        return "<no PARAMS>";
    }

TEST_P (BuiltModule, HostSeesTheParametersAsTheTableSays)
{
    auto plugin = loadBuiltPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "Movra");

    for (auto& e : moduleParams)
    {
        auto* p = findParameter (*plugin, e.name);
        ASSERT_NE (p, nullptr) << e.name;
        EXPECT_EQ (p->getLabel(), e.label) << e.name;
        EXPECT_EQ (p->getCurrentValueAsText(), e.text) << e.name;
        EXPECT_TRUE (p->isAutomatable()) << e.name;

        // VST2 has no step counts; VST3 hosts see each parameter's own.
        if (GetParam() == PluginFormat::vst3)
            EXPECT_EQ (p->getNumSteps(), e.steps) << e.name;
    }

    // VST2 has no defaults for the host to read.
    if (GetParam() == PluginFormat::vst3)
        EXPECT_NEAR (findParameter (*plugin, "Lowpass Freq")->getDefaultValue(),
                 std::pow ((8000.0 - 20.0) / 19980.0, std::log (0.5) / std::log (980.0 / 19980.0)), 1.0e-6);
}

TEST_P (BuiltModule, AutomatingEachParameterMovesTheRightParam)
{
    auto plugin = loadBuiltPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    auto before = parseHostState (hostStateOf (*plugin));
    ASSERT_NE (before, nullptr);
    auto* paramsBefore = before->getChildByName ("PARAMS");
    ASSERT_NE (paramsBefore, nullptr);

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    const auto numOwn = paramsBefore->getNumAttributes();

    // Each of the plug-in's own parameters, by host index, set to the far end of its range. The
    // LFO's free/sync switch is left out: it converts the rate and sets both rate parameters.
    const auto syncSwitch = plugin->getParameters().indexOf (findParameter (*plugin, "LFO Sync Or Free"));

    for (int index = 0; index < numOwn; ++index)
    {
        if (index == syncSwitch)
            continue;

        auto* hosted = plugin->getParameters()[index];
        ASSERT_NE (hosted, nullptr);
        const auto target = hosted->getValue() < 0.5f ? 1.0f : 0.0f;
        hosted->setValueNotifyingHost (target);

        buffer.clear();
        midi.clear();
        processOneBlock (*plugin, buffer, midi);

        auto after = parseHostState (hostStateOf (*plugin));
        ASSERT_NE (after, nullptr);
        auto* paramsAfter = after->getChildByName ("PARAMS");
        ASSERT_NE (paramsAfter, nullptr);

        for (int a = 0; a < numOwn; ++a)
        {
            const auto changed = paramsAfter->getAttributeValue (a) != paramsBefore->getAttributeValue (a);
            EXPECT_EQ (changed, a == index) << formatName (GetParam()) << ": automating index " << index
                                            << " moved " << paramsAfter->getAttributeName (a);
        }

        EXPECT_NEAR (hosted->getValue(), target, 1.0e-6) << index;
        before = std::move (after);
        paramsBefore = before->getChildByName ("PARAMS");
    }
}

TEST_P (BuiltModule, PluginSideChangeReachesTheHostOnce)
{
    auto plugin = loadBuiltPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    auto* drive = findParameter (*plugin, "Drive");
    auto* untouched = findParameter (*plugin, "Filter Type");
    ASSERT_NE (drive, nullptr);
    ASSERT_NE (untouched, nullptr);

    HostSideListener driveListener, untouchedListener;
    drive->addListener (&driveListener);
    untouched->addListener (&untouchedListener);

    // A state restored inside the plug-in changes Drive there; the host must hear of it once.
    const auto changed = replaceInHostState (hostStateOf (*plugin), "drive=\"0.0\"", "drive=\"2.5\"");
    ASSERT_GT (changed.getSize(), 0u);
    plugin->setStateInformation (changed.getData(), (int) changed.getSize());

    // Both wrappers report while the state is set; what they posted on the way has arrived too.
    ASSERT_TRUE (waitUntil ([&] { return std::abs (drive->getValue() - 0.025f) < 1.0e-6f; }));
    ASSERT_TRUE (waitForPostedMessages());

    drive->removeListener (&driveListener);
    untouched->removeListener (&untouchedListener);

    // VST2: the plug-in reports the change itself, once. VST3: the wrapper keeps quiet while the
    // host sets a state and the host re-reads every parameter afterwards (telling its listeners
    // of each, changed or not), so Drive hears exactly what an untouched parameter hears.
    const auto hostRefreshes = untouchedListener.changes.size();
    const auto pluginReports = GetParam() == PluginFormat::vst2 ? 1u : 0u;
    EXPECT_EQ (hostRefreshes == 0, GetParam() == PluginFormat::vst2);
    ASSERT_EQ (driveListener.changes.size(), hostRefreshes + pluginReports) << formatName (GetParam());

    for (auto& c : driveListener.changes)
        EXPECT_NEAR (c.second, 0.025f, 1.0e-6);

    EXPECT_NEAR (drive->getValue(), 0.025f, 1.0e-6);
    EXPECT_EQ (drive->getCurrentValueAsText(), "2.50");
}

TEST_P (BuiltModule, StateBlockLayoutAndRoundTrip)
{
    auto plugin = loadBuiltPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    findParameter (*plugin, "Drive")->setValueNotifyingHost (0.5f);
    findParameter (*plugin, "Filter Type")->setValueNotifyingHost (1.0f);
    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;
    processOneBlock (*plugin, buffer, midi);

    const auto hostState = hostStateOf (*plugin);
    const auto block = extractStateBlock (hostState);
    ASSERT_GT (block.getSize(), 9u);

    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (bytes + 8, (int) block.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "Movra");

    const juce::StringArray attributes { "pluginEditorWidth", "pluginEditorHeight", "isMidiEnabled",
                                         "isMidiProgramChangeEnabled", "ccMidiChan" };
    ASSERT_EQ (root->getNumAttributes(), attributes.size());

    for (int i = 0; i < attributes.size(); ++i)
        EXPECT_EQ (root->getAttributeName (i), attributes[i]);

    juce::StringArray children;
    for (auto* child : root->getChildIterator())
        children.add (child->getTagName());

    ASSERT_GE (children.size(), 3);
    EXPECT_EQ (children[0], "INSTANCEPREFS");
    EXPECT_EQ (children[1], "FROZENPARAMS");
    EXPECT_TRUE (children.contains ("PARAMS"));

    auto restored = loadBuiltPlugin (GetParam());
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (hostState.getData(), (int) hostState.getSize());
    ASSERT_TRUE (waitUntil ([&] { return findParameter (*restored, "Drive")->getCurrentValueAsText() == "50.00"; }));

    EXPECT_EQ (findParameter (*restored, "Drive")->getCurrentValueAsText(), "50.00");
    EXPECT_EQ (findParameter (*restored, "Filter Type")->getCurrentValueAsText(), "hipass");
    EXPECT_EQ (paramsAttribute (*restored, "drive").getDoubleValue(), 50.0);
}

TEST_P (BuiltModule, HostBypassLeavesTheAudioUntouched)
{
    auto plugin = loadBuiltPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    findParameter (*plugin, "Drive")->setValueNotifyingHost (1.0f);

    juce::AudioBuffer<float> input (2, 256);
    juce::Random random (7);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            input.setSample (c, i, random.nextFloat() * 1.6f - 0.8f);

    auto buffer = input;
    juce::MidiBuffer midi;
    plugin->processBlockBypassed (buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (buffer.getSample (c, i), input.getSample (c, i)) << c << ":" << i;
}

INSTANTIATE_TEST_SUITE_P (Formats, BuiltModule, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (formatName (info.param)); });

} // namespace
