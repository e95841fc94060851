// The X errors of the plug-in's own connections never reach the process's error handler, which
// a host owns, and that handler is never swapped: an error another thread of the host meets
// reaches it whatever the plug-in does meanwhile.
#include "support/X11Connect.h"

#include <gtest/gtest.h>

#include "platform/focus/X11NativeKeyboardFocus.h"
#include "platform/foreground/X11ForegroundWindowOwner.h"
#include "platform/x11/X11ConnectionErrors.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"

#include <atomic>
#include <csignal>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
    // A window ID that no client has: the server answers every request on it with an error.
    const Window missingWindow = 0x1fffff0;

    /** The process's error handler while it lives, as a host's: it counts what reaches it, the
        errors of one connection apart. */
    struct CountingHandler
    {
        explicit CountingHandler (Display* hostsConnection)
        {
            hostDisplay = hostsConnection;
            hostErrors = otherErrors = 0;
            previous = XSetErrorHandler (count);
        }

        ~CountingHandler()      { XSetErrorHandler (previous); }

        static int count (Display* display, XErrorEvent*)
        {
            ++(display == hostDisplay ? hostErrors : otherErrors);
            return 0;
        }

        static inline Display* hostDisplay = nullptr;
        static inline std::atomic<int> hostErrors { 0 }, otherErrors { 0 };
        XErrorHandler previous = nullptr;
    };

    /** A request with a reply that fails: the property of a window that does not exist. */
    bool readPropertyOfMissingWindow (Display* display)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const auto status = XGetWindowProperty (display, missingWindow, XA_WM_NAME, 0, 1, False, AnyPropertyType,
                                                &type, &format, &items, &after, &data);

        if (data != nullptr)
            XFree (data);

        return status != Success;
    }
}

TEST (X11ConnectionErrors, AConnectionCountsItsErrorsAndKeepsThemFromTheProcessHandler)
{
    auto* host = movra_test::openXDisplayWhenTaken();
    ASSERT_NE (host, nullptr) << "no X display";
    const CountingHandler handler (host);

    auto* plugIn = movra_test::openXDisplayWhenTaken();
    ASSERT_NE (plugIn, nullptr);
    ASSERT_TRUE (vantel::X11ConnectionErrors::keepOnConnection (plugIn));
    ASSERT_TRUE (vantel::X11ConnectionErrors::keepOnConnection (plugIn));
    EXPECT_EQ (vantel::X11ConnectionErrors::countErrors (plugIn), 0u);

    // A request with a reply fails; one without a reply has no effect. Only the connection
    // hears of either.
    EXPECT_TRUE (readPropertyOfMissingWindow (plugIn));
    EXPECT_EQ (vantel::X11ConnectionErrors::countErrors (plugIn), 1u);
    XMapWindow (plugIn, missingWindow);
    XSetInputFocus (plugIn, missingWindow, RevertToParent, CurrentTime);
    XSync (plugIn, False);
    EXPECT_EQ (vantel::X11ConnectionErrors::countErrors (plugIn), 3u);
    EXPECT_EQ (CountingHandler::otherErrors.load(), 0);

    // Another connection's errors still reach the handler.
    EXPECT_TRUE (readPropertyOfMissingWindow (host));
    EXPECT_EQ (CountingHandler::hostErrors.load(), 1);

    XCloseDisplay (plugIn);
    EXPECT_EQ (vantel::X11ConnectionErrors::countErrors (nullptr), 0u);
    EXPECT_FALSE (vantel::X11ConnectionErrors::keepOnConnection (nullptr));
    XCloseDisplay (host);
}

TEST (X11ConnectionConcurrency, ThePlugInsQueriesOnGoneWindowsNeverTouchTheHostsErrorHandler)
{
    auto* host = movra_test::openXDisplayWhenTaken();
    ASSERT_NE (host, nullptr) << "no X display";
    const CountingHandler handler (host);

    // A thread of the host meets errors on its own connection all the while.
    std::atomic<bool> stop { false };
    std::atomic<int> caused { 0 };
    std::thread hostThread ([&]
    {
        while (! stop)
            if (readPropertyOfMissingWindow (host))
                ++caused;
    });

    // The plug-in's layers ask about a window that has gone, again and again.
    vantel::X11NativeKeyboardFocus keyboard;
    vantel::X11ForegroundWindowOwner foreground;
    auto* gone = reinterpret_cast<void*> ((juce::pointer_sized_uint) missingWindow);

    for (int i = 0; i < 1500; ++i)
    {
        EXPECT_FALSE (keyboard.isOnAWindowAround (gone));
        EXPECT_FALSE (keyboard.isPointerOver (gone));
        foreground.getForegroundProcessId();
    }

    stop = true;
    hostThread.join();

    EXPECT_EQ (CountingHandler::otherErrors.load(), 0);
    EXPECT_GT (caused.load(), 0);
    EXPECT_EQ (CountingHandler::hostErrors.load(), caused.load());
    XCloseDisplay (host);
}

// A connection whose server goes away ends on that connection: every later call on it does
// nothing, and the process lives on, though this one keeps Xlib's own I/O error handler (as a
// host that never used X does), which ends the process.
TEST (X11ConnectionErrors, AConnectionWhoseServerGoesEndsThereAndTheProcessLivesOn)
{
    for (const auto signal : { SIGTERM, SIGKILL })
    {
        movra_test::XvfbServer server;
        ASSERT_TRUE (server.isRunning());
        auto* display = XOpenDisplay (server.getDisplayName().toRawUTF8());
        ASSERT_NE (display, nullptr);
        ASSERT_TRUE (vantel::X11ConnectionErrors::keepOnConnection (display));
        EXPECT_FALSE (vantel::X11ConnectionErrors::hasEnded (display));

        server.stop (signal);
        EXPECT_TRUE (movra_test::waitUntil ([&] { return vantel::X11ConnectionErrors::hasEnded (display); }));

        // A request with a reply fails, one without does nothing, and no event comes.
        EXPECT_TRUE (readPropertyOfMissingWindow (display));
        XMapWindow (display, missingWindow);
        XSync (display, False);
        EXPECT_EQ (XPending (display), 0);
        XCloseDisplay (display);
    }
}

// The server goes in the middle of a call, so Xlib meets the end itself: a host's I/O error
// handler that returns hears of it, and then the connection's own exit handler lets the process
// go on (Xlib's ends it).
TEST (X11ConnectionErrors, AnEndXlibMeetsItselfGoesNoFurtherThanAHostsHandlerThatReturns)
{
    movra_test::XvfbServer server;
    ASSERT_TRUE (server.isRunning());
    auto* display = XOpenDisplay (server.getDisplayName().toRawUTF8());
    ASSERT_NE (display, nullptr);
    ASSERT_TRUE (vantel::X11ConnectionErrors::keepOnConnection (display));

    static int heard = 0;
    heard = 0;
    const auto previous = XSetIOErrorHandler ([] (Display*) { ++heard; return 0; });

    server.stop (SIGKILL);
    XSync (display, False);
    XSetIOErrorHandler (previous);

    EXPECT_EQ (heard, 1);
    EXPECT_TRUE (vantel::X11ConnectionErrors::hasEnded (display));
    XCloseDisplay (display);
}
