#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "support/X11UnreadEvents.h"

#include <poll.h>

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
        X11Pointer::sync does), waits until an event of the given type (the last one the action
        makes; without one, any event of the pointer's) has reached the plug-in's connection,
        keeps the message thread busy and then runs the plug-in's timers as described. False when the plug-in serves
        no message queue and X connection of its own through the host's loop, the event never
        came, or its timers took nothing in. */
    template <typename Action>
    bool actWhileBusy (Action&& action, int busyMs = 150, int lastEventType = 0)
    {
        int messages = -1, connection = -1;

        if (! findPlugInDescriptors (messages, connection))
            return false;

        action();

        // The connection that the action's pointer events come on is JUCE's: the plug-in's other
        // connections hear of no pointer.
        if ((connection = waitForEvent (lastEventType)) < 0)
            return false;

        plugInConnection = connection;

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

        if (plugInConnection >= 0)
            connection = plugInConnection;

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

    /** Lets the plug-in handle at once what its X connection has received, once that many events
        of that type have come (a window manager that grabs the buttons passes a press on late),
        and then the messages it has posted meanwhile, as a host's loop does in one quick turn.
        False when the plug-in serves no message queue and X connection of its own through the
        host's loop, or the events never came. */
    bool handleAtOnce (int lastEventType, int count = 1)
    {
        int messages = -1, connection = -1;

        if (! findPlugInDescriptors (messages, connection) || (connection = waitForEvent (lastEventType, count)) < 0)
            return false;

        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);

        for (pollfd turn { messages, POLLIN, 0 }; ::poll (&turn, 1, 0) > 0; turn.revents = 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (messages);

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

    /** Waits until the events not yet read from one of the plug-in's X connections hold that
        many of that type (a window manager that grabs the buttons passes a press on when it has
        handled it), and returns that connection (-1 when they never came). */
    int waitForEvent (int type, int count = 1) const
    {
        return waitForUnreadEvents (type, count, hostDescriptors);
    }

    std::vector<int> hostDescriptors;
    int plugInConnection = -1;
};

} // namespace movra_test
