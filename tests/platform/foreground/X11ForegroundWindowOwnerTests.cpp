#include "platform/foreground/X11ForegroundWindowOwner.h"
#include "support/DisplayLock.h"
#include "support/WaitUntil.h"

#include "support/X11Connect.h"

#include <gtest/gtest.h>

#include <unistd.h>

// After JUCE and the test framework (Xlib's macros).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Under a bare X server no window manager publishes an active window: the foreground counts as
// the host's, so pop-ups stay open and the watcher keeps checking. Without any display the same.
TEST (X11ForegroundWindowOwner, NoActiveWindowCountsAsTheHosts)
{
    // Other tests name an active window on the bare server while they hold the display.
    movra_test::ScopedDisplayLock displayLock;
    vantel::X11ForegroundWindowOwner owner;
    EXPECT_EQ (owner.getForegroundProcessId(), 0);
    EXPECT_TRUE (owner.isForegroundWindowOwnedByThisProcess());
    EXPECT_TRUE (vantel::ForegroundWindowOwner::getCurrent().isForegroundWindowOwnedByThisProcess());
}

// The owner follows the desktop's active window as the window manager names it: the server
// reports each change, and the answer kept until then is the new window's process.
TEST (X11ForegroundWindowOwner, FollowsTheActiveWindowAndItsProcess)
{
    movra_test::ScopedDisplayLock displayLock;
    auto* display = movra_test::openXDisplayWhenTaken();
    ASSERT_NE (display, nullptr) << "no X display";

    const auto root = DefaultRootWindow (display);
    const auto activeWindow = XInternAtom (display, "_NET_ACTIVE_WINDOW", False);
    const auto pidAtom = XInternAtom (display, "_NET_WM_PID", False);

    // Windows of this process and of another (init's process ID, never a test's).
    const long processIds[] = { (long) getpid(), 1 };
    Window windows[2] {};

    for (int i = 0; i < 2; ++i)
    {
        windows[i] = XCreateSimpleWindow (display, root, 0, 0, 10, 10, 0, 0, 0);
        XChangeProperty (display, windows[i], pidAtom, XA_CARDINAL, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (&processIds[i]), 1);
    }

    auto makeActive = [&] (Window window)
    {
        XChangeProperty (display, root, activeWindow, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*> (&window), 1);
        XSync (display, False);
    };

    vantel::X11ForegroundWindowOwner owner;
    EXPECT_EQ (owner.getForegroundProcessId(), 0);

    makeActive (windows[1]);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return owner.getForegroundProcessId() == 1; }));
    EXPECT_FALSE (owner.isForegroundWindowOwnedByThisProcess());

    makeActive (windows[0]);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return owner.getForegroundProcessId() == (juce::int64) getpid(); }));
    EXPECT_TRUE (owner.isForegroundWindowOwnedByThisProcess());

    XDeleteProperty (display, root, activeWindow);
    XSync (display, False);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return owner.getForegroundProcessId() == 0; }));

    for (auto window : windows)
        XDestroyWindow (display, window);

    XCloseDisplay (display);
}
