#include "X11NativeWindowPlace.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Library.h"

namespace vantel
{

X11NativeWindowPlace::X11NativeWindowPlace() = default;
X11NativeWindowPlace::~X11NativeWindowPlace() = default;

std::optional<juce::Point<int>> X11NativeWindowPlace::getScreenPosition (void* nativeWindow)
{
    auto& x11 = X11Connection::get();

    if (! x11.isOpen() || nativeWindow == nullptr)
        return {};

    const auto window = X11Connection::toWindow (nativeWindow);
    const auto changes = x11.getChanges();

    // Kept until the server reports a move of the window or of one that holds it.
    if (const auto known = positions.find (window); known != positions.end() && known->second.knownAt == changes)
        return known->second.position;

    // Watches the window and every one around it, and forgets windows that have gone.
    x11.getAncestors (window);

    for (auto it = positions.begin(); it != positions.end();)
        it = x11.isKnownWindow (it->first) ? std::next (it) : positions.erase (it);

    // A window that has gone away fails the request: no position.
    const auto& xcb = X11Library::get();
    auto* c = x11.getConnection();
    std::optional<juce::Point<int>> position;

    if (c != nullptr)
        if (const auto translated = X11Library::waitForReply (xcb.translateCoordinatesReply, c,
                                                              xcb.translateCoordinates (c, (xcb_window_t) window, (xcb_window_t) x11.getRootWindow(), 0, 0)))
            position = juce::Point<int> (translated->dst_x, translated->dst_y);

    if (x11.isKnownWindow (window))
        positions[window] = { position, changes };

    return position;
}

bool X11NativeWindowPlace::isInsideActiveWindow (void* nativeWindow)
{
    if (nativeWindow == nullptr)
        return false;

    auto& x11 = X11Connection::get();
    const auto active = x11.getActiveWindow();

    if (! x11.isOpen() || active == XCB_WINDOW_NONE)
        return true;

    const auto window = X11Connection::toWindow (nativeWindow);
    const auto around = x11.getAncestors (window);
    return window == active || std::find (around.begin(), around.end(), active) != around.end();
}

} // namespace vantel
