/*
 * Exercises the plugin footer bar. Its MIDI menu holds the input channels, learn, save and the
 * user and factory MIDI presets. The tests also cover the MIDI switch and learn mode, the icon
 * buttons rebuilt after a colour change, the confirmation window that saves a mapping, and how the
 * menu button's text follows the current MIDI preset and its dirty state. FooterTest adds helpers
 * over BarsTest: loading a MIDI preset, polling for the menu button text, reading the stop
 * button's colour and adding a learnable widget. Clicks and text updates arrive asynchronously, so
 * most results are awaited. A processor with no parameters of the framework's own shows the bar
 * without any MIDI control.
 */
#include "framework/editor/BarsTestSupport.h"
#include "framework/gui/VantelColourIds.h"

#include <gtest/gtest.h>
#include <thread>

using vantel::PluginFooterComponent;
using vantel::VantelColourIds;
using vantel::test::describeMenu;

namespace
{
    class FooterTest : public vantel::test::BarsTest
    {
    protected:
        vantel::PresetFileManager& midiManager()     { return *processor->getMidiPresetManager(); }

        void loadMidiPreset (const juce::File& file)
        {
            // The assertion confirms the load really made the file current, so later checks can
            // rely on it.
            midiManager().loadPresetFile (file, nullptr);
            ASSERT_EQ (midiManager().getCurrentPresetPath(), file.getFullPathName());
        }

        bool menuButtonShows (const juce::String& text)
        {
            // The button text is updated asynchronously, so this polls until it matches rather
            // than reading it once.
            return movra_test::waitUntil ([&] { return footer().getMidiMenuButton().getButtonText() == text; }, 10000);
        }

        juce::Colour stopLearnTextColour()
        {
            // The stop button's text-off colour is what alternates while learn mode blinks.
            return footer().getStopLearnButton().findColour (juce::TextButton::textColourOffId);
        }

        /** A widget on the learnable "alpha" parameter, registered with the editor. */
        vantel::test::ValueWidget& addWidget()
        {
            // The widget is registered and made visible so learn mode reaches it like any editor
            // widget.
            auto* widget = new vantel::test::ValueWidget (*processor, "alpha");
            editor->registerWidget (widget);
            editor->addAndMakeVisible (widget);
            widget->setBounds (100, 100, 50, 50);
            return *widget;
        }
    };

    class FooterConcurrencyTest : public FooterTest {};
}

//==============================================================================
// The channel the processor already has is ticked when the bar is built, not only after a
// change while the editor is open.
TEST_F (FooterTest, MidiMenuListsChannelsLearnAndTheMidiPresets)
{
    // Presets are written before makeProcessor so the processor made next starts with them; the
    // .txt file under Bank must not appear in the menu.
    writeMidiPreset (userMidiFolder().getChildFile ("Mine.olpreset"), 20);
    writeMidiPreset (userMidiFolder().getChildFile ("Bank/Deep.olpreset"), 21);
    writeMidiPreset (userMidiFolder().getChildFile ("Bank/Other.txt"), 22);
    writeMidiPreset (factoryMidiFolder().getChildFile ("Fac.olpreset"), 23);
    makeProcessor();
    // The channel is set before the editor opens, so the tick must come from building the bar.
    processor->setMidiChannel (5);
    openEditor();
    loadMidiPreset (userMidiFolder().getChildFile ("Mine.olpreset"));

    // In the menu text, "> " opens a submenu, indented lines are its items, "id|text" gives each
    // item, " *" marks a ticked item, "---" is a separator and "#" a header.
    juce::StringArray expected { "> Input", "  1000|All Channels" };

    for (int n = 1; n <= 16; ++n)
        expected.add ("  " + juce::String (1000 + n) + "|Channel " + juce::String (n) + (n == 5 ? " *" : ""));

    // Preset ids follow the fixed items from 5, user presets first with the Bank submenu before
    // Mine, then factory ones.
    expected.addArray ({ "---", "1|MIDI Learn...", "---", "2|Save", "3|Save as...", "---", "4|Browse...",
                         "# USER Presets:", "> Bank", "  5|Deep", "6|Mine",
                         "# FACTORY Presets:", "7|Fac" });

    EXPECT_EQ (vantel::test::menuText (footer().getMidiMenu()), vantel::test::linesText (expected));
    EXPECT_EQ (footer().getMidiChannel(), 5);
    EXPECT_EQ (footer().getMidiMenuButton().getButtonText(), "MIDI : Mine");

    // A factory mapping cannot be saved over.
    loadMidiPreset (factoryMidiFolder().getChildFile ("Fac.olpreset"));
    // With a factory preset current, Save is listed but disabled.
    EXPECT_TRUE (describeMenu (footer().getMidiMenu()).contains ("2|Save (off)"));
}

