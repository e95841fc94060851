#include "X11Connect.h"

#include "WaitUntil.h"

// After JUCE (Xlib's macros).
#include <X11/Xlib.h>

namespace movra_test
{

_XDisplay* openXDisplayWhenTaken (int deadlineMs)
{
    ::Display* display = nullptr;
    waitUntil ([&display] { return (display = XOpenDisplay (nullptr)) != nullptr; }, deadlineMs);
    return display;
}

} // namespace movra_test
