#include "X11ForegroundWindowOwner.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Library.h"

#include <unistd.h>

namespace vantel
{

X11ForegroundWindowOwner::X11ForegroundWindowOwner() = default;
X11ForegroundWindowOwner::~X11ForegroundWindowOwner() = default;

juce::int64 X11ForegroundWindowOwner::getForegroundProcessId()
{
    auto& x11 = X11Connection::get();

    // Kept until the server reports another active window: a window's process does not change.
    if (const auto changes = x11.getChanges(); changes != knownAt)
    {
        const auto activeWindow = x11.getActiveWindow();
        const auto pid = x11.readProperty (activeWindow, x11.getAtom ("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        processId = pid.empty() ? 0 : (juce::int64) pid.front();
        knownAt = changes;
    }

    return processId;
}

bool X11ForegroundWindowOwner::isForegroundWindowOwnedByThisProcess()
{
    const auto pid = getForegroundProcessId();
    return pid == 0 || pid == (juce::int64) getpid();
}

} // namespace vantel
