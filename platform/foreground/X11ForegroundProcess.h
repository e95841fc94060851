#pragma once

#include "ForegroundProcess.h"

#include <memory>

namespace vantel
{

/** The foreground check on an X11 desktop: the process id (_NET_WM_PID) of the window that the
    window manager reports as active (_NET_ACTIVE_WINDOW) is compared with this process's id.

    libX11 is loaded at run time, as the windowing code loads it, so nothing links against it.
    Without a display, an active window or a process id on it, the process counts as foreground.
    Message thread only.
*/
class X11ForegroundProcess : public ForegroundProcess
{
public:
    X11ForegroundProcess();
    ~X11ForegroundProcess() override;

    bool isForegroundProcess() override;

    /** The process id owning the active window, or 0 when it cannot be told. */
    long getActiveWindowProcessId();

private:
    struct Connection;
    std::unique_ptr<Connection> connection;

    JUCE_DECLARE_NON_COPYABLE (X11ForegroundProcess)
};

} // namespace vantel
