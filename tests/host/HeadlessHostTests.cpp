// The built modules in a host that never uses X (a render or batch host, a scanner), run as a
// program of its own beside the test: the X server the environment names may go at any moment,
// and none may be named at all. The host lives on and its audio keeps coming either way, and
// without a display named the plug-in connects to no X server.
#include <gtest/gtest.h>

#include "framework/core/LoopbackHttpServer.h"
#include "host/support/HeadlessHostRun.h"
#include "support/SpawnedProgram.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"

#include <csignal>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using movra_test::HeadlessHostRun;
using movra_test::PluginFormat;
using movra_test::SpawnedProgram;
using movra_test::XvfbServer;

namespace movra_test
{
    /** Test names and failures show the format by name. */
    inline void PrintTo (PluginFormat format, std::ostream* out)   { *out << formatName (format); }
}

namespace
{
    /** Whether an X server takes connections on display 0 (on its socket in the abstract
        namespace or in the file system), where a client without a display named might go. */
    bool displayZeroIsServed()
    {
        for (const auto abstract : { true, false })
        {
            const char name[] = "/tmp/.X11-unix/X0";
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::memcpy (address.sun_path + (abstract ? 1 : 0), name, sizeof (name) - 1);
            const auto length = (socklen_t) (offsetof (sockaddr_un, sun_path) + (abstract ? 1 : 0) + sizeof (name) - 1);

            const auto s = socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const auto connected = s >= 0 && connect (s, reinterpret_cast<sockaddr*> (&address), length) == 0;

            if (s >= 0)
                close (s);

            if (connected)
                return true;
        }

        return false;
    }
}

/** How the test's X server goes, under which format's plug-in. */
struct HeadlessServerEnd
{
    PluginFormat format;
    int signal;
};

void PrintTo (const HeadlessServerEnd& end, std::ostream* out)
{
    *out << movra_test::formatName (end.format) << (end.signal == SIGKILL ? " server killed" : " server shut down");
}

class HeadlessHostServerEnd : public ::testing::TestWithParam<HeadlessServerEnd> {};
class HeadlessHost : public ::testing::TestWithParam<PluginFormat> {};

// The host loads the plug-in with DISPLAY naming the test's X server, which the plug-in connects
// to; the server goes while the audio runs. The host goes on, the audio keeps coming, and the
// host unloads the plug-in and exits as usual.
TEST_P (HeadlessHostServerEnd, TheHostLivesOnAndItsAudioKeepsComing)
{
    XvfbServer server;
    ASSERT_TRUE (server.isRunning());

    HeadlessHostRun host (GetParam().format, { "DISPLAY=" + server.getDisplayName() });
    ASSERT_TRUE (host.program->hasStarted());

    // Loaded, connected and processing.
    ASSERT_TRUE (movra_test::waitUntil ([&] { host.update(); return host.mostXConnections > 0 && host.audibleBlocks > 0; }, 60000))
        << host.describeEnd();
    EXPECT_GT (server.countConnections(), 0);

    server.stop (GetParam().signal);
    ASSERT_FALSE (server.isRunning());

    // A good second of audio after the server's end, the plug-in's X code having met it meanwhile.
    EXPECT_TRUE (host.waitForMoreAudibleBlocks (500)) << host.describeEnd();
    EXPECT_TRUE (host.program->isRunning()) << host.describeEnd();

    const auto exitCode = host.end();
    EXPECT_EQ (exitCode, std::optional<int> (0)) << host.describeEnd();
}

INSTANTIATE_TEST_SUITE_P (Formats, HeadlessHostServerEnd,
                          ::testing::Values (HeadlessServerEnd { PluginFormat::vst3, SIGKILL }, HeadlessServerEnd { PluginFormat::vst3, SIGTERM },
                                             HeadlessServerEnd { PluginFormat::vst2, SIGKILL }, HeadlessServerEnd { PluginFormat::vst2, SIGTERM }));

// DISPLAY unset or empty, an X server on display 0 (the test's own when that display is free):
// the plug-in connects to no X server at all, while loading, processing and being asked for its
// editor, which does not open and says so to the host (VST3's attach refused, VST2's open
// answered 0); the audio works and the host exits as usual.
TEST_P (HeadlessHost, WithoutADisplayNamedThePlugInConnectsToNoServer)
{
    // Not running when another server holds display 0 (one that the test cannot count).
    XvfbServer server ({}, XvfbServer::DisplayChoice::zero);
    ASSERT_TRUE (displayZeroIsServed()) << "no X server on display 0 to show where the plug-in would go";

    for (const auto* display : { "DISPLAY", "DISPLAY=" })
    {
        SCOPED_TRACE (display);
        HeadlessHostRun host (GetParam(), { display }, true);
        ASSERT_TRUE (host.program->hasStarted());

        ASSERT_TRUE (movra_test::waitUntil ([&] { host.update(); return host.editorAnswered && host.audibleBlocks > 0; }, 60000))
            << host.describeEnd();
        EXPECT_TRUE (host.waitForMoreAudibleBlocks (100)) << host.describeEnd();

        EXPECT_EQ (host.mostXConnections, 0);
        EXPECT_FALSE (host.editorOpened);

        if (server.isRunning())
            EXPECT_EQ (server.countConnections(), 0);

        EXPECT_EQ (host.end(), std::optional<int> (0)) << host.describeEnd();
    }
}

