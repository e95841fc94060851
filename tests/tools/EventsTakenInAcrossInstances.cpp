// The plug-in's shared code (the build's mended JUCE) as a host sees it across instances: JUCE
// started and its X connection made with the first instance, shut down with the last one while a
// message that dispatches the events Xlib took in still waits unrun in its queue (it goes with the
// message manager), then started again for a new instance. In each lifetime, a pointer move that
// Xlib takes in with the answer to a request made outside the reading of the connection (as a
// timer's query of the pointer does) must be dispatched without the server sending anything more.
// Exits 0 when it was, in the second lifetime too; 1, saying why, otherwise.
//
// It runs an X server of its own, without the shared-memory extension: a window's paints then
// bring no event back, so nothing but the move comes in meanwhile (an event arriving would get the
// queue read anyway, whether the move had a message of its own or not).
#include "support/XvfbServer.h"

// JUCE's window system (its connection) and Xlib, as JUCE's own plug-in wrappers see them.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <sys/ioctl.h>

namespace
{
    constexpr int windowX = 200, windowY = 200, windowSize = 200;

    struct PaintedWindow final : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::darkgrey);
            painted = true;
        }

        bool painted = false;
    };

    bool runUntil (const std::function<bool()>& condition, int deadlineMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) deadlineMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return condition();

            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        return true;
    }

    // Nothing waits to be dispatched: neither in Xlib's queue nor unread on the connection.
    bool isQuiet (::Display* display)
    {
        int unread = 0;
        return XEventsQueued (display, QueuedAlready) == 0
            && ::ioctl (ConnectionNumber (display), FIONREAD, &unread) == 0 && unread == 0;
    }

    // The user's pointer, moved from a connection of its own in one jump (a tablet, a remote desktop).
    void warpPointer (::Display* user, int x, int y)
    {
        XWarpPointer (user, None, DefaultRootWindow (user), 0, 0, 0, 0, x, y);
        XSync (user, False);
    }

    int fail (const char* why, int lifetime = 0)
    {
        std::fprintf (stderr, "EventsTakenInAcrossInstances: %s%s\n", why,
                      lifetime == 1 ? " (JUCE's first lifetime)" : lifetime == 2 ? " (JUCE's second lifetime)" : "");
        return 1;
    }

    /** One lifetime of JUCE: shows a window, moves the pointer onto it and lets a request outside
        the connection's reading take the move in. The first lifetime ends right there, the
        message that would dispatch the move still queued; the second waits for the dispatch.
        Everything Xlib takes in is to be dispatched in both, also what the window's showing
        brings (JUCE's own requests take some of it in). */
    int liveOnce (::Display* user, int lifetime)
    {
        const juce::ScopedJuceInitialiser_GUI juce;

        PaintedWindow window;
        window.setBounds (windowX, windowY, windowSize, windowSize);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);

        warpPointer (user, 10, 10);

        if (! runUntil ([&] { return window.painted; }, 20000))
            return fail ("the window never painted", lifetime);

        // Everything the window's showing brought is dispatched before the move.
        auto* connection = juce::XWindowSystem::getInstance()->getDisplay();

        if (! runUntil ([connection] { return isQuiet (connection); }, 20000))
            return fail ("what the window's showing brought was never dispatched", lifetime);

        warpPointer (user, windowX + windowSize / 2, windowY + windowSize / 2);

        // A request outside the reading of the connection: Xlib takes the move in with its answer.
        juce::Desktop::getMousePosition();

        if (XEventsQueued (connection, QueuedAlready) == 0)
            return fail ("the request took in no event: the check shows nothing on this server", lifetime);

        if (lifetime == 1)
            return 0;

        // Dispatched, the move leaves Xlib's queue (JUCE's own polling of the pointer may tell the
        // window of the move without it, so what the window hears shows nothing).
        if (! runUntil ([connection] { return XEventsQueued (connection, QueuedAlready) == 0; }, 10000))
            return fail ("the pointer's move, taken in with an answer, was never dispatched", lifetime);

        return 0;
    }
}

int main()
{
    movra_test::XvfbServer server ({ "-extension", "MIT-SHM" });

    if (! server.isRunning())
        return fail ("no X server of its own");

    ::setenv ("DISPLAY", server.getDisplayName().toRawUTF8(), 1);
    auto* user = XOpenDisplay (nullptr);

    if (user == nullptr)
        return fail ("no connection to its X server");

    auto result = liveOnce (user, 1);

    if (result == 0)
        result = liveOnce (user, 2);

    XCloseDisplay (user);

    if (result == 0)
        std::printf ("EventsTakenInAcrossInstances: the move was dispatched in both lifetimes\n");

    return result;
}
