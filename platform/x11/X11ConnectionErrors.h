#pragma once

// Neither JUCE's headers nor Xlib's: Xlib is reached through the loaded library.

struct _XDisplay;

namespace vantel
{

/** Keeps the X errors of one Xlib connection to the X server, and its end, on that connection:
    the application framework's (the plug-in's X11 layers share an XCB connection, X11Connection,
    which needs none of this).

    Xlib hands every error that a request meets to one error handler for the whole process, which
    belongs to the host (GTK's ends the process); a window of the host's or the plug-in's may go
    away at any moment, so any request of the plug-in's on a window can meet one. Before that
    handler, Xlib gives each error to the connection's own converter for its error code; a
    converter that declines the error drops it. These converters are installed for every error
    code, on the plug-in's connections only: a request that meets an error simply fails (its
    reply says so; a request without a reply has no effect), and nothing outside the connection
    changes. The connection counts its errors, and frees that record when it closes.

    When the server goes away (stopped, restarted, its machine gone), Xlib hands the I/O error it
    meets on a connection to the process's one I/O error handler first, the host's, and Xlib's
    own (a host that never set one) ends the process; the connection's own exit handler comes
    only after that handler has returned. So the plug-in never lets Xlib meet it: before each
    use of a connection, hasEnded looks at the connection's socket, and once the server has
    closed its end, marks the connection as Xlib marks one that met an I/O error, which makes
    every later call on it do nothing and fail at once, without any handler. The connection's
    user then stops using it: the framework's window system asks (juce::hasX11ConnectionEnded)
    whenever its connection's socket wakes the event loop, stops reading it once it has ended, and
    only closes it then. Should the server go in the middle of a call, Xlib meets the error
    itself: a host's handler that returns is followed by the connection's exit handler, which
    returns too instead of ending the process.

    Xlib's functions are found in the library the process has, loaded at run time as the window
    system loads it; without them nothing is installed.
*/
class X11ConnectionErrors
{
public:
    /** Installs the converters and the exit handler on an open connection (once; again does
        nothing). Call it right after the connection opens, on the thread that opened it. False
        when Xlib lacks them. */
    static bool keepOnConnection (_XDisplay* display);

    /** The errors the connection has met since its converters were installed. */
    static unsigned int countErrors (_XDisplay* display);

    /** True once the connection's server has gone (also for no connection): from then on every
        call on the connection does nothing. Call it on the thread that uses the connection,
        before each use. */
    static bool hasEnded (_XDisplay* display);
};

} // namespace vantel
