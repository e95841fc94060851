/*
 * Tests several small framework components. It covers the tooltip display's ** markup, its default
 * text and its opacity; the display-text view's editor bounds and colours; the mouse animator with
 * zero duration; and the animated tab, path and text buttons. ScriptedTooltipDisplay replaces the
 * lookup under the mouse, so each timerCallback picks up whatever component and tooltip the test
 * has set. runsOf turns the resulting AttributedString into text runs, each flagged bold or not,
 * so they can be compared.
 */
#include <gtest/gtest.h>

#include "framework/gui/ComponentMouseAnimator.h"
#include "framework/gui/DisplayTextComponent.h"
#include "framework/gui/ExtendedComboBox.h"
#include "framework/gui/TooltipDisplayComponent.h"
#include "framework/gui/VantelFlatLookAndFeel.h"
#include "framework/gui/support/GuiTestSupport.h"

using vantel::VantelColourIds;

namespace
{
    // A tooltip display whose mouse is a scripted component and tooltip.
    struct ScriptedTooltipDisplay : public vantel::TooltipDisplayComponent
    {
        // Stands in for the search under the mouse, so no real mouse or desktop position is
        // involved.
        juce::String findTooltipUnderMouse (juce::Component*& under) override
        {
            under = component;
            return tooltip;
        }

        juce::Component* component = nullptr;
        juce::String tooltip;
    };

    struct TextRun
    {
        juce::String text;
        bool emphasised;
    };

    // Produces one run per attribute: the attribute's slice of the text, and whether its font is
    // bold while boldReference is also bold.
    std::vector<TextRun> runsOf (const juce::AttributedString& layout, const juce::Font& boldReference)
    {
        std::vector<TextRun> runs;

        for (int i = 0; i < layout.getNumAttributes(); ++i)
        {
            auto& attribute = layout.getAttribute (i);
            runs.push_back ({ layout.getText().substring (attribute.range.getStart(), attribute.range.getEnd()),
                              attribute.font.isBold() && boldReference.isBold() });
        }

        return runs;
    }
}

TEST (TooltipDisplayComponent, MarkupTable)
{
    struct Case
    {
        const char* tooltip;
        std::vector<TextRun> runs;
    };

    // A pair of ** markers emphasises the text between them. An unmatched marker is dropped
    // without emphasising what follows, as the last two rows show.
    const Case cases[] = {
        { "plain text", { { "plain text", false } } },
        { "**Drive** sets the gain", { { "Drive", true }, { " sets the gain", false } } },
        { "the **wet** level", { { "the ", false }, { "wet", true }, { " level", false } } },
        // Neighbouring runs of the same style join.
        { "one **marker", { { "one marker", false } } },
        { "a **b** c **d", { { "a ", false }, { "b", true }, { " c d", false } } },
    };

    ScriptedTooltipDisplay display;
    display.setColour (VantelColourIds::tooltipDisplayTextColourId, juce::Colours::grey);
    display.setColour (VantelColourIds::tooltipDisplayEmphasisColourId, juce::Colours::orange);
    display.setBounds (0, 0, 300, 20);

    juce::Component control;
    display.component = &control;
    const auto boldReference = juce::Font().boldened();

    for (auto& c : cases)
    {
        display.tooltip = c.tooltip;
        // Calling the timer callback by hand updates the display at once instead of waiting for
        // the timer.
        display.timerCallback();
        // The displayed text keeps the raw tooltip, markers included. The layout holds the text
        // with the markers removed.
        EXPECT_EQ (display.getDisplayedText(), c.tooltip);

        const auto runs = runsOf (display.getTextLayout(), boldReference);
        ASSERT_EQ (runs.size(), c.runs.size()) << c.tooltip;

        for (size_t i = 0; i < runs.size(); ++i)
        {
            EXPECT_EQ (runs[i].text, c.runs[i].text) << c.tooltip;
            EXPECT_EQ (runs[i].emphasised, c.runs[i].emphasised) << c.tooltip << " / " << runs[i].text;

            const auto& attribute = display.getTextLayout().getAttribute ((int) i);
            // Emphasised runs take the emphasis colour and plain runs the text colour. Every run
            // is expected at height 9.
            EXPECT_EQ (attribute.colour, c.runs[i].emphasised ? juce::Colours::orange : juce::Colours::grey);
            EXPECT_FLOAT_EQ (attribute.font.getHeight(), 9.0f);
        }
    }
}