TEST_F (FooterTest, MenuResultsSetTheChannelLoadPresetsAndOpenWindows)
{
    const auto mapping = writeMidiPreset (userMidiFolder().getChildFile ("Map.olpreset"), 30);
    openEditor();

    // Each channel id sets the processor's channel (1000 gives 0, all channels) and moves the tick
    // to that item.
    for (auto [id, channel] : { std::pair { 1003, 3 }, std::pair { 1016, 16 }, std::pair { 1000, 0 } })
    {
        footer().handleMidiMenuResult (id);
        EXPECT_EQ (processor->getMidiChannel(), channel);

        const auto lines = describeMenu (footer().getMidiMenu());
        const auto tickedLine = "  " + juce::String (id) + "|" + (channel == 0 ? "All Channels" : "Channel " + juce::String (channel)) + " *";
        EXPECT_TRUE (lines.contains (tickedLine)) << tickedLine;
    }

    footer().handleMidiMenuResult (PluginFooterComponent::FirstPreset);
    EXPECT_EQ (midiManager().getCurrentPresetPath(), mapping.getFullPathName());
    // Loading the preset applies its mapping: writeMidiPreset stored CC 30 for alpha.
    EXPECT_EQ (processor->getMidiMapper()->getCCForParam ("alpha"), 30);
    EXPECT_EQ (footer().getMidiMenuButton().getButtonText(), "MIDI : Map");

    footer().handleMidiMenuResult (PluginFooterComponent::SaveAs);
    footer().handleMidiMenuResult (PluginFooterComponent::Browse);
    footer().getFreezerButton().triggerClick();
    footer().getPreferencesButton().triggerClick();

    // toolWindows records the tool windows the bar asks for, in the order of the requests above.
    const juce::StringArray expected { "save MIDI preset", "MIDI presets browser", "freezer", "about 1" };
    EXPECT_TRUE (movra_test::waitUntil ([&] { return toolWindows->calls == expected; }))
        << vantel::test::linesText (toolWindows->calls);
}

//==============================================================================
TEST_F (FooterTest, LearnModeBlinksTheStopButtonAndEnds)
{
    openEditor();
    auto& widget = addWidget();
    auto& footerBar = footer();
    const auto normal = footerBar.findColour (VantelColourIds::barTextColourId);
    const auto active = footerBar.findColour (VantelColourIds::barActiveColourId);
    ASSERT_NE (normal, active);

    // MIDI is off at first: no menu button.
    EXPECT_FALSE (footerBar.getMidiSwitch().getToggleState());
    EXPECT_EQ (footerBar.getMidiSwitch().getTooltip(), "Enable MIDI");
    EXPECT_FALSE (footerBar.getMidiMenuButton().isVisible());

    footerBar.getMidiSwitch().triggerClick();
    // The switch's effect arrives after the asynchronous click, so it is awaited; program changes
    // turn on with MIDI.
    ASSERT_TRUE (movra_test::waitUntil ([&] { return processor->isMidiEnabled(); }));
    EXPECT_TRUE (processor->isMidiProgramChangeEnabled());
    EXPECT_EQ (footerBar.getMidiSwitch().getTooltip(), "Disable MIDI");
    EXPECT_TRUE (footerBar.getMidiMenuButton().isVisible());

    footerBar.handleMidiMenuResult (PluginFooterComponent::MidiLearn);
    EXPECT_TRUE (widget.isInMidiLearnMode());
    EXPECT_TRUE (footerBar.getStopLearnButton().isVisible());
    // In learn mode the stop button replaces the menu button.
    EXPECT_FALSE (footerBar.getMidiMenuButton().isVisible());

    // Every other bar button is disabled until learn mode ends.
    for (auto* b : { &footerBar.getMidiSwitch(), &footerBar.getFreezerButton(), &footerBar.getPreferencesButton(),
                     (juce::Button*) &footerBar.getMidiMenuButton() })
        EXPECT_FALSE (b->isEnabled());

    // The stop text alternates between the two colours.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return stopLearnTextColour() == active; }));
    EXPECT_TRUE (movra_test::waitUntil ([&] { return stopLearnTextColour() == normal; }));
    EXPECT_TRUE (movra_test::waitUntil ([&] { return stopLearnTextColour() == active; }));

    footerBar.getStopLearnButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! footerBar.isInMidiLearnMode(); }));
    EXPECT_FALSE (widget.isInMidiLearnMode());
    // Ending learn mode resets the colour to normal and stops the blink timer.
    EXPECT_EQ (stopLearnTextColour(), normal);
    EXPECT_FALSE (footerBar.isTimerRunning());
    EXPECT_TRUE (footerBar.getMidiMenuButton().isVisible());
    EXPECT_TRUE (footerBar.getMidiSwitch().isEnabled());
}

