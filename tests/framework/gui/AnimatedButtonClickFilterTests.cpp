/*
 * Checks that both animated button types accept left, middle and single-modifier presses but
 * refuse right-button presses and any press that holds ctrl and alt together. For each button
 * factory, each modifier case and both trigger modes, a fresh button receives a synthetic press
 * straight through its Component mouse interface. The test reads the pressed state between
 * mouseDown and mouseUp and counts onClick calls.
 */
#include <gtest/gtest.h>

#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/AnimatedFilledPathButton.h"

#include <functional>
#include <memory>

namespace
{
    // Builds a press at (10, 10), inside the 20x20 bounds each test button gets, with the
    // component as both event component and originator; the zero floats are pressure, orientation,
    // rotation and the two tilts, and the click count is one.
    juce::MouseEvent pressOn (juce::Component& c, juce::ModifierKeys mods)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> centre (10.0f, 10.0f);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, centre, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, centre, now, 1, false);
    }

    std::unique_ptr<juce::Button> makeDrawableButton()
    {
        return std::make_unique<vantel::AnimatedDrawableButton> ("drawable");
    }

    std::unique_ptr<juce::Button> makePathButton()
    {
        juce::Path square;
        square.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
        return std::make_unique<vantel::AnimatedFilledPathButton> ("path", square);
    }
}

TEST (AnimatedButtons, RightAndCtrlAltPressesAreIgnored)
{
    using M = juce::ModifierKeys;

    // Each case pairs a modifier mask with whether the press must both put the button into
    // buttonDown and fire exactly one click.
    struct Case
    {
        const char* name;
        int mods;
        bool clicks;
    };

    const Case cases[] = {
        { "left", M::leftButtonModifier, true },
        { "middle", M::middleButtonModifier, true },
        { "ctrl", M::leftButtonModifier | M::ctrlModifier, true },
        { "alt", M::leftButtonModifier | M::altModifier, true },
        { "shift+ctrl", M::leftButtonModifier | M::ctrlModifier | M::shiftModifier, true },
        { "right", M::rightButtonModifier, false },
        { "right+shift", M::rightButtonModifier | M::shiftModifier, false },
        { "ctrl+alt", M::leftButtonModifier | M::ctrlModifier | M::altModifier, false },
        { "ctrl+alt+shift", M::leftButtonModifier | M::ctrlModifier | M::altModifier | M::shiftModifier, false },
    };

    // Both button types run through the identical table, so a filter kept by one type and not the
    // other shows up as a failure for that type alone.
    const std::pair<const char*, std::function<std::unique_ptr<juce::Button>()>> factories[] = {
        { "AnimatedDrawableButton", makeDrawableButton },
        { "AnimatedFilledPathButton", makePathButton },
    };

    for (auto& [type, make] : factories)
    {
        for (auto& c : cases)
        {
            // Both trigger modes are covered, because the click fires inside mouseDown in one mode
            // and inside mouseUp in the other; the filter has to hold in both.
            for (bool onMouseDown : { false, true })
            {
                // A new button for every run keeps state, such as a stuck down state from a
                // refused press, from leaking into the next case.
                auto button = make();
                button->setBounds (0, 0, 20, 20);
                button->setVisible (true);
                button->setTriggeredOnMouseDown (onMouseDown);

                int clicks = 0;
                button->onClick = [&clicks] { ++clicks; };

                // The component's own mouse interface, as the desktop delivers events.
                juce::Component& target = *button;
                // The same event serves for down and up, so the release lands inside the bounds
                // where a normal click needs it.
                const auto event = pressOn (target, M (c.mods));
                target.mouseDown (event);
                // Sampled before mouseUp, since the release takes the button out of buttonDown.
                const bool pressed = button->getState() == juce::Button::buttonDown;
                target.mouseUp (event);

                const auto label = ::testing::Message() << type << " " << c.name << " on mouse-down " << onMouseDown;
                EXPECT_EQ (pressed, c.clicks) << label;
                EXPECT_EQ (clicks, c.clicks ? 1 : 0) << label;
            }
        }
    }
}
