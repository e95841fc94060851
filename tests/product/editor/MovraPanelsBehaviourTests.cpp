#include "MovraPanelsTestSupport.h"

#include "framework/gui/VantelColourIds.h"
#include "product/editor/MovraColourIds.h"
#include "support/WaitUntil.h"

#include <atomic>
#include <thread>

using movra_test::MovraPanelsFixture;

namespace
{
    double shownValue (vantel::Fader* fader)     { return fader->getSlider()->getValue(); }
}

//==============================================================================
// The flags that parameter listeners raise are written on the host's threads while the message
// thread reads them (run under ThreadSanitizer with the concurrency tests).
using MovraPanelsConcurrency = movra_test::MovraPanelsFixture;

TEST_F (MovraPanelsConcurrency, BackgroundChangesShowAtTheNextRefresh)
{
    std::atomic<bool> running { true };
    std::thread automation ([this, &running]
    {
        for (int i = 0; running.load(); ++i)
        {
            set ("crushModDepth", (i % 100) * 1.0);
            set ("bypassDrySignal", i % 2);
            set ("filterFreqModDepth", (i % 50) * 2.0);
            set ("drive", (i % 1000) * 0.1);
        }
    });

    for (int i = 0; i < 200; ++i)
        tick();

    running = false;
    automation.join();

    std::thread ([this]
    {
        set ("drive", 63.2);
        set ("crushModDepth", 100.0);
        set ("bypassDrySignal", 1.0);
        set ("bypassWetSignal", 0.0);
        set ("filterType", 1.0);
        set ("filterFreqModDepth", 25.0);
        set ("lfoSyncOrFree", 1.0);
        set ("lfoSyncedPeriod", 22.0);
    }).join();

    // One refresh round shows all of it (well within two ticks of 40 ms).
    tick();

    auto& m = mainPanel();
    EXPECT_NEAR (shownValue (m.getDriveKnob()), 63.2, 1.0e-4);
    EXPECT_FLOAT_EQ (m.getCrushKnob()->modulationDepth, 1.0f);
    EXPECT_FALSE (m.getDryFader()->isEnabled());
    EXPECT_TRUE (m.getWetFader()->isEnabled());
    EXPECT_TRUE (m.getLinkToggle()->isEnabled());

    auto& f = filterPanel();
    EXPECT_FALSE (f.getLowpassFreqKnob()->isVisible());
    EXPECT_TRUE (f.getHipassFreqKnob()->isVisible());
    EXPECT_FLOAT_EQ (f.getHipassFreqKnob()->modulationDepth, 0.25f);
    EXPECT_FLOAT_EQ (f.getLowpassFreqKnob()->modulationDepth, 0.25f);

    auto& l = lfoPanel();
    EXPECT_TRUE (l.getSyncedPeriodFader()->isVisible());
    EXPECT_FALSE (l.getFreeRateFader()->isVisible());
    EXPECT_EQ (l.getDivisionList().getSelectedIndex(), 22);
    EXPECT_EQ (l.getDivisionList().getFace()->getButtonText(), "1/8");
}

TEST_F (MovraPanelsFixture, RealTimersRefreshThePanels)
{
    set ("downsampModDepth", 40.0);
    set ("bypassWetSignal", 1.0);

    movra_test::waitUntil ([this]
    {
        return mainPanel().getDownsampKnob()->modulationDepth == 0.4f && ! mainPanel().getWetFader()->isEnabled();
    });

    EXPECT_FLOAT_EQ (mainPanel().getDownsampKnob()->modulationDepth, 0.4f);
    EXPECT_FALSE (mainPanel().getWetFader()->isEnabled());
}

