#pragma once

#include "ForegroundWindowOwner.h"

namespace vantel
{

/** The X11 desktop's foreground window owner: the process recorded in the _NET_WM_PID property
    of the window named by the root window's _NET_ACTIVE_WINDOW.

    Xlib is loaded at run time, as the application framework does, so nothing links against it.
    Without a display, a window manager that publishes the active window, or a process ID on that
    window, the foreground counts as the host's own.
*/
class X11ForegroundWindowOwner : public ForegroundWindowOwner
{
public:
    X11ForegroundWindowOwner();
    ~X11ForegroundWindowOwner() override;

    bool isForegroundWindowOwnedByThisProcess() override;

    /** The process that owns the active window: 0 when there is none or it cannot be told. */
    juce::int64 getForegroundProcessId();

private:
    struct Xlib;
    std::unique_ptr<Xlib> xlib;

    JUCE_DECLARE_NON_COPYABLE (X11ForegroundWindowOwner)
};

} // namespace vantel
