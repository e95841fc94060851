#pragma once

#include "support/WaitUntil.h"
#include "support/X11Connect.h"

#include <iostream>
#include <optional>
#include <utility>

// After JUCE and the test framework: Xlib's macros (None, Bool, Status...) clash with their names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace movra_test
{

/** Moves the X server's pointer and presses its buttons through the XTest extension, as a user
    would: the events reach whichever window lies under the pointer, a hosted plug-in's own
    window included. isAvailable() is false without a display or without the extension. */
class X11Pointer
{
public:
    X11Pointer()
    {
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

        // A busy shared server may refuse a connection for a moment (every client slot taken):
        // waits until it takes one.
        display = openXDisplayWhenTaken();

        int eventBase = 0, errorBase = 0, major = 0, minor = 0;

        if (display != nullptr && ! XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor))
        {
            XCloseDisplay (display);
            display = nullptr;
        }
    }

    ~X11Pointer()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isAvailable() const noexcept       { return display != nullptr; }

    void moveTo (int x, int y)
    {
        if (display == nullptr)
            return;

        XTestFakeMotionEvent (display, -1, x, y, 0);
        XFlush (display);
    }

    /** Waits until the server has handled everything sent so far: the events a move or a press
        makes have gone out to the windows' clients. */
    void sync()
    {
        if (display != nullptr)
            XSync (display, False);
    }

    /** Button 1 is the left button, 3 the right one. */
    void press (unsigned int button = 1)    { sendButton (button, True); }
    void release (unsigned int button = 1)  { sendButton (button, False); }

    /** A double click of the button, its second click made by the X server gapMs after the
        first on its own clock (XTest's delay): the events' times are that far apart however long
        this program takes to send them, within the double-click time whatever the load. The
        requests go out together; sync() returns once the second click has been made. */
    void doubleClick (unsigned int button, int gapMs)
    {
        if (display == nullptr)
            return;

        XTestFakeButtonEvent (display, button, True, 0);
        XTestFakeButtonEvent (display, button, False, 0);
        XTestFakeButtonEvent (display, button, True, (unsigned long) gapMs);
        XTestFakeButtonEvent (display, button, False, 0);
        XFlush (display);
    }

    /** Presses and releases the key of an X keysym name ("a", "Return", "BackSpace", "space"):
        the window under the pointer (or the focused one) gets it. */
    void typeKey (const char* keysymName)
    {
        if (display == nullptr)
            return;

        const auto code = XKeysymToKeycode (display, XStringToKeysym (keysymName));

        if (code == 0)
            return;

        XTestFakeKeyEvent (display, code, True, 0);
        XTestFakeKeyEvent (display, code, False, 0);
        XFlush (display);
    }

    /** True when the X server's keyboard focus is on a window inside this one, not on it: a
        hosted plug-in's own window, where the keys typed reach the plug-in. */
    bool isFocusInside (unsigned long outerWindow)
    {
        if (display == nullptr)
            return false;

        Window focused = 0;
        int revertTo = 0;
        XGetInputFocus (display, &focused, &revertTo);

        // PointerRoot (1) and None (0) are no window.
        if (focused <= 1 || focused == outerWindow)
            return false;

        for (auto window = focused; window != 0;)
        {
            Window root = 0, parent = 0, * children = nullptr;
            unsigned int numChildren = 0;

            if (XQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
                return false;

            if (children != nullptr)
                XFree (children);

            if (parent == outerWindow)
                return true;

            window = parent == root ? 0 : parent;
        }

        return false;
    }

    /** Puts the X server's keyboard focus on a window, as a host does on its own windows. */
    void focusWindow (unsigned long window)
    {
        if (display == nullptr)
            return;

        XSetInputFocus (display, (Window) window, RevertToParent, CurrentTime);
        XFlush (display);
    }

    /** True when the X server's keyboard focus is on exactly this window. */
    bool isFocusOn (unsigned long window)
    {
        if (display == nullptr)
            return false;

        Window focused = 0;
        int revertTo = 0;
        XGetInputFocus (display, &focused, &revertTo);
        return focused == (Window) window;
    }

    /** Where the window's top left corner lies on the screen, as the server has it now (a window
        manager may have put it elsewhere than its client asked); none when it is not there. */
    std::optional<std::pair<int, int>> positionOnScreen (unsigned long window)
    {
        if (display == nullptr)
            return {};

        int x = 0, y = 0;
        Window child = 0;

        if (! XTranslateCoordinates (display, (Window) window, DefaultRootWindow (display), 0, 0, &x, &y, &child))
            return {};

        return std::make_pair (x, y);
    }

    /** True while the window exists on the X server and is mapped. */
    bool isWindowShown (unsigned long window)
    {
        if (display == nullptr)
            return false;

        XWindowAttributes attributes {};
        return XGetWindowAttributes (display, (Window) window, &attributes) != 0 && attributes.map_state != IsUnmapped;
    }

    /** True once the X server has handled every press of the pointer's buttons made so far
        with its release. A window manager that grabs a click to focus a window first holds the
        pointer's events back until it lets the click through to the window below: then the
        release, and all before it, have gone to the window's client. */
    bool areButtonsUp()
    {
        if (display == nullptr)
            return false;

        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        XQueryPointer (display, DefaultRootWindow (display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        return (mask & (Button1Mask | Button2Mask | Button3Mask)) == 0;
    }

    /** The window that owns a selection ("CLIPBOARD", "PRIMARY"), or 0 when none does. */
    unsigned long selectionOwner (const char* selection)
    {
        if (display == nullptr)
            return 0;

        return (unsigned long) XGetSelectionOwner (display, XInternAtom (display, selection, False));
    }

    /** Leaves a selection without an owner, as if nothing had been copied. */
    void clearSelection (const char* selection)
    {
        if (display == nullptr)
            return;

        XSetSelectionOwner (display, XInternAtom (display, selection, False), 0, CurrentTime);
        XFlush (display);
    }

private:
    /** Sends the press or release and waits until the X server has taken it: its pointer shows
        the button down or up. A window manager that takes a click first (openbox's click to focus)
        holds the pointer frozen until it hands the press on, and on a busy machine that takes a
        while; the server then folded a release and a press sent meanwhile into motions with the
        button held, which reached no window: a click on Copy and one on A made one drag. A
        hand's next click comes long after the window manager let go; so does this one's.
        Polls without turning the message loop (gestures press from threads of their own): the
        server thaws the pointer on the window manager's word alone. */
    void sendButton (unsigned int button, Bool down)
    {
        if (display == nullptr)
            return;

        XTestFakeButtonEvent (display, button, down, 0);
        XFlush (display);

        if (! waitUntilOffMessageThread ([&] { return isButtonDown (button) == (down == True); }))
            std::cerr << "note: the X server did not show button " << button << (down == True ? " down" : " up")
                      << " within 20 s\n";
    }

    /** What the server's pointer shows of the button (buttons 1 to 5). */
    bool isButtonDown (unsigned int button)
    {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;

        if (button < 1 || button > 5
            || ! XQueryPointer (display, DefaultRootWindow (display), &root, &child, &rootX, &rootY, &x, &y, &mask))
            return false;

        return (mask & (Button1Mask << (button - 1))) != 0;
    }

    Display* display = nullptr;
};

} // namespace movra_test
