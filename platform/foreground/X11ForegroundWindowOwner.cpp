#include "X11ForegroundWindowOwner.h"

#include "platform/x11/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace vantel
{

struct X11ForegroundWindowOwner::Xlib
{
    using GetWindowProperty = int (*) (Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                       unsigned long*, unsigned long*, unsigned char**);

    Xlib()
        : getWindowProperty (x11.getFunction<GetWindowProperty> ("XGetWindowProperty")),
          free (x11.getFunction<int (*) (void*)> ("XFree"))
    {
        auto internAtom = x11.getFunction<Atom (*) (Display*, const char*, Bool)> ("XInternAtom");

        if (x11.isOpen() && internAtom != nullptr)
        {
            activeWindowAtom = internAtom (x11.getDisplay(), "_NET_ACTIVE_WINDOW", False);
            pidAtom = internAtom (x11.getDisplay(), "_NET_WM_PID", False);
        }
    }

    bool isUsable() const
    {
        return x11.isOpen() && getWindowProperty != nullptr && free != nullptr && activeWindowAtom != None;
    }

    /** The first 32-bit item of a window property, or 0. A window that has gone away between the
        two reads makes the server answer with an error that the call reports as a failure. */
    unsigned long readCardinal (Window window, Atom property, Atom type)
    {
        Atom actualType = None;
        int actualFormat = 0;
        unsigned long items = 0, bytesAfter = 0;
        unsigned char* data = nullptr;

        const auto status = getWindowProperty (x11.getDisplay(), window, property, 0, 1, False, type,
                                               &actualType, &actualFormat, &items, &bytesAfter, &data);
        unsigned long result = 0;

        if (status == Success && data != nullptr && actualFormat == 32 && items > 0)
            result = *reinterpret_cast<unsigned long*> (data);

        if (data != nullptr)
            free (data);

        return result;
    }

    X11Connection x11;
    GetWindowProperty getWindowProperty;
    int (*free) (void*);
    Atom activeWindowAtom = None, pidAtom = None;
};

X11ForegroundWindowOwner::X11ForegroundWindowOwner() : xlib (std::make_unique<Xlib>())
{
}

X11ForegroundWindowOwner::~X11ForegroundWindowOwner() = default;

juce::int64 X11ForegroundWindowOwner::getForegroundProcessId()
{
    if (! xlib->isUsable())
        return 0;

    // A stale window ID fails its read on the connection, which keeps the error to itself.
    const auto root = DefaultRootWindow (xlib->x11.getDisplay());
    const auto activeWindow = (Window) xlib->readCardinal (root, xlib->activeWindowAtom, XA_WINDOW);
    const auto pid = activeWindow != None ? xlib->readCardinal (activeWindow, xlib->pidAtom, XA_CARDINAL) : 0ul;

    return (juce::int64) pid;
}

bool X11ForegroundWindowOwner::isForegroundWindowOwnedByThisProcess()
{
    const auto pid = getForegroundProcessId();
    return pid == 0 || pid == (juce::int64) getpid();
}

} // namespace vantel
