#include "X11Connection.h"
#include "X11ConnectionErrors.h"

#include <juce_events/juce_events.h>

#include "X11Library.h"

#include <X11/Xatom.h>

#include <cstdlib>

namespace vantel
{

namespace
{
    // Counts across connections: an answer kept from a connection that has closed is never taken
    // for one of the next.
    unsigned int changes = 1;

    /** The layers' connection, closed when the framework shuts down (the last plug-in instance
        gone). */
    struct SharedConnection : private juce::DeletedAtShutdown
    {
        ~SharedConnection() override        { instance = nullptr; }

        X11Connection connection;
        static inline SharedConnection* instance = nullptr;
    };
}

X11Connection& X11Connection::get()
{
    if (SharedConnection::instance == nullptr)
        SharedConnection::instance = new SharedConnection();

    return SharedConnection::instance->connection;
}

X11Connection::X11Connection()
{
    const auto& x = X11Library::get();
    const auto* name = std::getenv ("DISPLAY");

    // No display named, no connection: never one to a server the user did not choose.
    if (! x.isLoaded() || name == nullptr || *name == 0)
        return;

    display = x.openDisplay (name);

    // Without its errors kept on the connection, a window gone away would reach the host's
    // error handler: such a connection is not used.
    if (display != nullptr && ! X11ConnectionErrors::keepOnConnection (display))
    {
        x.closeDisplay (display);
        display = nullptr;
    }

    if (display == nullptr)
        return;

    root = DefaultRootWindow (display);
    x.selectInput (display, root, PropertyChangeMask);
    x.flush (display);
    ++changes;

    juce::LinuxEventLoop::registerFdCallback (ConnectionNumber (display), [this] (int) { readReports(); });
}

X11Connection::~X11Connection()
{
    close();
}

void X11Connection::close()
{
    if (display == nullptr)
        return;

    // A connection whose server has gone closes too: Xlib does nothing on it any more.
    juce::LinuxEventLoop::unregisterFdCallback (ConnectionNumber (display));
    X11Library::get().closeDisplay (display);
    display = nullptr;
    atoms.clear();
    ancestors.clear();
    watchedWindows.clear();
    activeWindowKnown = false;
    ++changes;
}

_XDisplay* X11Connection::getDisplay()
{
    if (display != nullptr && X11ConnectionErrors::hasEnded (display))
        close();

    return display;
}

unsigned long X11Connection::getAtom (const char* name)
{
    if (getDisplay() == nullptr)
        return None;

    if (auto found = atoms.find (std::string_view (name)); found != atoms.end())
        return found->second;

    const auto atom = X11Library::get().internAtom (display, name, False);
    atoms.emplace (name, atom);
    return atom;
}

std::vector<unsigned long> X11Connection::readProperty (unsigned long window, unsigned long property,
                                                        unsigned long type, long maxItems)
{
    std::vector<unsigned long> items;

    if (window == None || property == None || getDisplay() == nullptr)
        return items;

    const auto& x = X11Library::get();
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, bytesAfter = 0;
    unsigned char* data = nullptr;

    // A window that has gone away fails the request, and the connection keeps the error.
    if (x.getWindowProperty (display, window, property, 0, maxItems, False, type == 0 ? AnyPropertyType : type,
                             &actualType, &format, &count, &bytesAfter, &data) == Success
         && data != nullptr && format == 32)
    {
        const auto* values = reinterpret_cast<const unsigned long*> (data);
        items.assign (values, values + count);
    }

    if (data != nullptr)
        x.free (data);

    return items;
}

unsigned long X11Connection::getActiveWindow()
{
    readReports();

    if (getDisplay() != nullptr && ! activeWindowKnown)
    {
        const auto items = readProperty (root, getAtom ("_NET_ACTIVE_WINDOW"), XA_WINDOW);
        activeWindow = items.empty() ? None : items.front();
        activeWindowKnown = true;
    }

    return activeWindow;
}

std::vector<unsigned long> X11Connection::getAncestors (unsigned long window)
{
    readReports();

    if (window == None || getDisplay() == nullptr)
        return {};

    if (auto known = ancestors.find (window); known != ancestors.end())
        return known->second;

    const auto& x = X11Library::get();
    std::vector<unsigned long> chain;

    // Each window is watched before it is asked about: a change after the answer is reported.
    for (auto w = window;;)
    {
        if (getDisplay() == nullptr)
            return {};

        watch (w);

        Window rootOfWindow = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        const bool exists = x.queryTree (display, w, &rootOfWindow, &parent, &children, &count) != 0;

        if (children != nullptr)
            x.free (children);

        if (! exists)
        {
            // Gone meanwhile: nothing to keep, and no report will come for it.
            watchedWindows.erase (w);
            return w == window ? std::vector<unsigned long>() : chain;
        }

        if (parent == None || parent == rootOfWindow)
            break;

        chain.push_back (parent);
        w = parent;
    }

    ancestors[window] = chain;
    return chain;
}

unsigned long X11Connection::getParent (unsigned long window)
{
    const auto chain = getAncestors (window);
    return chain.empty() ? None : chain.front();
}

bool X11Connection::isKnownWindow (unsigned long window)
{
    readReports();
    return watchedWindows.count (window) != 0;
}

unsigned int X11Connection::getChanges()
{
    readReports();
    return changes;
}

void X11Connection::watch (unsigned long window)
{
    if (watchedWindows.insert (window).second)
        X11Library::get().selectInput (display, window, StructureNotifyMask);
}

void X11Connection::readReports()
{
    const auto& x = X11Library::get();

    // Only what has already arrived: never waits for the server.
    while (getDisplay() != nullptr && x.eventsQueued (display, QueuedAfterReading) > 0)
    {
        XEvent event;
        x.nextEvent (display, &event);
        handleReport (&event);
    }
}

void X11Connection::handleReport (const void* report)
{
    const auto& event = *static_cast<const XEvent*> (report);

    switch (event.type)
    {
        case PropertyNotify:
            if (event.xproperty.window == root && event.xproperty.atom == getAtom ("_NET_ACTIVE_WINDOW"))
            {
                activeWindowKnown = false;
                ++changes;
            }
            break;

        case ConfigureNotify:
        case GravityNotify:
            if (watchedWindows.count (event.xany.window) != 0)
                ++changes;
            break;

        case ReparentNotify:
        case DestroyNotify:
            if (watchedWindows.count (event.xany.window) != 0)
            {
                if (event.type == DestroyNotify)
                    watchedWindows.erase (event.xany.window);

                ancestors.clear();
                ++changes;
            }
            break;

        default:
            break;
    }
}

} // namespace vantel