TEST (TooltipDisplayComponent, EmptyTooltipClearsAndDefaultTextShows)
{
    ScriptedTooltipDisplay display;
    display.setBounds (0, 0, 300, 20);
    display.setColour (VantelColourIds::tooltipDisplayDefaultTextColourId, juce::Colours::red);
    display.setDefaultText ("hover a control");

    juce::Component a;
    display.component = &a;
    display.tooltip = "first";
    display.timerCallback();
    EXPECT_EQ (display.getDisplayedText(), "first");

    // An empty tooltip clears the displayed text. The layout then falls back to the default text,
    // drawn in the default-text colour.
    display.tooltip = {};
    display.timerCallback();
    EXPECT_TRUE (display.getDisplayedText().isEmpty());
    EXPECT_EQ (display.getTextLayout().getText(), "hover a control");
    EXPECT_EQ (display.getTextLayout().getAttribute (0).colour, juce::Colours::red);
}

TEST (TooltipDisplayComponent, DrawsVisibleText)
{
    vantel::VantelFlatLookAndFeel lf;
    ScriptedTooltipDisplay display;
    display.setLookAndFeel (&lf);
    display.setBounds (0, 0, 300, 24);
    juce::Component control;
    display.component = &control;
    display.tooltip = "**Drive** sets the gain";
    display.timerCallback();

    juce::Image image (juce::Image::ARGB, 300, 24, true);
    {
        juce::Graphics g (image);
        // A black fill first, so more than 50 non-black pixels afterwards show that the text was
        // drawn in a colour distinct from black.
        g.fillAll (juce::Colours::black);
        display.paintEntireComponent (g, true);
    }
    EXPECT_GT (vantel::test::countPixelsDifferentFrom (image, juce::Colours::black), 50);

    display.setLookAndFeel (nullptr);
}

