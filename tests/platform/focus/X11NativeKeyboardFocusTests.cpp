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
        a plug-in's. */
    struct HostAndPlugInWindows : private movra_test::ScopedDisplayLock
    {
        HostAndPlugInWindows()
        {
            vantel::test::installQuietX11ErrorHandler();
            host.setBounds (100, 100, 300, 200);
            host.addToDesktop (0);
            host.setVisible (true);

            plugIn.setWantsKeyboardFocus (true);
            plugIn.setBounds (50, 50, 200, 100);
            plugIn.addToDesktop (0, host.getPeer() != nullptr ? host.getPeer()->getNativeHandle() : nullptr);
            plugIn.setVisible (true);
        }

        ~HostAndPlugInWindows()
        {
            plugIn.removeFromDesktop();
            host.removeFromDesktop();
        }

        static bool focus (juce::Component& c)
        {
            return movra_test::waitUntil ([&c]
            {
                if (c.getPeer() != nullptr && ! c.getPeer()->isFocused())
                    c.getPeer()->grabFocus();

                return c.getPeer() != nullptr && c.getPeer()->isFocused();
            }, 10000);
        }

        void* plugInWindow() const      { return plugIn.getPeer() != nullptr ? plugIn.getPeer()->getNativeHandle() : nullptr; }

        juce::Component host, plugIn;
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
