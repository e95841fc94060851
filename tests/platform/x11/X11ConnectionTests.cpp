// The connection the plug-in's X11 layers share: never one without a display named, and one
// that closes when its server goes away, before Xlib meets the broken connection (which would
// end the host).
#include <gtest/gtest.h>

#include "platform/x11/X11Connection.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"

#include <csignal>

TEST (X11Connection, WithoutADisplayNamedConnectsToNoServer)
{
    // A server on display 0, where a connection with no display named would go (not running when
    // another server holds that display, which the test cannot count).
    movra_test::XvfbServer server ({}, movra_test::XvfbServer::DisplayChoice::zero);
    const movra_test::ScopedEnvironmentVariable noDisplay ("DISPLAY", nullptr);

    vantel::X11Connection connection;
    EXPECT_FALSE (connection.isOpen());
    EXPECT_EQ (connection.getActiveWindow(), 0u);

    if (server.isRunning())
        EXPECT_EQ (server.countConnections(), 0);
}

TEST (X11Connection, ClosesWhenItsServerGoesAndAnswersNothingFromThen)
{
    for (const auto signal : { SIGTERM, SIGKILL })
    {
        movra_test::XvfbServer server;
        ASSERT_TRUE (server.isRunning());
        const movra_test::ScopedEnvironmentVariable display ("DISPLAY", server.getDisplayName().toRawUTF8());

        vantel::X11Connection connection;
        ASSERT_TRUE (connection.isOpen());
        EXPECT_EQ (server.countConnections(), 1);
        const auto changes = connection.getChanges();
        const auto root = connection.getRootWindow();

        server.stop (signal);

        // The server's end is heard of through the event loop, or at the next question at the latest.
        EXPECT_TRUE (movra_test::waitUntil ([&] { return ! connection.isOpen(); }));
        EXPECT_NE (connection.getChanges(), changes);
        EXPECT_EQ (connection.getActiveWindow(), 0u);
        EXPECT_TRUE (connection.readProperty (root, connection.getAtom ("_NET_ACTIVE_WINDOW"), 0).empty());
        EXPECT_EQ (connection.getConnection(), nullptr);
    }
}
