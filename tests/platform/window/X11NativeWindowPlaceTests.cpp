#include <gtest/gtest.h>

#include "framework/gui/support/X11ErrorHandler.h"
#include "platform/window/X11NativeWindowPlace.h"
#include "platform/x11/X11Connection.h"
#include "support/DisplayLock.h"
#include "support/WaitUntil.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <cstdlib>
#include <dlfcn.h>

namespace
{
    /** A window on the desktop with a native window of its own inside, as a host's window holds
        a plug-in's, and another window beside them. */
    struct HostPlugInAndAnotherWindow : private movra_test::ScopedDisplayLock
    {
        HostPlugInAndAnotherWindow()
        {
            vantel::test::installQuietX11ErrorHandler();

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

    /** Names a window as the desktop's active one on the root window, as a window manager does
        (a bare server has none), and takes the name away again. Xlib is loaded at run time. */
    struct ActiveWindowProperty
    {
        ActiveWindowProperty()
        {
            if (x11 == nullptr)
                return;

            openDisplay = reinterpret_cast<decltype (openDisplay)> (dlsym (x11, "XOpenDisplay"));
            closeDisplay = reinterpret_cast<decltype (closeDisplay)> (dlsym (x11, "XCloseDisplay"));
            internAtom = reinterpret_cast<decltype (internAtom)> (dlsym (x11, "XInternAtom"));
            changeProperty = reinterpret_cast<decltype (changeProperty)> (dlsym (x11, "XChangeProperty"));
            deleteProperty = reinterpret_cast<decltype (deleteProperty)> (dlsym (x11, "XDeleteProperty"));
            sync = reinterpret_cast<decltype (sync)> (dlsym (x11, "XSync"));

            if (openDisplay != nullptr && internAtom != nullptr && changeProperty != nullptr
                 && deleteProperty != nullptr && sync != nullptr && closeDisplay != nullptr)
                display = openDisplay (nullptr);
        }

        ~ActiveWindowProperty()
        {
            if (display != nullptr)
            {
                deleteProperty (display, DefaultRootWindow (display), atom());
                sync (display, False);
                closeDisplay (display);
            }
        }

        /** The window loses its process ID first: test programs beside this one on the display
            still see no other process in front. */
        void set (void* nativeWindow)
        {
            auto window = (unsigned long) reinterpret_cast<juce::pointer_sized_uint> (nativeWindow);
            deleteProperty (display, window, internAtom (display, "_NET_WM_PID", False));
            changeProperty (display, DefaultRootWindow (display), atom(), XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*> (&window), 1);
            sync (display, False);
        }

        Atom atom() const   { return internAtom (display, "_NET_ACTIVE_WINDOW", False); }

        void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        Display* (*openDisplay) (const char*) = nullptr;
        int (*closeDisplay) (Display*) = nullptr;
        Atom (*internAtom) (Display*, const char*, Bool) = nullptr;
        int (*changeProperty) (Display*, Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
        int (*deleteProperty) (Display*, Window, Atom) = nullptr;
        int (*sync) (Display*, Bool) = nullptr;
        Display* display = nullptr;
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

    ActiveWindowProperty active;
    ASSERT_NE (active.display, nullptr);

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

    ActiveWindowProperty active;
    ASSERT_NE (active.display, nullptr);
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