//==============================================================================
TEST_F (MovraPanelsFixture, MutedSignalsDisableTheirFaderAndBothMutedTheLink)
{
    auto& m = mainPanel();

    struct Case { double dryMuted, wetMuted; bool dry, wet, link; };
    for (const auto& c : { Case { 1, 0, false, true, true }, Case { 1, 1, false, false, false },
                           Case { 0, 1, true, false, true }, Case { 0, 0, true, true, true } })
    {
        set ("bypassDrySignal", c.dryMuted);
        set ("bypassWetSignal", c.wetMuted);
        tick();

        EXPECT_EQ (m.getDryFader()->isEnabled(), c.dry) << c.dryMuted << c.wetMuted;
        EXPECT_EQ (m.getWetFader()->isEnabled(), c.wet) << c.dryMuted << c.wetMuted;
        EXPECT_EQ (m.getLinkToggle()->isEnabled(), c.link) << c.dryMuted << c.wetMuted;
        // Inverted: a toggle is on while its signal is heard.
        EXPECT_EQ (m.getDryToggle()->getButton()->getToggleState(), c.dryMuted < 0.5);
    }
}

TEST_F (MovraPanelsFixture, LearnModeDisablesEveryWidgetAndRestoresTheMutedState)
{
    set ("bypassDrySignal", 1.0);
    set ("bypassFilter", 1.0);
    set ("lfoSyncOrFree", 1.0);
    tick();

    editor->setMidiLearnMode (true);
    tick();

    for (auto* widget : editor->getRegisteredWidgets())
    {
        EXPECT_FALSE (widget->isEnabled()) << widget->getParam()->getID();
        EXPECT_TRUE (widget->isInMidiLearnMode() || ! widget->getParam()->midiLearnable) << widget->getParam()->getID();
    }

    EXPECT_FALSE (lfoPanel().getDivisionList().isEnabled());

    // Automation during learning does not hand the fader back to the user.
    set ("bypassDrySignal", 0.0);
    tick();
    EXPECT_FALSE (mainPanel().getDryFader()->isEnabled());
    set ("bypassDrySignal", 1.0);

    // Leaving learn mode enables what the switches allow, and at once.
    editor->setMidiLearnMode (false);

    auto& m = mainPanel();
    EXPECT_FALSE (m.getDryFader()->isEnabled());
    EXPECT_TRUE (m.getWetFader()->isEnabled());
    EXPECT_TRUE (m.getLinkToggle()->isEnabled());

    auto& f = filterPanel();
    EXPECT_TRUE (f.getTitleToggle()->isEnabled());
    EXPECT_FALSE (f.getTypeTabs()->isEnabled());
    EXPECT_FALSE (f.getLowpassFreqKnob()->isEnabled());
    EXPECT_FALSE (f.getFreqLabel().isEnabled());

    tick();
    EXPECT_TRUE (lfoPanel().getDivisionList().isEnabled());
    EXPECT_TRUE (modDepthPanel().getFader (0)->isEnabled());
}

//==============================================================================
TEST_F (MovraPanelsFixture, BypassedFilterDisablesAllButItsTitle)
{
    auto& f = filterPanel();
    auto* title = f.getTitleToggle();
    ASSERT_TRUE (title->getButton()->getToggleState());

    title->getButton()->triggerClick();
    ASSERT_TRUE (movra_test::waitForPostedMessages());

    EXPECT_EQ (param ("bypassFilter").getValue(), 1.0);
    EXPECT_EQ (title->getTooltip(), "Turn on the filter");

    tick();
    EXPECT_TRUE (title->isEnabled());
    for (juce::Component* c : { (juce::Component*) f.getTypeTabs(), (juce::Component*) f.getLowpassFreqKnob(),
                                (juce::Component*) f.getLowpassResKnob(), (juce::Component*) &f.getFreqLabel(),
                                (juce::Component*) &f.getResLabel() })
        EXPECT_FALSE (c->isEnabled());

    // The type switch still chooses which pair shows, and the labels stay put.
    const auto labelBounds = f.getFreqLabel().getBounds();
    set ("filterType", 1.0);
    tick();
    EXPECT_FALSE (f.getLowpassResKnob()->isVisible());
    EXPECT_TRUE (f.getHipassResKnob()->isVisible());
    EXPECT_EQ (f.getFreqLabel().getBounds(), labelBounds);

    title->getButton()->triggerClick();
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    tick();
    EXPECT_EQ (param ("bypassFilter").getValue(), 0.0);
    EXPECT_EQ (title->getTooltip(), "Bypass the filter");
    EXPECT_TRUE (f.getHipassFreqKnob()->isEnabled());
}