TEST_F (FooterTest, SwitchingMidiOffEndsLearnModeAndProgramChanges)
{
    openEditor();
    auto& widget = addWidget();

    // The switch turns program changes on and off with MIDI.
    footer().getMidiSwitch().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return processor->isMidiEnabled(); }));
    EXPECT_TRUE (processor->isMidiProgramChangeEnabled());
    footer().getMidiSwitch().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! processor->isMidiEnabled(); }));
    EXPECT_FALSE (processor->isMidiProgramChangeEnabled());
    EXPECT_FALSE (footer().getMidiMenuButton().isVisible());

    // MIDI switched off elsewhere (a restored state, say) while learning ends learn mode.
    processor->setMidiEnabled (true);
    EXPECT_TRUE (footer().getMidiMenuButton().isVisible());
    footer().setMidiLearnMode (true);
    ASSERT_TRUE (widget.isInMidiLearnMode());

    // MIDI going off ends learn mode, resets the widget and switch, and hides both menu and stop
    // buttons.
    processor->setMidiEnabled (false);
    EXPECT_FALSE (footer().isInMidiLearnMode());
    EXPECT_FALSE (widget.isInMidiLearnMode());
    EXPECT_FALSE (footer().getMidiSwitch().getToggleState());
    EXPECT_TRUE (footer().getMidiSwitch().isEnabled());
    EXPECT_FALSE (footer().getMidiMenuButton().isVisible());
    EXPECT_FALSE (footer().getStopLearnButton().isVisible());
}

// The bar re-creates its icon buttons when a colour changes; in learn mode they must stay
// disabled.
TEST_F (FooterTest, ColourChangeKeepsTheButtonsEnablementAndToggle)
{
    openEditor();
    processor->setMidiEnabled (true);
    footer().setMidiLearnMode (true);

    // The old pointer is kept only to confirm the colour change made a new switch; it is not used
    // afterwards.
    auto* oldSwitch = &footer().getMidiSwitch();
    footer().setColour (VantelColourIds::iconColourId, juce::Colours::orange);
    ASSERT_NE (&footer().getMidiSwitch(), oldSwitch);

    for (auto* b : { &footer().getMidiSwitch(), &footer().getFreezerButton(), &footer().getPreferencesButton() })
    {
        // The rebuilt buttons keep learn mode's disabled state and stay children of the footer.
        EXPECT_FALSE (b->isEnabled());
        EXPECT_EQ (b->getParentComponent(), &footer());
    }

    // The new switch keeps its toggle state, toggling behaviour and tooltip, so MIDI still reads
    // as on.
    EXPECT_TRUE (footer().getMidiSwitch().getToggleState());
    EXPECT_TRUE (footer().getMidiSwitch().getClickingTogglesState());
    EXPECT_EQ (footer().getMidiSwitch().getTooltip(), "Disable MIDI");
    EXPECT_EQ (footer().getFreezerButton().getTooltip(), "Freeze Parameters...");

    footer().setMidiLearnMode (false);
    EXPECT_TRUE (footer().getMidiSwitch().isEnabled());
    // After learn mode ends, clicking the rebuilt switch still turns MIDI off.
    footer().getMidiSwitch().triggerClick();
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! processor->isMidiEnabled(); }));
}

