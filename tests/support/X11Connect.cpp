/*
 * Opens Xlib connections of the test's own, retrying while the server refuses one, and uses them
 * to park the pointer or to wait until a window is viewable.
 */
#include "X11Connect.h"

#include "WaitUntil.h"

#include <cstdint>

// After JUCE (Xlib's macros).
#include <X11/Xlib.h>

namespace movra_test
{

_XDisplay* openXDisplayWhenTaken (int deadlineMs)
{
    ::Display* display = nullptr;
    // Each message-loop pass retries the open; the last attempt's result is kept, which is null
    // when the deadline passed.
    waitUntil ([&display] { return (display = XOpenDisplay (nullptr)) != nullptr; }, deadlineMs);
    return display;
}

void parkPointerInACorner()
{
    if (auto* display = openXDisplayWhenTaken())
    {
        const auto screen = DefaultScreen (display);
        // Width minus one and height minus one are the coordinates of the bottom right pixel.
        XWarpPointer (display, None, RootWindow (display, screen), 0, 0, 0, 0,
                      DisplayWidth (display, screen) - 1, DisplayHeight (display, screen) - 1);
        XSync (display, False);
        XCloseDisplay (display);
    }
}

bool waitUntilWindowIsViewable (void* nativeWindow, int deadlineMs)
{
    auto* display = openXDisplayWhenTaken (deadlineMs);

    if (display == nullptr || nativeWindow == nullptr)
        return false;

    const bool viewable = waitUntil ([&]
    {
        XWindowAttributes attributes {};
        // Only IsViewable counts; a mapped window under an unmapped ancestor reports IsUnviewable.
        return XGetWindowAttributes (display, (Window) (uintptr_t) nativeWindow, &attributes) != 0
            && attributes.map_state == IsViewable;
    }, deadlineMs);

    XCloseDisplay (display);
    return viewable;
}

} // namespace movra_test
