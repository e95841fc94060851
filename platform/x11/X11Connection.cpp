#include "X11Connection.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "X11Library.h"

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
    const auto& xcb = X11Library::get();
    const auto* name = std::getenv ("DISPLAY");

    // No display named, no connection: never one to a server the user did not choose.
    if (! xcb.hasXcb() || name == nullptr || *name == 0)
        return;

    int screen = 0;
    auto* made = xcb.connect (name, &screen);

    if (made == nullptr)
        return;

    const auto* setup = xcb.connectionHasError (made) ? nullptr : xcb.getSetup (made);
    auto roots = setup != nullptr ? xcb.setupRootsIterator (setup) : xcb_screen_iterator_t {};

    for (int i = 0; i < screen && roots.rem > 0; ++i)
        xcb.screenNext (&roots);

    if (roots.rem <= 0)
    {
        xcb.disconnect (made);
        return;
    }

    connection = made;
    root = roots.data->root;
    activeWindowAtom = getAtom ("_NET_ACTIVE_WINDOW");

    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb.changeWindowAttributes (connection, (xcb_window_t) root, XCB_CW_EVENT_MASK, &events);
    xcb.flush (connection);
    ++changes;

    socket = xcb.getFileDescriptor (connection);
    juce::LinuxEventLoop::registerFdCallback (socket, [this] (int) { readReports(); });
}

X11Connection::~X11Connection()
{
    close();
}

void X11Connection::close()
{
    if (connection == nullptr)
        return;

    juce::LinuxEventLoop::unregisterFdCallback (socket);
    X11Library::get().disconnect (connection);
    connection = nullptr;
    atoms.clear();
    ancestors.clear();
    watchedWindows.clear();
    activeWindowKnown = false;
    ++changes;
}

xcb_connection_t* X11Connection::getConnection()
{
    // A connection whose server has gone answers nothing any more.
    if (connection != nullptr && X11Library::get().connectionHasError (connection))
        close();

    return connection;
}

unsigned long X11Connection::getAtom (const char* name)
{
    auto* c = getConnection();

    if (c == nullptr)
        return XCB_ATOM_NONE;

    if (auto found = atoms.find (std::string_view (name)); found != atoms.end())
        return found->second;

    const auto& xcb = X11Library::get();
    const auto reply = X11Library::waitForReply (xcb.internAtomReply, c, xcb.internAtom (c, 0, (uint16_t) std::strlen (name), name));

    if (reply == nullptr)
        return XCB_ATOM_NONE;

    atoms.emplace (name, reply->atom);
    return reply->atom;
}

std::vector<unsigned long> X11Connection::readProperty (unsigned long window, unsigned long property,
                                                        unsigned long type, long maxItems)
{
    std::vector<unsigned long> items;
    auto* c = getConnection();

    if (window == XCB_WINDOW_NONE || property == XCB_ATOM_NONE || c == nullptr)
        return items;

    const auto& xcb = X11Library::get();
    const auto reply = X11Library::waitForReply (xcb.getPropertyReply, c,
                                     xcb.getProperty (c, 0, (xcb_window_t) window, (xcb_atom_t) property,
                                                      (xcb_atom_t) type, 0, (uint32_t) maxItems));

    if (reply != nullptr && reply->format == 32)
    {
        const auto* values = static_cast<const uint32_t*> (xcb.getPropertyValue (reply.get()));
        items.assign (values, values + xcb.getPropertyValueLength (reply.get()) / 4);
    }

    return items;
}

unsigned long X11Connection::getActiveWindow()
{
    readReports();

    if (getConnection() != nullptr && ! activeWindowKnown)
    {
        const auto items = readProperty (root, activeWindowAtom, XCB_ATOM_WINDOW);
        activeWindow = items.empty() ? (unsigned long) XCB_WINDOW_NONE : items.front();
        activeWindowKnown = true;
    }

    return activeWindow;
}

std::vector<unsigned long> X11Connection::getAncestors (unsigned long window)
{
    readReports();

    if (window == XCB_WINDOW_NONE || getConnection() == nullptr)
        return {};

    if (auto known = ancestors.find (window); known != ancestors.end())
        return known->second;

    const auto& xcb = X11Library::get();
    std::vector<unsigned long> chain;

    // Each window is watched before it is asked about: a change after the answer is reported.
    for (auto w = window;;)
    {
        auto* c = getConnection();

        if (c == nullptr)
            return {};

        watch (w);
        const auto tree = X11Library::waitForReply (xcb.queryTreeReply, c, xcb.queryTree (c, (xcb_window_t) w));

        if (tree == nullptr)
        {
            // Gone meanwhile: nothing to keep, and no report will come for it.
            watchedWindows.erase (w);
            return w == window ? std::vector<unsigned long>() : chain;
        }

        if (tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root)
            break;

        chain.push_back (tree->parent);
        w = tree->parent;
    }

    ancestors[window] = chain;
    return chain;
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
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;

    if (watchedWindows.insert (window).second)
        X11Library::get().changeWindowAttributes (connection, (xcb_window_t) window, XCB_CW_EVENT_MASK, &events);
}

void X11Connection::readReports()
{
    const auto& xcb = X11Library::get();

    // Only what has already arrived: never waits for the server. The errors of requests without
    // a reply come here too, and go no further.
    while (auto* c = getConnection())
    {
        std::unique_ptr<xcb_generic_event_t, X11Library::Free> event (xcb.pollForEvent (c));

        if (event == nullptr)
            break;

        handleReport (event.get());
    }

    getConnection();
}

void X11Connection::handleReport (const void* report)
{
    const auto* event = static_cast<const xcb_generic_event_t*> (report);
    const auto isWatched = [this] (xcb_window_t w) { return watchedWindows.count (w) != 0; };

    switch (event->response_type & 0x7f)
    {
        case XCB_PROPERTY_NOTIFY:
        {
            const auto* e = static_cast<const xcb_property_notify_event_t*> (report);

            if (e->window == root && e->atom == activeWindowAtom)
            {
                activeWindowKnown = false;
                ++changes;
            }

            break;
        }

        case XCB_CONFIGURE_NOTIFY:
            if (isWatched (static_cast<const xcb_configure_notify_event_t*> (report)->event))
                ++changes;
            break;

        case XCB_GRAVITY_NOTIFY:
            if (isWatched (static_cast<const xcb_gravity_notify_event_t*> (report)->event))
                ++changes;
            break;

        case XCB_REPARENT_NOTIFY:
            if (isWatched (static_cast<const xcb_reparent_notify_event_t*> (report)->event))
            {
                ancestors.clear();
                ++changes;
            }
            break;

        case XCB_DESTROY_NOTIFY:
        {
            const auto destroyed = static_cast<const xcb_destroy_notify_event_t*> (report)->event;

            if (isWatched (destroyed))
            {
                watchedWindows.erase (destroyed);
                ancestors.clear();
                ++changes;
            }

            break;
        }

        default:
            break;
    }
}

} // namespace vantel
