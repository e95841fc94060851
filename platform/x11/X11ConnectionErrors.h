#pragma once

// Neither JUCE's headers nor Xlib's: Xlib is reached through the loaded library.

struct _XDisplay;

namespace vantel
{

/** Keeps the X errors of one connection to the X server on that connection.

    Xlib hands every error that a request meets to one error handler for the whole process, which
    belongs to the host (GTK's ends the process); a window of the host's or the plug-in's may go
    away at any moment, so any request of the plug-in's on a window can meet one. Before that
    handler, Xlib gives each error to the connection's own converter for its error code; a
    converter that declines the error drops it. These converters are installed for every error
    code, on the plug-in's connections only: a request that meets an error simply fails (its
    reply says so; a request without a reply has no effect), and nothing outside the connection
    changes. The connection counts its errors, and frees that record when it closes.

    Xlib is reached through the loaded library, as the window system does; without it nothing is
    installed.
*/
class X11ConnectionErrors
{
public:
    /** Installs the converters on an open connection (once; again does nothing). Call it right
        after the connection opens, on the thread that opened it. False when Xlib lacks them. */
    static bool keepOnConnection (_XDisplay* display);

    /** The errors the connection has met since its converters were installed. */
    static unsigned int countErrors (_XDisplay* display);
};

} // namespace vantel
