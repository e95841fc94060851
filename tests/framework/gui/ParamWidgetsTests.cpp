/*
 * Tests for the parameter-bound widgets Fader, VantelSlider, Toggle and TabWidget, each built on a
 * WidgetTestProcessor that counts changes and gesture begins and ends and keeps an undo manager.
 * Tests either change a parameter and call refreshIfNeeded to see what the widget shows, or call
 * the widget's callbacks directly. In the second case they check the parameter, gesture counts and
 * undo steps. A pending-refresh flag links the two directions: outside writes raise it, the
 * widget's own edits do not, and one refresh clears it.
 */
#include <gtest/gtest.h>

#include "framework/gui/Fader.h"
#include "framework/gui/TabWidget.h"
#include "framework/gui/Toggle.h"
#include "framework/gui/VantelSlider.h"
#include "framework/gui/support/WidgetTestProcessor.h"

#include <thread>

using vantel::test::WidgetTestProcessor;

namespace
{
    /** A fader that counts how often the editor's refresh reached it. */
    struct CountingFader : vantel::Fader
    {
        using vantel::Fader::Fader;
        // Counts each update before running the normal one, so a test can tell how many refreshes
        // actually reached the slider.
        void updateFromParam() override     { ++updates; vantel::Fader::updateFromParam(); }
        int updates = 0;
    };

    // Dereferences the looked-up parameter without a check.
    vantel::Param& param (WidgetTestProcessor& p, const char* id)   { return *p.getParamById (id); }
}

//==============================================================================
TEST (WidgetRefresh, BindingRaisesTheFlagAndManyChangesCostOneUpdate)
{
    WidgetTestProcessor processor;
    param (processor, "drive").setValue (0.5, vantel::paramSourceLoad, nullptr);

    CountingFader fader (processor, "drive");
    // A new binding starts with a refresh pending; the first refresh shows 0.5 and clears it.
    EXPECT_TRUE (fader.isRefreshPending());
    EXPECT_TRUE (fader.refreshIfNeeded());
    EXPECT_NEAR (fader.getSlider()->getValue(), 0.5, 1.0e-6);
    EXPECT_FALSE (fader.refreshIfNeeded());

    // The widget's own edits raise nothing; a user gesture made elsewhere does.
    fader.getSlider()->setValue (0.2, juce::sendNotificationSync);
    EXPECT_NEAR (param (processor, "drive").getValue(), 0.2, 1.0e-6);
    // A synchronous slider change writes the parameter at once but leaves no refresh pending on
    // the fader.
    EXPECT_FALSE (fader.isRefreshPending());
    param (processor, "drive").setValue (0.3, vantel::paramSourceGesture, nullptr);
    EXPECT_TRUE (fader.isRefreshPending());

    // A hundred alternating host and MIDI writes, stepping through -1 to 0.9, with no refresh in
    // between.
    for (int i = 0; i < 100; ++i)
        param (processor, "drive").setValue (-1.0 + 0.1 * (i % 20), i % 2 == 0 ? vantel::paramSourceHost : vantel::paramSourceMidi, nullptr);

    const int changesBefore = processor.changes;
    fader.updates = 0;
    EXPECT_TRUE (fader.refreshIfNeeded());
    EXPECT_FALSE (fader.refreshIfNeeded());
    // All of them collapse into one update, counted from the reset just before.
    EXPECT_EQ (fader.updates, 1);
    EXPECT_NEAR (fader.getSlider()->getValue(), param (processor, "drive").getValue(), 1.0e-6);

    // Refreshing sends nothing back to the parameter.
    EXPECT_EQ (processor.changes, changesBefore);
}

