#pragma once

#include "support/X11ErrorHandler.h"
#include "support/DisplayLock.h"
#include "support/WaitUntil.h"
#include "support/X11Connect.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel::test
{

/** A component put on the desktop in a window of its own, for as long as the object lives (the
    display is held as long). The constructor returns once the window is shown and the plug-in
    has heard so, as a user sees it before pointing at it: the events of its showing (and a real
    pointer's crossing, which is parked away from it first) come before the ones the test sends. */
struct OnDesktop
{
    explicit OnDesktop (juce::Component& c, juce::Point<int> position = { 60, 60 }) : component (c)
    {
        movra_test::installQuietX11ErrorHandler();
        movra_test::parkPointerInACorner();
        component.setTopLeftPosition (position);
        component.addToDesktop (0);
        component.setVisible (true);
        shown = movra_test::waitUntilWindowIsViewable (component.getWindowHandle())
                 && movra_test::waitForPostedMessages();
    }

    ~OnDesktop()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        component.removeFromDesktop();
    }

    movra_test::ScopedDisplayLock displayLock;
    juce::Component& component;
    bool shown = false;
};

/** Mouse input sent through a desktop window's own peer, as the window system would send it:
    the application framework finds the component under the pointer, counts clicks and tracks
    drags itself. Positions are in the coordinates of a component inside the window. Each event
    is 30 ms after the one before (event time, not waited for), so a quick second click is a
    double click and clicks further apart are not.
*/
class DesktopMouse
{
public:
    explicit DesktopMouse (juce::Component& componentInWindow) : target (componentInWindow) {}
    ~DesktopMouse()     { juce::ModifierKeys::currentModifiers = {}; }

    void move (juce::Point<float> position, juce::ModifierKeys mods = {})     { send (position, mods, 30); }
    void press (juce::Point<float> position, juce::ModifierKeys mods = {})    { send (position, withButton (mods), 30); }
    void drag (juce::Point<float> position, juce::ModifierKeys mods = {})     { send (position, withButton (mods), 30); }
    void release (juce::Point<float> position, juce::ModifierKeys mods = {})  { send (position, withoutButtons (mods), 30); }

    void click (juce::Point<float> position, juce::ModifierKeys mods = {})
    {
        move (position, mods);
        press (position, mods);
        release (position, mods);
    }

    /** One notch of a mouse wheel (up for a positive deltaY) over a position. */
    void wheel (juce::Point<float> position, float deltaY)
    {
        auto* peer = target.getPeer();

        if (peer == nullptr)
            return;

        time += 30;
        juce::MouseWheelDetails details;
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                peer->getComponent().getLocalPoint (&target, position), time, details);
    }

    /** A click long after the last one: never the second click of a double click. */
    void singleClick (juce::Point<float> position, juce::ModifierKeys mods = {})
    {
        time += 2000;
        click (position, mods);
    }

    void doubleClick (juce::Point<float> position, juce::ModifierKeys mods = {})
    {
        singleClick (position, mods);
        press (position, mods);
        release (position, mods);
    }

    /** Presses at from, drags to to in steps and releases there. */
    void dragFromTo (juce::Point<float> from, juce::Point<float> to, int steps = 6, juce::ModifierKeys mods = {})
    {
        time += 2000;
        move (from, mods);
        press (from, mods);

        for (int i = 1; i <= steps; ++i)
            drag (from + (to - from) * ((float) i / (float) steps), mods);

        release (to, mods);
    }

    /** The component's centre (or another point of it) in its own coordinates. */
    static juce::Point<float> centreOf (const juce::Component& c)     { return c.getLocalBounds().getCentre().toFloat(); }

private:
    static juce::ModifierKeys withButton (juce::ModifierKeys mods)
    {
        return mods.isAnyMouseButtonDown() ? mods : mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    }

    static juce::ModifierKeys withoutButtons (juce::ModifierKeys mods)
    {
        return mods.withoutMouseButtons();
    }

    void send (juce::Point<float> position, juce::ModifierKeys mods, int ms)
    {
        auto* peer = target.getPeer();

        if (peer == nullptr)
            return;

        time += ms;

        // Events take their keyboard modifiers from the process-wide state, as the window system sets it.
        juce::ModifierKeys::currentModifiers = mods;
        const auto inWindow = peer->getComponent().getLocalPoint (&target, position);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
    }

    juce::Component& target;
    juce::int64 time = juce::Time::currentTimeMillis();
};

} // namespace vantel::test
