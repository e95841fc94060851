#include <gtest/gtest.h>

#include "framework/gui/support/X11ErrorHandler.h"
#include "platform/focus/X11NativeKeyboardFocus.h"
#include "support/DisplayLock.h"
#include "support/WaitUntil.h"

#include <juce_gui_basics/juce_gui_basics.h>

// After JUCE and the test framework (Xlib's macros).
#include "host/support/X11Pointer.h"

namespace
{
    /** A window on the desktop with a native window of its own inside, as a host's window holds
        a plug-in's; the plug-in's is a field that takes typing, for which it may take the focus. */
    struct HostAndPlugInWindows : private movra_test::ScopedDisplayLock
    {
        HostAndPlugInWindows()
        {
            vantel::test::installQuietX11ErrorHandler();
            host.setBounds (100, 100, 300, 200);
            host.addToDesktop (0);
            host.setVisible (true);

            plugIn.setBounds (50, 50, 200, 100);
            plugIn.addToDesktop (0, host.getPeer() != nullptr ? host.getPeer()->getNativeHandle() : nullptr);
            plugIn.setVisible (true);
        }

        ~HostAndPlugInWindows()
        {
            plugIn.removeFromDesktop();
            host.removeFromDesktop();
        }

        /** Gives the window the native focus: the host's by bringing it to the front, the
            plug-in's by its field taking the keyboard focus (again, should the window system
            have moved the native focus away before the window heard of it). */
        static bool focus (juce::Component& c)
        {
            return movra_test::waitUntil ([&c]
            {
                if (c.getPeer() != nullptr && ! c.getPeer()->isFocused())
                {
                    if (c.getWantsKeyboardFocus())
                    {
                        c.giveAwayKeyboardFocus();
                        c.grabKeyboardFocus();
                    }
                    else
                    {
                        c.toFront (true);
                    }
                }

                return c.getPeer() != nullptr && c.getPeer()->isFocused();
            }, 10000);
        }

        void* plugInWindow() const      { return plugIn.getPeer() != nullptr ? plugIn.getPeer()->getNativeHandle() : nullptr; }

        juce::Component host;
        juce::TextEditor plugIn;
    };
}

TEST (X11NativeKeyboardFocus, TellsTheHostsWindowAroundFromThePlugInsOwnAndThePointerOverIt)
{
    HostAndPlugInWindows windows;
    movra_test::X11Pointer pointer;
    ASSERT_TRUE (pointer.isAvailable()) << "no X display with XTest";
    ASSERT_NE (windows.plugInWindow(), nullptr);

    vantel::X11NativeKeyboardFocus desktop;

    ASSERT_TRUE (HostAndPlugInWindows::focus (windows.host));
    EXPECT_TRUE (desktop.isOnAWindowAround (windows.plugInWindow()));

    ASSERT_TRUE (HostAndPlugInWindows::focus (windows.plugIn));
    EXPECT_FALSE (desktop.isOnAWindowAround (windows.plugInWindow()));

    // The plug-in's window spans 150..350 x 150..250 of the screen.
    pointer.moveTo (200, 200);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return desktop.isPointerOver (windows.plugInWindow()); }));
    pointer.moveTo (120, 120);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! desktop.isPointerOver (windows.plugInWindow()); }));

    EXPECT_FALSE (desktop.isOnAWindowAround (nullptr));
    EXPECT_FALSE (desktop.isPointerOver (nullptr));
}

TEST (X11NativeKeyboardFocus, GivesTheFocusBackToTheWindowNotedBeforeThePlugInTookIt)
{
    HostAndPlugInWindows windows;
    ASSERT_NE (windows.plugInWindow(), nullptr);
    vantel::X11NativeKeyboardFocus desktop;

    // The host's window noted, then the plug-in takes the focus and gives it back. A second
    // note while the plug-in holds the focus changes nothing.
    ASSERT_TRUE (HostAndPlugInWindows::focus (windows.host));
    ASSERT_TRUE (desktop.isOnAWindowAround (windows.plugInWindow()));
    desktop.noteFocusOutside (windows.plugInWindow());
    ASSERT_TRUE (HostAndPlugInWindows::focus (windows.plugIn));
    desktop.noteFocusOutside (windows.plugInWindow());
    desktop.giveBack (windows.plugInWindow());
    EXPECT_TRUE (movra_test::waitUntil ([&] { return desktop.isOnAWindowAround (windows.plugInWindow()); }));

    // Nothing noted since: the plug-in keeps the focus it holds.
    ASSERT_TRUE (HostAndPlugInWindows::focus (windows.plugIn));
    desktop.giveBack (windows.plugInWindow());
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    EXPECT_FALSE (desktop.isOnAWindowAround (windows.plugInWindow()));
    EXPECT_TRUE (windows.plugIn.getPeer()->isFocused());

    // A window noted that has gone meanwhile: the host's window around the plug-in's takes it.
    juce::Component elsewhere;
    elsewhere.setBounds (500, 100, 100, 100);
    elsewhere.addToDesktop (0);
    elsewhere.setVisible (true);
    ASSERT_TRUE (HostAndPlugInWindows::focus (elsewhere));
    desktop.noteFocusOutside (windows.plugInWindow());
    ASSERT_TRUE (HostAndPlugInWindows::focus (windows.plugIn));
    elsewhere.removeFromDesktop();
    desktop.giveBack (windows.plugInWindow());
    EXPECT_TRUE (movra_test::waitUntil ([&] { return desktop.isOnAWindowAround (windows.plugInWindow()); }));

    desktop.noteFocusOutside (nullptr);
    desktop.giveBack (nullptr);
}

