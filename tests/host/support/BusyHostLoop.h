#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <algorithm>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <vector>

namespace movra_test
{

/** The host's run loop, which serves the plug-in's file descriptors (its message queue, its X
    connection) on the test's message thread, turned as on a loaded machine for one user's action:
    the message thread is busy while the action's X events reach the plug-in, and the plug-in's
    timers, come due meanwhile, then run before it reads those events, as when the events arrive
    in the middle of its turn. The loop serves the plug-in's message queue, turn after turn, until
    the plug-in has taken in what its X connection received (one of its timers asks the X server
    something, and the answer comes after the events); then the test's waits turn it as usual.

    Make it before the plug-in's editors open: what the loop serves then is the host's own. */
class BusyHostLoop
{
public:
    BusyHostLoop()
    {
        // The host's own X connection is served from its first window or display query on.
        juce::Desktop::getInstance().getDisplays();
        hostDescriptors = juce::LinuxEventLoopInternal::getRegisteredFds();
    }

    /** Performs the action (which must make its X events reach the server's clients, as
        X11Pointer::sync does), keeps the message thread busy for that long and then runs the
        plug-in's timers as described. False when the plug-in serves no message queue and X
        connection of its own through the host's loop, or its timers took nothing in. */
    template <typename Action>
    bool actWhileBusy (Action&& action, int busyMs = 150)
    {
        int messages = -1, connection = -1;

        if (! findPlugInDescriptors (messages, connection))
            return false;

        action();

        // Every timer of the plug-in comes due meanwhile.
        juce::Thread::sleep (busyMs);

        const auto end = juce::Time::getMillisecondCounter() + 5000;

        while (countUnreadBytes (connection) > 0)
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            pollfd turn { messages, POLLIN, 0 };

            if (::poll (&turn, 1, 50) > 0)
                juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (messages);
        }

        return true;
    }

    /** Turns the host's loop as on a machine so busy that the plug-in's own requests to the X
        server (its timers', its repaints') take in whatever reaches its X connection before the
        loop sees it there: every descriptor but that connection is served, until the condition
        holds or the deadline passes. Returns the condition's last answer. */
    template <typename Condition>
    bool waitLeavingTheConnectionToThePlugIn (Condition&& condition, int deadlineMs = 20000)
    {
        int messages = -1, connection = -1;

        if (! findPlugInDescriptors (messages, connection))
            return condition();

        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) deadlineMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return condition();

            std::vector<pollfd> served;

            for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
                if (fd != connection)
                    served.push_back ({ fd, POLLIN, 0 });

            if (::poll (served.data(), (nfds_t) served.size(), 5) > 0)
                for (auto& turn : served)
                    if ((turn.revents & POLLIN) != 0)
                        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (turn.fd);
        }

        return true;
    }

private:
    /** Of the descriptors the plug-in added to the loop: one end of a socket pair (its message
        queue) and a connection to the X server (a socket with a name). */
    bool findPlugInDescriptors (int& messages, int& connection) const
    {
        for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        {
            if (std::find (hostDescriptors.begin(), hostDescriptors.end(), fd) != hostDescriptors.end())
                continue;

            sockaddr_un peer {};
            socklen_t length = sizeof (peer);

            if (getpeername (fd, reinterpret_cast<sockaddr*> (&peer), &length) != 0 || peer.sun_family != AF_UNIX)
                continue;

            (length <= sizeof (sa_family_t) ? messages : connection) = fd;
        }

        return messages >= 0 && connection >= 0;
    }

    static int countUnreadBytes (int fd)
    {
        int count = 0;
        return ioctl (fd, FIONREAD, &count) == 0 ? count : 0;
    }

    std::vector<int> hostDescriptors;
};

} // namespace movra_test
