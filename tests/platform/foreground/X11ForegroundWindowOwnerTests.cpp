#include "platform/foreground/X11ForegroundWindowOwner.h"
#include "support/DisplayLock.h"

#include <gtest/gtest.h>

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