// A plug-in window that goes (an editor closed) takes its note with it: a host that opens and
// closes editors all session long leaves nothing behind.
TEST (X11NativeKeyboardFocus, ForgetsTheNoteOfAPlugInWindowThatHasGone)
{
    HostAndPlugInWindows windows;
    ASSERT_NE (windows.plugInWindow(), nullptr);
    vantel::X11NativeKeyboardFocus desktop;

    ASSERT_TRUE (HostAndPlugInWindows::focus (windows.host));
    desktop.noteFocusOutside (windows.plugInWindow());
    EXPECT_EQ (desktop.countNotedWindows(), 1u);

    windows.plugIn.removeFromDesktop();
    EXPECT_TRUE (movra_test::waitUntil ([&] { return desktop.countNotedWindows() == 0; }));
}

// A host whose top-level window held the keyboard itself (a GTK window does, for a moment, after
// the window manager focused it) is asked to take it back as the window manager asks it: with
// the focus on a window around the plug-in's, the keys would reach the plug-in under the pointer.
TEST (X11NativeKeyboardFocus, AHostsTopLevelThatHeldTheFocusItselfIsAskedToTakeItBack)
{
    const movra_test::ScopedDisplayLock displayLock;
    vantel::test::installQuietX11ErrorHandler();
    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);

    // The host: a top-level window that takes the focus when asked, with an input window of its
    // own where its toolkit reads keys, and the plug-in's window inside.
    const auto root = DefaultRootWindow (display);
    const auto topLevel = XCreateSimpleWindow (display, root, 100, 100, 300, 200, 0, 0, 0);
    auto wmProtocols = XInternAtom (display, "WM_PROTOCOLS", False), wmTakeFocus = XInternAtom (display, "WM_TAKE_FOCUS", False);
    XSetWMProtocols (display, topLevel, &wmTakeFocus, 1);
    XSetWindowAttributes attributes {};
    const auto input = XCreateWindow (display, topLevel, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
    XMapWindow (display, input);
    XMapWindow (display, topLevel);
    XSync (display, False);

    juce::TextEditor plugIn;
    plugIn.setBounds (50, 50, 200, 100);
    plugIn.addToDesktop (0, (void*) (juce::pointer_sized_uint) topLevel);
    plugIn.setVisible (true);
    auto* plugInWindow = plugIn.getPeer()->getNativeHandle();

    auto focusedWindow = [display]
    {
        Window focused = 0;
        int revertTo = 0;
        XGetInputFocus (display, &focused, &revertTo);
        return focused;
    };

    ASSERT_TRUE (movra_test::waitUntil ([&]
    {
        XWindowAttributes a {};
        return XGetWindowAttributes (display, (Window) (juce::pointer_sized_uint) plugInWindow, &a) != 0 && a.map_state == IsViewable;
    }));

    vantel::X11NativeKeyboardFocus desktop;
    XSetInputFocus (display, topLevel, RevertToParent, CurrentTime);
    XSync (display, False);
    desktop.noteFocusOutside (plugInWindow);
    ASSERT_TRUE (HostAndPlugInWindows::focus (plugIn));
    desktop.giveBack (plugInWindow);

    XEvent asked {};
    EXPECT_TRUE (movra_test::waitUntil ([&]
    {
        return XCheckTypedWindowEvent (display, topLevel, ClientMessage, &asked) != 0
                && asked.xclient.message_type == wmProtocols && (Atom) asked.xclient.data.l[0] == wmTakeFocus;
    }));
    EXPECT_NE (focusedWindow(), topLevel);

    // The host's toolkit answers as GTK does: its input window takes the keys.
    XSetInputFocus (display, input, RevertToParent, CurrentTime);
    XSync (display, False);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return focusedWindow() == input; }));

    plugIn.removeFromDesktop();
    XDestroyWindow (display, topLevel);
    XCloseDisplay (display);
}