// DISPLAY unset or empty, the host asking what hosts ask before they open an editor (VST2:
// whether there is one, at load and after effOpen, and its rectangle whatever the answer; VST3:
// the view, whether it takes an X11 window, its size) and then opening it: the plug-in says it
// has no editor, gives no size, refuses X11, and makes nothing of its editor, so the update check
// an editor starts at once never asks the update service the preferences name. The audio plays.
TEST_P (HeadlessHost, WithoutADisplayNothingOfTheEditorIsMade)
{
    LoopbackHttpServer updateService;
    ASSERT_TRUE (updateService.isListening());

    const auto settings = juce::File (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Ondrel/Movra/Movra.settings");
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());
    ASSERT_TRUE (settings.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                           "  <VALUE name=\"updateServiceAddress\" val=\""
                                           + updateService.getAddress ("notes").toString (false) + "\"/>\n</PROPERTIES>\n"));

    for (const auto* display : { "DISPLAY", "DISPLAY=" })
    {
        SCOPED_TRACE (display);
        HeadlessHostRun host (GetParam(), { display }, true);
        ASSERT_TRUE (host.program->hasStarted());

        ASSERT_TRUE (movra_test::waitUntil ([&] { host.update(); return host.editorAnswered || ! host.program->isRunning(); }, 60000))
            << host.describeEnd();

        // An editor made would have started its update check at once (its request follows within
        // a quarter of a second): the host plays a good while meanwhile.
        const auto target = host.audibleBlocks + 250;
        EXPECT_TRUE (movra_test::waitUntil ([&] { host.update(); return ! updateService.getRequestedPaths().isEmpty()
                                                                        || host.audibleBlocks >= target
                                                                        || ! host.program->isRunning(); }, 60000));
        EXPECT_TRUE (host.program->isRunning()) << host.describeEnd();

        EXPECT_TRUE (updateService.getRequestedPaths().isEmpty()) << updateService.getRequestedPaths().joinIntoString (", ");
        EXPECT_EQ (host.editorRect.toStdString(), "none");
        EXPECT_FALSE (host.editorOpened);

        if (GetParam() == PluginFormat::vst2)
        {
            EXPECT_EQ (host.hasEditorAtLoad, 0);
            EXPECT_EQ (host.hasEditorAfterOpen, 0);
        }
        else
        {
            EXPECT_EQ (host.x11Supported, 0);
        }

        EXPECT_EQ (host.end(), std::optional<int> (0)) << host.describeEnd();
        EXPECT_FALSE (settings.loadFileAsString().contains ("lastVersionCheck"));
    }
}

// With its server running, the plug-in's X connections (JUCE's and the X11 layers') close with
// its last instance: the host that unloaded it holds none. On the way the plug-in says it has an
// editor, takes an X11 window and gives its size.
TEST_P (HeadlessHost, TheLastInstanceGoneLeavesNoConnectionOpen)
{
    XvfbServer server;
    ASSERT_TRUE (server.isRunning());

    HeadlessHostRun host (GetParam(), { "DISPLAY=" + server.getDisplayName() }, true);
    ASSERT_TRUE (host.program->hasStarted());
    ASSERT_TRUE (movra_test::waitUntil ([&] { host.update(); return host.editorAnswered && host.mostXConnections > 0; }, 60000))
        << host.describeEnd();

    EXPECT_TRUE (host.editorRect.matchesWildcard ("*x*", false)) << host.editorRect;

    if (GetParam() == PluginFormat::vst2)
    {
        EXPECT_EQ (host.hasEditorAtLoad, 1);
        EXPECT_EQ (host.hasEditorAfterOpen, 1);
    }
    else
    {
        EXPECT_EQ (host.x11Supported, 1);
    }

    EXPECT_EQ (host.end(), std::optional<int> (0)) << host.describeEnd();
    EXPECT_EQ (host.xConnectionsLeft, 0);
}

INSTANTIATE_TEST_SUITE_P (Formats, HeadlessHost, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2));