TEST (WidgetRefreshConcurrency, AutomationFromASecondThreadOnlyRaisesTheFlag)
{
    WidgetTestProcessor processor;
    CountingFader fader (processor, "fine");
    auto& fine = param (processor, "fine");

    std::atomic<bool> done { false };
    // This thread writes 5000 values and a final 0.37 while the test thread polls refreshIfNeeded;
    // only the test thread touches the slider.
    std::thread host ([&]
    {
        for (int i = 0; i < 5000; ++i)
            fine.setValue ((i % 100) / 100.0, vantel::paramSourceHost, nullptr);

        fine.setValue (0.37, vantel::paramSourceHost, nullptr);
        done = true;
    });

    while (! done)
        fader.refreshIfNeeded();

    host.join();
    // A final refresh after join picks up any write that landed after the last poll, leaving
    // nothing pending.
    fader.refreshIfNeeded();
    EXPECT_NEAR (fader.getSlider()->getValue(), 0.37, 1.0e-6);
    EXPECT_FALSE (fader.isRefreshPending());
}

//==============================================================================
TEST (Fader, SetUpFromTheParameter)
{
    WidgetTestProcessor processor;

    struct Case { const char* id; int decimals; };

    // Expected decimals per parameter; smooth reports -1 from getDecimalPlaces.
    for (auto c : { Case { "fine", 2 }, Case { "drive", 1 }, Case { "coarse", 0 }, Case { "steps", 0 }, Case { "smooth", -1 } })
    {
        vantel::Fader fader (processor, c.id, juce::Slider::RotaryVerticalDrag);
        auto* slider = dynamic_cast<vantel::VantelSlider*> (fader.getSlider());
        ASSERT_NE (slider, nullptr);
        EXPECT_EQ (slider->getDecimalPlaces(), c.decimals) << c.id;
        // Slider and fader names are the parameter id with Slider and Widget appended.
        EXPECT_EQ (slider->getName(), juce::String (c.id) + "Slider");
        EXPECT_EQ (slider->getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (fader.getName(), juce::String (c.id) + "Widget");
        EXPECT_EQ (slider->getParentComponent(), &fader);
    }

    vantel::Fader drive (processor, "drive");
    // The expected minimum and interval are float constants widened to double, so 0.1f is not
    // compared with the double 0.1.
    EXPECT_EQ (drive.getSlider()->getMinimum(), (double) -1.0f);
    EXPECT_EQ (drive.getSlider()->getInterval(), (double) 0.1f);
    EXPECT_EQ (drive.getSlider()->getTextValueSuffix(), "dB");
    EXPECT_EQ (drive.getSlider()->getDoubleClickReturnValue(), 0.0);

    drive.setNumDecimalPlaces (3);
    // Three decimals, then a space before the suffix.
    EXPECT_EQ (drive.getSlider()->getTextFromValue (0.25), "0.250 dB");

    drive.setTooltip ("Drive amount");
    EXPECT_EQ (drive.getTooltip(), "Drive amount");
    // The tooltip set on the fader is passed on to its slider.
    EXPECT_EQ (drive.getSlider()->getTooltip(), "Drive amount");
}

TEST (Fader, AnEditIsOneTransactionInOneGestureAndSnapsToExactZero)
{
    WidgetTestProcessor processor;
    auto& drive = param (processor, "drive");
    drive.setValue (0.5, vantel::paramSourceLoad, nullptr);

    vantel::Fader fader (processor, "drive");
    fader.refreshIfNeeded();
    processor.getUndoManager().clearUndoHistory();

    auto* slider = fader.getSlider();
    // The slider listener callbacks are called directly instead of through a mouse.
    fader.sliderDragStarted (slider);

    // With the slider's single-precision interval, a slider "zero" is -1 + 10 x 0.1f, not 0.
    for (double v : { 0.3, 0.1, 0.0 })
        slider->setValue (v, juce::sendNotificationSync);

    fader.sliderDragEnded (slider);

    // EXPECT_EQ, not NEAR: the parameter holds exactly 0.0 rather than the slider's near-zero
    // step.
    EXPECT_EQ (drive.getValue(), 0.0);
    EXPECT_FALSE (fader.isRefreshPending());
    EXPECT_EQ (processor.gestureBegins, 1);
    EXPECT_EQ (processor.gestureEnds, 1);

    // All three changes undo as one step, back to 0.5.
    ASSERT_TRUE (processor.getUndoManager().undo());
    EXPECT_NEAR (drive.getValue(), 0.5, 1.0e-9);
    EXPECT_FALSE (processor.getUndoManager().canUndo());

    // Undo is not the widget's own edit: it is shown on the next tick.
    EXPECT_TRUE (fader.refreshIfNeeded());
    EXPECT_NEAR (slider->getValue(), 0.5, 1.0e-6);
}

TEST (Fader, DestroyingItDuringADragClosesTheGesture)
{
    WidgetTestProcessor processor;
    {
        vantel::Fader fader (processor, "drive");
        // The fader leaves scope with its drag still open.
        fader.sliderDragStarted (fader.getSlider());
    }
    EXPECT_EQ (processor.gestureBegins, 1);
    EXPECT_EQ (processor.gestureEnds, 1);
}

TEST (Fader, DisabledSliderLetsClicksThroughAndGetsThemBack)
{
    WidgetTestProcessor processor;
    vantel::Fader fader (processor, "drive");
    bool self = false, children = false, ownSelf = false, ownChildren = false;
    // The fader's own click flags, read before learn mode, to compare against afterwards.
    fader.getInterceptsMouseClicks (ownSelf, ownChildren);

    // In MIDI learn mode the slider ignores clicks on itself and its children, and the fader is
    // disabled.
    fader.setMidiLearnMode (true);
    fader.getSlider()->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_FALSE (fader.isEnabled());

    fader.setMidiLearnMode (false);
    fader.getSlider()->getInterceptsMouseClicks (self, children);
    // Leaving learn mode gives the slider the same flags the fader itself had.
    EXPECT_EQ (self, ownSelf);
    EXPECT_EQ (children, ownChildren);
    EXPECT_TRUE (self);
}

TEST (VantelSlider, TextFromValue)
{
    WidgetTestProcessor processor;

    struct Case { const char* id; double value; int decimals; const char* text; };

    // mode shows names, and 2.4 shows the same one as 2. count ignores the decimal setting. drive
    // defaults to one decimal, so 0.26 gives 0.3 dB. fine with zero decimals rounds 0.7 to 1.
    for (auto c : { Case { "mode", 2.0, -1, "Fold" },      Case { "mode", 2.4, -1, "Fold" },
                    Case { "count", 3.0, -1, "3 x" },      Case { "count", 3.0, 2, "3 x" },
                    Case { "drive", 0.26, -1, "0.3 dB" },  Case { "drive", -0.5, 2, "-0.50 dB" },
                    Case { "steps", 4.0, -1, "4" },        Case { "fine", 0.7, 0, "1" } })
    {
        vantel::Fader fader (processor, c.id);
        auto* slider = dynamic_cast<vantel::VantelSlider*> (fader.getSlider());

        if (c.decimals != -1)
            fader.setNumDecimalPlaces (c.decimals);

        EXPECT_EQ (slider->getTextFromValue (c.value), c.text) << c.id << " " << c.value;
    }

    // An unbound slider: interval 0.001 gives three decimals, and one set decimal plus a suffix
    // gives 0.3 %.
    vantel::VantelSlider loose;
    loose.setRange (0.0, 1.0, 0.001);
    EXPECT_EQ (loose.getTextFromValue (0.5), "0.500");
    loose.setTextValueSuffix ("%");
    loose.setNumDecimalPlacesToDisplay (1);
    EXPECT_EQ (loose.getTextFromValue (0.26), "0.3 %");
}

TEST (VantelSlider, NearestThumb)
{
    vantel::VantelSlider slider;
    slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setBounds (0, 0, 220, 20);
    slider.setRange (0.0, 1.0);
    slider.setMinAndMaxValues (0.25, 0.75, juce::dontSendNotification);

    // Pixel positions of the two thumbs along the 220-pixel slider.
    const float minX = (float) slider.getPositionOfValue (0.25);
    const float maxX = (float) slider.getPositionOfValue (0.75);
    // Thumbs are numbered 1 for the minimum and 2 for the maximum; a point 10 pixels inside either
    // still picks that thumb.
    EXPECT_EQ (slider.findNearestThumb (minX), 1);
    EXPECT_EQ (slider.findNearestThumb (maxX), 2);
    EXPECT_EQ (slider.findNearestThumb (minX + 10.0f), 1);
    EXPECT_EQ (slider.findNearestThumb (maxX - 10.0f), 2);

    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    // A single-value style returns 0.
    EXPECT_EQ (slider.findNearestThumb (minX), 0);
}

//==============================================================================
TEST (Toggle, InvertedToggleOnABypassParameter)
{
    WidgetTestProcessor processor;
    auto& bypass = param (processor, "bypass");
    // The last argument inverts the toggle: the button is on while bypass is 0.
    vantel::Toggle toggle (processor, "bypass", new juce::ToggleButton ("on"), true);
    toggle.setOffTooltip ("Effect bypassed");

    toggle.refreshIfNeeded();
    EXPECT_TRUE (toggle.getButton()->getToggleState());

    // A click switches it off, which bypasses.
    toggle.getButton()->setToggleState (false, juce::dontSendNotification);
    // The state is set first without notification; the click callback then reads the new state.
    toggle.buttonClicked (toggle.getButton());
    EXPECT_EQ (bypass.getValue(), 1.0);
    // The off state uses the off tooltip, on both the widget and its button.
    EXPECT_EQ (toggle.getTooltip(), "Effect bypassed");
    EXPECT_EQ (toggle.getButton()->getTooltip(), "Effect bypassed");
    EXPECT_EQ (processor.gestureBegins, 1);
    EXPECT_EQ (processor.gestureEnds, 1);
    EXPECT_FALSE (toggle.isRefreshPending());

    // No on-tooltip: the tooltip stays.
    toggle.getButton()->setToggleState (true, juce::dontSendNotification);
    toggle.buttonClicked (toggle.getButton());
    EXPECT_EQ (bypass.getValue(), 0.0);
    EXPECT_EQ (toggle.getTooltip(), "Effect bypassed");

    // Undo restores bypass 1, and the next refresh shows it as off.
    ASSERT_TRUE (processor.getUndoManager().undo());
    EXPECT_EQ (bypass.getValue(), 1.0);
    toggle.refreshIfNeeded();
    EXPECT_FALSE (toggle.getButton()->getToggleState());

    // Without inversion the same bypass value 1 shows as on.
    vantel::Toggle plain (processor, "bypass", new juce::ToggleButton ("on"), false);
    plain.refreshIfNeeded();
    EXPECT_TRUE (plain.getButton()->getToggleState());
}

//==============================================================================
TEST (TabWidget, DefaultTabsFollowTheParameter)
{
    WidgetTestProcessor processor;

    struct Case { const char* id; int tabs; };

    // Tab counts per parameter; smooth gets none.
    for (auto c : { Case { "bypass", 2 }, Case { "mode", 4 }, Case { "steps", 11 }, Case { "smooth", 0 } })
    {
        vantel::TabWidget tabs (processor, c.id);
        EXPECT_EQ (tabs.getNumTabs(), c.tabs) << c.id;

        // Any size and row count lays out without a crash.
        for (int rows : { 1, 2, 5, 0 })
        {
            // A row count of 0 is included too.
            tabs.setNumRows (rows);
            tabs.setBounds (0, 0, 100, 40);
        }

        for (int i = 0; i < tabs.getNumTabs(); ++i)
            EXPECT_EQ (tabs.getTab (i)->getButtonText(), juce::String (i));
    }
}

TEST (TabWidget, ClicksSetTheIndexAndValuesPickTheTab)
{
    WidgetTestProcessor processor;
    auto& mode = param (processor, "mode");
    vantel::TabWidget tabs (processor, "mode");
    // The first refresh turns on tab 0 for mode's current value.
    tabs.refreshIfNeeded();
    EXPECT_TRUE (tabs.getTab (0)->getToggleState());

    // State is set without notification and then the click callback runs, as in the Toggle test.
    tabs.getTab (2)->setToggleState (true, juce::dontSendNotification);
    tabs.buttonClicked (tabs.getTab (2));
    EXPECT_EQ (mode.getValue(), 2.0);
    EXPECT_EQ (processor.gestureBegins, 1);
    EXPECT_EQ (processor.gestureEnds, 1);

    // The tab already on sends its index again in a gesture of its own.
    tabs.buttonClicked (tabs.getTab (2));
    EXPECT_EQ (mode.getValue(), 2.0);
    EXPECT_EQ (processor.gestureBegins, 2);
    EXPECT_EQ (processor.gestureEnds, 2);

    // A host write moves the radio selection from tab 2 to tab 3 on refresh.
    mode.setValue (3.0, vantel::paramSourceHost, nullptr);
    tabs.refreshIfNeeded();
    EXPECT_TRUE (tabs.getTab (3)->getToggleState());
    EXPECT_FALSE (tabs.getTab (2)->getToggleState());

    // A value without a tab changes no tab.
    vantel::TabWidget offset (processor, "offset");
    // None of offset's three tabs matches the value 3, so after refresh all are off.
    ASSERT_EQ (offset.getNumTabs(), 3);
    param (processor, "offset").setValue (3.0, vantel::paramSourceHost, nullptr);
    offset.refreshIfNeeded();
    EXPECT_FALSE (offset.getTab (0)->getToggleState());
    EXPECT_FALSE (offset.getTab (1)->getToggleState());
    EXPECT_FALSE (offset.getTab (2)->getToggleState());
}

TEST (TabWidget, LayoutsAndReplacedTabs)
{
    WidgetTestProcessor processor;
    vantel::TabWidget two (processor, "bypass");
    two.setNumRows (2);
    two.setBounds (0, 0, 80, 40);
    // Two tabs in two rows on 80 by 40: each fills a row, 80 by 20.
    EXPECT_EQ (two.getTab (0)->getBounds(), juce::Rectangle<int> (0, 0, 80, 20));
    EXPECT_EQ (two.getTab (1)->getBounds(), juce::Rectangle<int> (0, 20, 80, 20));

    vantel::TabWidget four (processor, "mode");
    four.setNumRows (2);
    four.setBounds (0, 0, 80, 40);
    // Four tabs in two rows: two per row, each 40 by 20, so tab 3 sits bottom right at (40, 20).
    EXPECT_EQ (four.getTab (3)->getBounds(), juce::Rectangle<int> (40, 20, 40, 20));

    // A product's tab takes over the state and tooltip of the one it replaces.
    four.refreshIfNeeded();
    four.getTab (0)->setTooltip ("soft clip");
    auto* custom = new juce::TextButton ("S");
    // Replacing tab 0 keeps the count at four; the new button takes the old one's on state,
    // tooltip and radio group.
    four.addTabButton (0, custom);
    EXPECT_EQ (four.getNumTabs(), 4);
    EXPECT_EQ (four.getTab (0), custom);
    EXPECT_TRUE (custom->getToggleState());
    EXPECT_EQ (custom->getTooltip(), "soft clip");
    EXPECT_EQ (custom->getRadioGroupId(), vantel::TabWidget::radioGroup);

    four.setTabTooltip (0, "soft");
    four.setTabTooltip (1, "hard clip");
    // Entering tab 1 makes the widget show that tab's tooltip.
    four.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                       0.0f, 0.0f, four.getTab (1), four.getTab (1), juce::Time(), {}, juce::Time(), 1, false));
    EXPECT_EQ (four.getTooltip(), "hard clip");
    EXPECT_EQ (four.getTab (1)->getTooltip(), "hard clip");
}
