#pragma once

#include "ForegroundWindowOwner.h"

namespace vantel
{

/** The X11 desktop's foreground window owner: the process recorded in the _NET_WM_PID property
    of the window named by the root window's _NET_ACTIVE_WINDOW.

    Asked of the X11 layers' shared connection (X11Connection), which hears of a new active
    window from the server: the answer is kept until then. Without a display, a window manager
    that publishes the active window, or a process ID on that window, the foreground counts as
    the host's own.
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
    juce::int64 processId = 0;
    unsigned int knownAt = 0;

    JUCE_DECLARE_NON_COPYABLE (X11ForegroundWindowOwner)
};

} // namespace vantel
