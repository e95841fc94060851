#include <gtest/gtest.h>

#include "platform/window/X11NativeWindowPlace.h"
#include "platform/x11/X11Connection.h"
#include "support/DisplayLock.h"
#include "support/WaitUntil.h"
#include "support/X11ErrorHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// After JUCE and the test framework (Xlib's macros).
#include "support/X11ActiveWindowProperty.h"

#include <xcb/xcb.h>

namespace
{
    /** A window on the desktop with a native window of its own inside, as a host's window holds
        a plug-in's, and another window beside them. */
    struct HostPlugInAndAnotherWindow : private movra_test::ScopedDisplayLock
    {
        HostPlugInAndAnotherWindow()
        {
            movra_test::installQuietX11ErrorHandler();

            for (auto* c : { &host, &other })
            {
                c->setBounds (c == &host ? 100 : 500, 100, 300, 200);
                c->addToDesktop (0);
                c->setVisible (true);
            }

            plugIn.setBounds (50, 40, 200, 100);
            plugIn.addToDesktop (0, host.getPeer() != nullptr ? host.getPeer()->getNativeHandle() : nullptr);
            plugIn.setVisible (true);
        }

        ~HostPlugInAndAnotherWindow()
        {
            plugIn.removeFromDesktop();
            host.removeFromDesktop();
            other.removeFromDesktop();
        }

        static void* windowOf (juce::Component& c)  { return c.getPeer() != nullptr ? c.getPeer()->getNativeHandle() : nullptr; }

        juce::Component host, plugIn, other;
    };
}

TEST (X11NativeWindowPlace, AnEmbeddedWindowsPlaceFollowsTheHostsWindow)
{
    HostPlugInAndAnotherWindow windows;
    auto* plugIn = HostPlugInAndAnotherWindow::windowOf (windows.plugIn);
    ASSERT_NE (plugIn, nullptr);

    vantel::X11NativeWindowPlace place;
    EXPECT_TRUE (movra_test::waitUntil ([&] { return place.getScreenPosition (plugIn) == juce::Point<int> (150, 140); }));

    windows.host.setTopLeftPosition (300, 250);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return place.getScreenPosition (plugIn) == juce::Point<int> (350, 290); }));

    EXPECT_FALSE (place.getScreenPosition (nullptr).has_value());
}

TEST (X11NativeWindowPlace, InsideTheActiveWindowMeansTheWindowOrOneAroundIt)
{
    HostPlugInAndAnotherWindow windows;
    auto* plugIn = HostPlugInAndAnotherWindow::windowOf (windows.plugIn);
    ASSERT_NE (plugIn, nullptr);
    vantel::X11NativeWindowPlace place;

    // A bare server names no active window: every window counts as inside it.
    EXPECT_TRUE (place.isInsideActiveWindow (plugIn));
    EXPECT_FALSE (place.isInsideActiveWindow (nullptr));

    movra_test::X11ActiveWindowProperty active;
    ASSERT_TRUE (active.isAvailable());

    // The server reports each change to the connection a moment later.
    auto* host = HostPlugInAndAnotherWindow::windowOf (windows.host);
    active.set (HostPlugInAndAnotherWindow::windowOf (windows.other));
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! place.isInsideActiveWindow (plugIn); }));
    EXPECT_FALSE (place.isInsideActiveWindow (host));

    active.set (host);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return place.isInsideActiveWindow (plugIn); }));
    EXPECT_TRUE (place.isInsideActiveWindow (host));

    active.set (plugIn);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! place.isInsideActiveWindow (host); }));
    EXPECT_TRUE (place.isInsideActiveWindow (plugIn));
}

// An editor's watcher asks where its window is and whether it is in front many times a second:
// while nothing changes, the answers come without asking the server anything.
TEST (X11NativeWindowPlace, AnIdleWindowsAnswersAskNothingOfTheServer)
{
    HostPlugInAndAnotherWindow windows;
    auto* plugIn = HostPlugInAndAnotherWindow::windowOf (windows.plugIn);
    ASSERT_NE (plugIn, nullptr);
    vantel::X11NativeWindowPlace place;
    auto& x11 = vantel::X11Connection::get();
    ASSERT_TRUE (x11.isOpen());

    movra_test::X11ActiveWindowProperty active;
    ASSERT_TRUE (active.isAvailable());
    active.set (HostPlugInAndAnotherWindow::windowOf (windows.host));
    ASSERT_TRUE (movra_test::waitUntil ([&] { return place.getScreenPosition (plugIn) == juce::Point<int> (150, 140)
                                                       && place.isInsideActiveWindow (plugIn); }));

    // The connection numbers its requests: one of the test's own before and after the answers.
    auto numberAnotherRequest = [&x11]
    {
        auto* c = x11.getConnection();
        const auto asked = xcb_get_input_focus (c);
        std::free (xcb_get_input_focus_reply (c, asked, nullptr));
        return asked.sequence;
    };

    const auto numberBefore = numberAnotherRequest();

    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ (place.getScreenPosition (plugIn), juce::Point<int> (150, 140));
        EXPECT_TRUE (place.isInsideActiveWindow (plugIn));
    }

    EXPECT_EQ (numberAnotherRequest(), numberBefore + 1);

    // A change is still heard of: the host's window moves, another window comes to the front.
    windows.host.setTopLeftPosition (300, 250);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return place.getScreenPosition (plugIn) == juce::Point<int> (350, 290); }));
    active.set (HostPlugInAndAnotherWindow::windowOf (windows.other));
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! place.isInsideActiveWindow (plugIn); }));
}
