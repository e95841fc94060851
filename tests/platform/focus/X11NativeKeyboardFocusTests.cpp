#include "support/X11Connect.h"

#include <gtest/gtest.h>

#include "support/X11ErrorHandler.h"
#include "platform/focus/X11NativeKeyboardFocus.h"
#include "support/DisplayLock.h"
#include "support/WaitUntil.h"

#include <juce_gui_basics/juce_gui_basics.h>

// After JUCE and the test framework (Xlib's macros).
#include "support/X11Pointer.h"

namespace
{
    void* nativeWindowOf (const juce::Component& c)     { return c.getPeer() != nullptr ? c.getPeer()->getNativeHandle() : nullptr; }

    /** Gives the window the native focus once, as a user's click would, and waits until it has
        it: the host's by bringing it to the front, the plug-in's by its field taking the keyboard
        focus (the field first lets go of any focus the framework still gives it, or taking it
        would do nothing). A window takes the focus only once it shows, which it is waited for. */
    bool giveNativeFocus (movra_test::X11Pointer& x11, juce::Component& c)
    {
        auto* window = nativeWindowOf (c);

        if (window == nullptr || ! movra_test::waitUntil ([&] { return x11.isWindowShown ((unsigned long) (juce::pointer_sized_uint) window); }))
            return false;

        if (c.getWantsKeyboardFocus())
        {
            c.giveAwayKeyboardFocus();
            c.grabKeyboardFocus();
        }
        else
        {
            c.toFront (true);
        }

        return movra_test::waitUntil ([&c] { return c.getPeer() != nullptr && c.getPeer()->isFocused(); }, 10000);
    }

    /** A window on the desktop with a native window of its own inside, as a host's window holds
        a plug-in's; the plug-in's is a field that takes typing, for which it may take the focus. */
    struct HostAndPlugInWindows : private movra_test::ScopedDisplayLock
    {
        HostAndPlugInWindows()
        {
            movra_test::installQuietX11ErrorHandler();
            host.setBounds (100, 100, 300, 200);
            host.addToDesktop (0);
            host.setVisible (true);

            plugIn.setBounds (50, 50, 200, 100);
            plugIn.addToDesktop (0, nativeWindowOf (host));
            plugIn.setVisible (true);
        }

        ~HostAndPlugInWindows()
        {
            plugIn.removeFromDesktop();
            host.removeFromDesktop();
        }

        bool focus (juce::Component& c)     { return giveNativeFocus (x11, c); }
        void* plugInWindow() const          { return nativeWindowOf (plugIn); }

        juce::Component host;
        juce::TextEditor plugIn;
        movra_test::X11Pointer x11;
    };
}

TEST (X11NativeKeyboardFocus, TellsTheHostsWindowAroundFromThePlugInsOwnAndThePointerOverIt)
{
    HostAndPlugInWindows windows;
    auto& pointer = windows.x11;
    ASSERT_TRUE (pointer.isAvailable()) << "no X display with XTest";
    ASSERT_NE (windows.plugInWindow(), nullptr);

    vantel::X11NativeKeyboardFocus desktop;

    ASSERT_TRUE (windows.focus (windows.host));
    EXPECT_TRUE (desktop.isOnAWindowAround (windows.plugInWindow()));

    ASSERT_TRUE (windows.focus (windows.plugIn));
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
    ASSERT_TRUE (windows.focus (windows.host));
    ASSERT_TRUE (desktop.isOnAWindowAround (windows.plugInWindow()));
    desktop.noteFocusOutside (windows.plugInWindow());
    ASSERT_TRUE (windows.focus (windows.plugIn));
    desktop.noteFocusOutside (windows.plugInWindow());
    desktop.giveBack (windows.plugInWindow());
    EXPECT_TRUE (movra_test::waitUntil ([&] { return desktop.isOnAWindowAround (windows.plugInWindow()); }));

    // Nothing noted since: the plug-in keeps the focus it holds.
    ASSERT_TRUE (windows.focus (windows.plugIn));
    desktop.giveBack (windows.plugInWindow());
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    EXPECT_FALSE (desktop.isOnAWindowAround (windows.plugInWindow()));
    EXPECT_TRUE (windows.plugIn.getPeer()->isFocused());

    // A window noted that has gone meanwhile: the host's window around the plug-in's takes it.
    juce::Component elsewhere;
    elsewhere.setBounds (500, 100, 100, 100);
    elsewhere.addToDesktop (0);
    elsewhere.setVisible (true);
    ASSERT_TRUE (windows.focus (elsewhere));
    desktop.noteFocusOutside (windows.plugInWindow());
    ASSERT_TRUE (windows.focus (windows.plugIn));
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

    ASSERT_TRUE (windows.focus (windows.host));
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
    movra_test::installQuietX11ErrorHandler();
    auto* display = movra_test::openXDisplayWhenTaken();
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
    movra_test::X11Pointer x11;
    XSetInputFocus (display, topLevel, RevertToParent, CurrentTime);
    XSync (display, False);
    desktop.noteFocusOutside (plugInWindow);
    ASSERT_TRUE (giveNativeFocus (x11, plugIn));
    desktop.giveBack (plugInWindow);
    EXPECT_EQ (desktop.countNotedWindows(), 0u);

    XEvent asked {};
    EXPECT_TRUE (movra_test::waitUntil ([&]
    {
        return XCheckTypedWindowEvent (display, topLevel, ClientMessage, &asked) != 0
                && asked.xclient.message_type == wmProtocols && (Atom) asked.xclient.data.l[0] == wmTakeFocus;
    }));
    EXPECT_NE (focusedWindow(), topLevel);

    // The host's toolkit answers as GTK does, its input window taking the keys: the plug-in's
    // window hears that it no longer has them.
    XSetInputFocus (display, input, RevertToParent, CurrentTime);
    XSync (display, False);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! plugIn.getPeer()->isFocused(); }));

    plugIn.removeFromDesktop();
    XDestroyWindow (display, topLevel);
    XCloseDisplay (display);
}
