#include <gtest/gtest.h>

#include "framework/gui/TooltipDisplayComponent.h"
#include "framework/gui/support/DesktopMouse.h"

#include "support/WaitUntil.h"

namespace
{
    /** A window, as an editor is, with a control that has a tooltip and a tooltip display. */
    struct WindowWithTooltips : public juce::Component
    {
        explicit WindowWithTooltips (const juce::String& tooltip)
        {
            control.setTooltip (tooltip);
            addAndMakeVisible (control);
            addAndMakeVisible (display);
            setSize (300, 200);
            control.setBounds (10, 10, 100, 40);
            display.setBounds (0, 170, 300, 30);
        }

        juce::TextButton control { "control" };
        vantel::TooltipDisplayComponent display;
    };
}

// Each editor's footer polls the process's one pointer: it shows the tooltips of its own
// editor's controls, never another editor's.
TEST (TooltipDisplayComponent, ShowsTheTooltipsOfItsOwnWindowOnly)
{
    WindowWithTooltips first ("first control"), second ("second control");
    const vantel::test::OnDesktop firstOnDesktop (first, { 100, 100 }), secondOnDesktop (second, { 500, 100 });

    vantel::test::DesktopMouse mouse (first.control);
    mouse.move (vantel::test::DesktopMouse::centreOf (first.control));

    for (auto* display : { &first.display, &second.display })
        display->timerCallback();

    EXPECT_EQ (first.display.getDisplayedText(), "first control");
    EXPECT_EQ (second.display.getDisplayedText(), "");

    vantel::test::DesktopMouse (second.control).move (vantel::test::DesktopMouse::centreOf (second.control));

    for (auto* display : { &first.display, &second.display })
        display->timerCallback();

    EXPECT_EQ (first.display.getDisplayedText(), "");
    EXPECT_EQ (second.display.getDisplayedText(), "second control");
}
