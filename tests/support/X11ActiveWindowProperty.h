#pragma once

#include "support/X11Connect.h"

#include <juce_core/juce_core.h>

// After JUCE and the test framework: Xlib's macros (None, Bool, Status...) clash with their names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace movra_test
{

/** Names a window as the desktop's active one on the root window, as a window manager does
    (a bare server has none), and takes the name away again when it goes. isAvailable() is
    false without a display. */
class X11ActiveWindowProperty
{
public:
    X11ActiveWindowProperty() : display (openXDisplayWhenTaken()) {}

    ~X11ActiveWindowProperty()
    {
        if (display == nullptr)
            return;

        XDeleteProperty (display, DefaultRootWindow (display), atom());
        XSync (display, False);
        XCloseDisplay (display);
    }

    bool isAvailable() const noexcept       { return display != nullptr; }

    /** The window loses its process ID first: test programs beside this one on the display
        still see no other process in front. */
    void set (void* nativeWindow)
    {
        if (display == nullptr)
            return;

        auto window = (Window) reinterpret_cast<juce::pointer_sized_uint> (nativeWindow);
        XDeleteProperty (display, window, XInternAtom (display, "_NET_WM_PID", False));
        XChangeProperty (display, DefaultRootWindow (display), atom(), XA_WINDOW, 32, PropModeReplace,
                         reinterpret_cast<unsigned char*> (&window), 1);
        XSync (display, False);
    }

private:
    Atom atom() const   { return XInternAtom (display, "_NET_ACTIVE_WINDOW", False); }

    Display* display;

    JUCE_DECLARE_NON_COPYABLE (X11ActiveWindowProperty)
};

} // namespace movra_test
