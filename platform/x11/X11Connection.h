#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct xcb_connection_t;

namespace vantel
{

/** The connection to the X server that the plug-in's X11 layers share (foreground window, keyboard
    focus, window place), through XCB loaded at run time (X11Library), and the questions they all
    ask of it.

    It opens on first use, never without a display named (DISPLAY), and closes when the
    application framework shuts down, with the last instance of the plug-in; asked again after
    that, it opens again. It closes too once its server has gone: XCB marks the connection broken
    and never ends the process (Xlib would hand the end to the process's handler, the host's or
    its own, which ends the process). Without XCB, a display or a server isOpen() is false and
    every answer is empty. An X error (a request on a window that has gone away) only fails that
    request: nothing reaches the host's error handler either.

    What the server would tell again and again, the connection hears of instead: the root window's
    active window and the ancestors of a window are kept until the server reports a change, which
    getChanges() counts, so an idle editor makes no requests of its own. The server's reports are
    read as they come, through the framework's event loop, and before each answer. Message thread
    only.
*/
class X11Connection
{
public:
    /** The shared connection, opened if it is not. */
    static X11Connection& get();

    /** A connection of its own (the layers share the one get() gives). */
    X11Connection();
    ~X11Connection();

    /** Whether the connection can be used: open, and its server has not gone. Once the server
        has gone, the connection closes, and stays closed until the framework shuts down. */
    bool isOpen()                               { return getConnection() != nullptr; }

    /** The connection for a request of XCB's, or null when it cannot be used (see isOpen). */
    xcb_connection_t* getConnection();

    unsigned long getRootWindow() const noexcept { return root; }

    /** The X window of a native window handle. */
    static unsigned long toWindow (void* nativeWindow) noexcept
    {
        return (unsigned long) reinterpret_cast<juce::pointer_sized_uint> (nativeWindow);
    }

    /** The atom of a name, asked of the server once per connection; 0 when closed. */
    unsigned long getAtom (const char* name);

    /** Up to maxItems 32-bit items of a window's property of the given type (0: any type); empty
        when the window has no such property or has gone away. */
    std::vector<unsigned long> readProperty (unsigned long window, unsigned long property, unsigned long type,
                                             long maxItems = 1);

    /** The window the desktop names active (the root window's _NET_ACTIVE_WINDOW), or 0. */
    unsigned long getActiveWindow();

    /** The windows that hold this one, its parent first, up to a child of the root window (the
        window manager's frame of a top-level window, a top-level window itself without one);
        empty for a top-level window and for a window that has gone away. */
    std::vector<unsigned long> getAncestors (unsigned long window);

    /** Whether the window is known to exist: one that getAncestors was asked about and that has
        not been destroyed since. */
    bool isKnownWindow (unsigned long window);

    /** A number that changes whenever the server reports something that may change an answer
        kept from before: the active window, a window asked about that moved, was resized or
        reparented, or went away, the connection opening or closing. */
    unsigned int getChanges();

private:
    void readReports();
    void handleReport (const void* event);
    void watch (unsigned long window);
    void close();

    xcb_connection_t* connection = nullptr;
    int socket = -1;
    unsigned long root = 0, activeWindowAtom = 0;
    std::map<std::string, unsigned long, std::less<>> atoms;
    std::map<unsigned long, std::vector<unsigned long>> ancestors;
    std::set<unsigned long> watchedWindows;
    unsigned long activeWindow = 0;
    bool activeWindowKnown = false;

    JUCE_DECLARE_NON_COPYABLE (X11Connection)
};

} // namespace vantel
