#include "XvfbServer.h"

#include "support/WaitUntil.h"

#include <csignal>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace movra_test
{

XvfbServer::XvfbServer (const juce::StringArray& extraArguments, DisplayChoice choice)
{
    // Display 0 is the machine's: the tests of every run that want it take turns through a lock
    // file (held until the server has ended), whoever else runs tests beside them.
    if (choice == DisplayChoice::zero)
    {
        displayZeroLock = ::open ("/tmp/movra-display-zero.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);

        if (displayZeroLock < 0
             || ! waitUntilOffMessageThread ([this] { return ::flock (displayZeroLock, LOCK_EX | LOCK_NB) == 0; }, 600000))
            return;
    }

    // A display drawn at random that another server holds ends Xvfb at once: a few draws.
    juce::Random random;

    for (int attempt = 0; attempt < (choice == DisplayChoice::zero ? 1 : 5) && displayName.isEmpty(); ++attempt)
    {
        const auto display = choice == DisplayChoice::zero ? 0 : 100 + random.nextInt (30000);
        start (":" + juce::String (display), extraArguments);
    }
}

void XvfbServer::start (const juce::String& display, const juce::StringArray& extraArguments)
{
    // Xvfb names its display on file descriptor 3 once it takes connections.
    juce::StringArray arguments { "/usr/bin/Xvfb", display, "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp" };
    arguments.addArray (extraArguments);
    server = std::make_unique<SpawnedProgram> (arguments);
    juce::StringArray reports;

    waitUntilOffMessageThread ([&]
    {
        reports.addArray (server->readReports());
        return ! reports.isEmpty() || ! server->isRunning();
    }, 60000);

    if (reports.isEmpty() || ! reports[0].containsOnly ("0123456789") || ! server->isRunning())
        return;

    displayName = ":" + reports[0];
    listeningSockets = countSockets();
}

XvfbServer::~XvfbServer()
{
    stop (SIGTERM);

    if (displayZeroLock >= 0)
        ::close (displayZeroLock);
}

bool XvfbServer::isRunning() const
{
    return displayName.isNotEmpty() && server->isRunning();
}

int XvfbServer::countSockets() const
{
    const auto folder = "/proc/" + std::to_string (server->getPid()) + "/fd";
    int sockets = 0;

    if (auto* files = opendir (folder.c_str()))
    {
        while (auto* entry = readdir (files))
        {
            char target[64] = {};

            if (readlink ((folder + "/" + entry->d_name).c_str(), target, sizeof (target) - 1) > 0
                 && std::strncmp (target, "socket:", 7) == 0)
                ++sockets;
        }

        closedir (files);
    }

    return sockets;
}

int XvfbServer::countConnections() const
{
    return isRunning() ? countSockets() - listeningSockets : 0;
}

void XvfbServer::stop (int signal)
{
    if (server == nullptr || ! server->isRunning())
        return;

    server->sendSignal (signal);

    if (! server->waitForExit().has_value() && server->isRunning())
    {
        server->sendSignal (SIGKILL);
        server->waitForExit();
    }
}

} // namespace movra_test
