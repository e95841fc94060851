#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <algorithm>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <vector>

namespace movra_test
{

/** Bytes the X server (or a message poster) has sent on a descriptor that nobody has read yet. */
inline int countUnreadBytes (int fd)
{
    int count = 0;
    return ioctl (fd, FIONREAD, &count) == 0 ? count : 0;
}

/** The run loop's descriptors that are connections to an X server (sockets with a name), leaving
    out those given. */
inline std::vector<int> findX11Connections (const std::vector<int>& leftOut = {})
{
    std::vector<int> connections;

    for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
    {
        if (std::find (leftOut.begin(), leftOut.end(), fd) != leftOut.end())
            continue;

        sockaddr_un peer {};
        socklen_t length = sizeof (peer);

        if (getpeername (fd, reinterpret_cast<sockaddr*> (&peer), &length) == 0 && peer.sun_family == AF_UNIX
             && length > sizeof (sa_family_t))
            connections.push_back (fd);
    }

    return connections;
}

/** Whether the events not yet read from an X connection hold that many of that type: type 0
    stands for any event of the pointer's (a press, a release, a move, entering or leaving a
    window). Nothing is read. */
inline bool holdsUnreadEvents (int connection, int type, int count = 1)
{
    std::vector<unsigned char> unread ((size_t) std::min (countUnreadBytes (connection), 1 << 16));
    const auto length = unread.empty() ? 0 : ::recv (connection, unread.data(), unread.size(), MSG_PEEK | MSG_DONTWAIT);
    int found = 0;

    for (ssize_t i = 0; i + 32 <= length; i += 32)
    {
        const auto eventType = unread[(size_t) i] & 0x7f;

        if ((type != 0 ? eventType == type : (eventType >= 4 && eventType <= 8)) && ++found >= count)
            return true;
    }

    return false;
}

/** Waits, without turning the message loop, until one of the run loop's X connections (but those
    left out) holds that many unread events of that type, as a window manager that grabs the
    buttons passes a press on when it has handled it; returns that connection, or -1 when they
    never came. */
inline int waitForUnreadEvents (int type, int count = 1, const std::vector<int>& leftOut = {}, int deadlineMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) deadlineMs;

    while (juce::Time::getMillisecondCounter() < end)
    {
        for (auto connection : findX11Connections (leftOut))
            if (holdsUnreadEvents (connection, type, count))
                return connection;

        juce::Thread::sleep (1);
    }

    return -1;
}

} // namespace movra_test