//==============================================================================
// "ok" saves the mapping over the preset the window asked about, even when another one became
// current meanwhile; "cancel" writes nothing.
TEST_F (FooterTest, ConfirmationSavesOverThePresetItShowed)
{
    const auto first = writeMidiPreset (userMidiFolder().getChildFile ("First.olpreset"), 40);
    const auto second = writeMidiPreset (userMidiFolder().getChildFile ("Second.olpreset"), 41);
    openEditor();
    loadMidiPreset (first);

    auto& window = footer().getConfirmationWindow();
    // The confirmation window is a child of the editor and stays hidden until needed.
    EXPECT_EQ (window.getParentComponent(), editor.get());
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (window.getName(), "Save Preset");
    EXPECT_EQ (window.getWidth(), 300);
    EXPECT_EQ (window.getHeight(), 130);

    const auto secondText = second.loadFileAsString();

    footer().handleMidiMenuResult (PluginFooterComponent::Save);
    ASSERT_TRUE (window.isVisible());
    EXPECT_EQ (footer().getConfirmationDialog().getMessageLabel().getText(), "Update midi preset with current mapping?");
    // Save stores the current preset's path when it opens the window, and that path is what the
    // confirm button writes to.
    EXPECT_EQ (footer().getConfirmationPresetPath(), first.getFullPathName());

    // Another preset becomes current and the mapping changes while the window is open.
    loadMidiPreset (second);
    processor->getMidiMapper()->mapParam (50, "beta");

    footer().getConfirmationDialog().getConfirmButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! window.isVisible(); }));

    const auto saved = juce::parseXML (first);
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (saved->getChildByName ("MIDIMAPPING"), nullptr);
    // The new mapping of beta to 50 was written into First, the preset the window showed, and
    // Second was left untouched.
    EXPECT_EQ (saved->getChildByName ("MIDIMAPPING")->getIntAttribute ("beta"), 50);
    EXPECT_EQ (second.loadFileAsString(), secondText);

    // Cancel: hidden, nothing written.
    const auto firstText = first.loadFileAsString();
    processor->getMidiMapper()->mapParam (51, "gamma");
    // showConfirmation opens the window directly for the cancel case.
    footer().showConfirmation();
    ASSERT_TRUE (window.isVisible());
    footer().getConfirmationDialog().getCancelButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! window.isVisible(); }));
    // Cancel hides the window and writes no file, although the mapping changed.
    EXPECT_EQ (first.loadFileAsString(), firstText);
    EXPECT_EQ (second.loadFileAsString(), secondText);
}

//==============================================================================
TEST_F (FooterConcurrencyTest, DirtyMarkFromAnotherThreadAndDeletedPresetsName)
{
    const auto mapping = writeMidiPreset (userMidiFolder().getChildFile ("Live.olpreset"), 60);
    openEditor();
    loadMidiPreset (mapping);
    ASSERT_TRUE (menuButtonShows ("MIDI : Live"));

    // The mapping section reports its change on the thread that made it.
    std::thread other ([this] { midiManager().stateChanged (nullptr); });
    other.join();
    EXPECT_TRUE (menuButtonShows ("MIDI : Live *"));

    ASSERT_TRUE (midiManager().savePresetFile (mapping));
    // Saving clears the dirty state, so the mark goes.
    EXPECT_TRUE (menuButtonShows ("MIDI : Live"));

    // Deleting the current mapping brings back "MIDI...", and a later change keeps it.
    ASSERT_TRUE (midiManager().deletePreset (mapping));
    // Deleting the current preset clears its path and the button falls back to "MIDI...".
    EXPECT_TRUE (menuButtonShows ("MIDI..."));
    EXPECT_TRUE (footer().getCurrentPresetPath().isEmpty());

    std::thread later ([this] { midiManager().stateChanged (nullptr); });
    later.join();
    ASSERT_TRUE (midiManager().isDirty());
    // Waiting for the pending text update first makes the check below read the final text rather
    // than a stale one.
    ASSERT_TRUE (movra_test::waitUntil ([this] { return ! footer().isTextUpdatePending(); }));
    // With no current preset, a dirty mapping adds no mark.
    EXPECT_EQ (footer().getMidiMenuButton().getButtonText(), "MIDI...");
}

//==============================================================================
namespace
{
    /** A processor with no parameters of the framework's own. */
    class BareProcessor : public vantel::PluginProcessor
    {
    public:
        // initialise is called in the constructor, so the processor is ready before a footer is
        // built on it.
        BareProcessor()     { initialise(); }

        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        double getTailLengthSeconds() const override                { return 0.0; }
        void processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        int getReleaseYear() override                               { return 2016; }
        void paramValueChanged (vantel::Param*, double, double, int) override {}
    };
}

TEST (FooterWithoutParameters, ShowsNoMidiControls)
{
    BareProcessor processor;
    // MIDI is on, so the missing controls below come from the lack of parameters, not from the
    // switch state.
    processor.setMidiEnabled (true);

    // A footer with a null editor, built straight on the bare processor.
    vantel::PluginFooterComponent footer (nullptr, processor);
    footer.setSize (750, 28);
    EXPECT_FALSE (footer.getMidiSwitch().isVisible());
    EXPECT_FALSE (footer.getMidiMenuButton().isVisible());
    EXPECT_FALSE (footer.getStopLearnButton().isVisible());
    EXPECT_TRUE (footer.getFreezerButton().isVisible());
    EXPECT_TRUE (footer.getPreferencesButton().isVisible());

    // Rebuilding the icon buttons after a colour change must not make the MIDI controls visible.
    footer.setColour (VantelColourIds::iconColourId, juce::Colours::orange);
    EXPECT_FALSE (footer.getMidiSwitch().isVisible());
    EXPECT_FALSE (footer.getMidiMenuButton().isVisible());
}