TEST (TooltipDisplayComponent, OpaqueOnlyWithAnOpaqueBackground)
{
    vantel::VantelFlatLookAndFeel lf;
    vantel::TooltipDisplayComponent display;
    display.setLookAndFeel (&lf);
    // With only the flat look-and-feel the display is not opaque. Setting an opaque background
    // colour makes it opaque at once, without another call.
    EXPECT_FALSE (display.isOpaque());

    display.setColour (VantelColourIds::tooltipDisplayBackgroundColourId, juce::Colours::black);
    EXPECT_TRUE (display.isOpaque());
    display.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (DisplayTextComponent, EditorBoundsAndColours)
{
    vantel::VantelFlatLookAndFeel lf;
    vantel::DisplayTextComponent view;
    view.setLookAndFeel (&lf);

    EXPECT_TRUE (view.editor.isReadOnly());
    EXPECT_TRUE (view.editor.isMultiLine());
    EXPECT_FALSE (view.isOpaque());
    EXPECT_EQ (view.editor.findColour (juce::TextEditor::backgroundColourId).getARGB(), 0xffcacacau);
    EXPECT_EQ (view.editor.findColour (juce::TextEditor::textColourId).getARGB(), 0xff000000u);

    // The editor is inset by 1 on each side and clamped at zero. Width 2 leaves 2 - 2 = 0, and
    // height 1 gives 1 - 2 = -1, which becomes 0 rather than a negative size.
    struct Case { int w, h; juce::Rectangle<int> editor; };
    for (auto c : { Case { 100, 40, { 1, 1, 98, 38 } }, Case { 2, 40, { 1, 1, 0, 38 } }, Case { 50, 1, { 1, 1, 48, 0 } } })
    {
        view.setSize (c.w, c.h);
        EXPECT_EQ (view.editor.getBounds(), c.editor);
    }

    view.setColour (VantelColourIds::displayTextBackgroundColourId, juce::Colours::navy);
    // The view's own background colour id is passed on to the editor's background.
    EXPECT_EQ (view.editor.findColour (juce::TextEditor::backgroundColourId), juce::Colours::navy);

    view.setText ("update available");
    EXPECT_EQ (view.editor.getText(), "update available");

    view.setSize (100, 40);
    juce::Image image (juce::Image::ARGB, 100, 40, true);
    {
        juce::Graphics g (image);
        // paint draws only the view itself, so the navy at the centre comes from the view's fill,
        // not from the child editor.
        view.paint (g);
    }
    EXPECT_EQ (image.getPixelAt (50, 20), juce::Colours::navy);

    view.setLookAndFeel (nullptr);
}

TEST (ComponentMouseAnimator, ZeroDurationCountsAsFinished)
{
    juce::Component c;
    vantel::ComponentMouseAnimator animator;
    // A duration of 0 makes each animation finish the moment it starts.
    animator.setComponent (&c, 0);

    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // This synthetic event sits at position zero on c, which is not on the desktop, so the mouse
    // is not really over it.
    const juce::MouseEvent e (source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(),
                              {}, juce::Time::getCurrentTime(), 1, false);
    animator.mouseEnter (e);
    animator.mouseDown (e);

    EXPECT_FLOAT_EQ (animator.getMouseDownProgress(), 1.0f);
    EXPECT_FLOAT_EQ (animator.getMouseUpProgress(), 1.0f);
    EXPECT_FLOAT_EQ (animator.getMouseOverAmount(), 0.0f);   // finished, and the mouse is not really there

    // With nothing left in progress, one timer tick stops the animation.
    animator.timerCallback();
    EXPECT_FALSE (animator.isAnimating());
    // Detaches the animator from the local component before both go out of scope.
    animator.setComponent (nullptr, 0);
}

//==============================================================================
#include "framework/gui/AnimatedFilledPathButton.h"
#include "framework/gui/AnimatedTextButton.h"
#include "framework/gui/AnimatedTabbedComponent.h"

TEST (AnimatedTabbedComponent, TabButtonsAreAnimatedWithoutKeyboardFocus)
{
    vantel::AnimatedTabbedComponent tabs (juce::TabbedButtonBar::TabsAtTop);
    tabs.addTab ("one", juce::Colours::black, nullptr, false);

    auto* button = tabs.getTabbedButtonBar().getTabButton (0);
    // The tab button must itself be a GenericComponentAnimator, whose animator drives the button
    // with an enter duration of 120.
    auto* animated = dynamic_cast<vantel::GenericComponentAnimator*> (button);
    ASSERT_NE (animated, nullptr);
    EXPECT_EQ (animated->animator.getComponent(), button);
    EXPECT_EQ (animated->animator.enterDuration, 120);
    EXPECT_FALSE (button->getWantsKeyboardFocus());
}

TEST (AnimatedFilledPathButton, IsAnAnimatedPathButtonWithItsPath)
{
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 4.0f, 4.0f);
    vantel::AnimatedFilledPathButton button ("p", square);
    button.animator.setComponent (&button, 140);

    EXPECT_EQ (button.getNormalPath().getBounds(), square.getBounds());
    EXPECT_EQ (vantel::getMouseOverAmount (button, 0.5f), 0.0f);   // animated: the default is not used

    // A text button likewise returns 0 rather than the 0.5 default.
    vantel::AnimatedTextButton text ("t");
    EXPECT_EQ (vantel::getMouseOverAmount (text, 0.5f), 0.0f);
}