//==============================================================================
TEST_F (MovraPanelsFixture, KnobsAndRingColours)
{
    ControlledKnob standalone (*processor, "drive");
    EXPECT_EQ (standalone.getSlider()->getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_FLOAT_EQ (standalone.modulationDepth, 0.5f);
    EXPECT_EQ (standalone.findColour (MovraColourIds::modulationRingColourId), juce::Colour (0xffbd5b06));

    auto& m = mainPanel();
    const auto gold = juce::Colour (0xffc69858), red = juce::Colour (0xffb91b18);

    // The panel's ring colour replaces the knob's own, down to its slider.
    for (auto* knob : { m.getDriveKnob(), m.getCrushKnob(), m.getDownsampKnob(), filterPanel().getHipassResKnob() })
    {
        EXPECT_EQ (knob->getSlider()->findColour (MovraColourIds::modulationRingColourId), gold);
        EXPECT_EQ (knob->getSlider()->findColour (vantel::VantelColourIds::accentColourId), red);
    }

    EXPECT_EQ (modDepthPanel().getFader (2)->getSlider()->findColour (vantel::VantelColourIds::accentColourId), gold);
    EXPECT_EQ (lfoPanel().getSyncTabs()->getTab (1)->findColour (juce::TextButton::textColourOnId), gold);
    EXPECT_EQ (lfoPanel().getWaveformTabs()->getTab (3)->findColour (vantel::VantelColourIds::frozenColourId),
               juce::Colour (0xff006d91));

    // Rings start at the parameters' depths (0 by default) and follow them.
    EXPECT_FLOAT_EQ (m.getDriveKnob()->modulationDepth, 0.0f);
    set ("driveModDepth", 50.0);
    tick();
    EXPECT_FLOAT_EQ (m.getDriveKnob()->modulationDepth, 0.5f);
}

TEST_F (MovraPanelsFixture, FadersShowTheirDecimalsAndTextBoxes)
{
    auto& m = mainPanel();
    struct Case { vantel::Fader* fader; juce::Slider::TextEntryBoxPosition box; int decimals; };

    for (const auto& c : { Case { m.getDriveKnob(), juce::Slider::TextBoxRight, 1 },
                           Case { m.getDryFader(), juce::Slider::TextBoxBelow, 1 },
                           Case { filterPanel().getLowpassFreqKnob(), juce::Slider::TextBoxRight, 0 },
                           Case { filterPanel().getHipassResKnob(), juce::Slider::TextBoxRight, 2 },
                           Case { lfoPanel().getFreeRateFader(), juce::Slider::TextBoxRight, 2 },
                           Case { lfoPanel().getSyncedPeriodFader(), juce::Slider::NoTextBox, 0 } })
    {
        auto* slider = c.fader->getSlider();
        EXPECT_EQ (slider->getTextBoxPosition(), c.box) << slider->getName();
        EXPECT_EQ (slider->getNumDecimalPlacesToDisplay(), c.decimals) << slider->getName();
        EXPECT_EQ (slider->isTextBoxEditable(), true) << slider->getName();
        EXPECT_NEAR (slider->getRotaryParameters().startAngleRadians, 3.944444f, 1.0e-6f);
        EXPECT_TRUE (slider->getRotaryParameters().stopAtEnd);
    }
}

TEST_F (MovraPanelsFixture, ClosingTheEditorDeletesItsWidgetsAndLeavesTheParametersQuiet)
{
    editor.reset();

    // Changes after the editor closed reach no panel or widget.
    for (auto* id : { "crushModDepth", "bypassDrySignal", "filterType", "lfoSyncedPeriod", "drive" })
        set (id, 1.0);

    editor.reset (dynamic_cast<MovraEditor*> (processor->createEditor()));
    tick();
    EXPECT_FLOAT_EQ (mainPanel().getCrushKnob()->modulationDepth, 0.01f);
    EXPECT_FALSE (mainPanel().getDryFader()->isEnabled());
}
