#include "X11ForegroundWindowOwner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

namespace vantel
{

struct X11ForegroundWindowOwner::Xlib
{
    using OpenDisplay = Display* (*) (const char*);
    using CloseDisplay = int (*) (Display*);
    using InternAtom = Atom (*) (Display*, const char*, Bool);
    using GetWindowProperty = int (*) (Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                       unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*) (void*);
    using SetErrorHandler = XErrorHandler (*) (XErrorHandler);

    Xlib()
    {
        library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (library == nullptr)
            return;

        openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (library, "XCloseDisplay"));
        internAtom = reinterpret_cast<InternAtom> (dlsym (library, "XInternAtom"));
        getWindowProperty = reinterpret_cast<GetWindowProperty> (dlsym (library, "XGetWindowProperty"));
        free = reinterpret_cast<Free> (dlsym (library, "XFree"));

        if (openDisplay == nullptr || closeDisplay == nullptr || internAtom == nullptr
             || getWindowProperty == nullptr || free == nullptr)
            return;

        display = openDisplay (nullptr);

        if (display != nullptr)
        {
            activeWindowAtom = internAtom (display, "_NET_ACTIVE_WINDOW", False);
            pidAtom = internAtom (display, "_NET_WM_PID", False);
        }
    }

    ~Xlib()
    {
        if (display != nullptr)
            closeDisplay (display);

        if (library != nullptr)
            dlclose (library);
    }

    /** The first 32-bit item of a window property, or 0. A window that has gone away between the
        two reads makes the server answer with an error that the call reports as a failure. */
    unsigned long readCardinal (Window window, Atom property, Atom type)
    {
        Atom actualType = None;
        int actualFormat = 0;
        unsigned long items = 0, bytesAfter = 0;
        unsigned char* data = nullptr;

        const auto status = getWindowProperty (display, window, property, 0, 1, False, type,
                                               &actualType, &actualFormat, &items, &bytesAfter, &data);
        unsigned long result = 0;

        if (status == Success && data != nullptr && actualFormat == 32 && items > 0)
            result = *reinterpret_cast<unsigned long*> (data);

        if (data != nullptr)
            free (data);

        return result;
    }

    void* library = nullptr;
    Display* display = nullptr;
    Atom activeWindowAtom = None, pidAtom = None;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    InternAtom internAtom = nullptr;
    GetWindowProperty getWindowProperty = nullptr;
    Free free = nullptr;
};

namespace
{
    // A stale window ID must not end the host: property reads on such windows are simply ignored.
    int ignoreXError (Display*, XErrorEvent*) { return 0; }
}

X11ForegroundWindowOwner::X11ForegroundWindowOwner() : xlib (std::make_unique<Xlib>())
{
}

X11ForegroundWindowOwner::~X11ForegroundWindowOwner() = default;

juce::int64 X11ForegroundWindowOwner::getForegroundProcessId()
{
    if (xlib->display == nullptr || xlib->activeWindowAtom == None)
        return 0;

    auto setHandler = reinterpret_cast<Xlib::SetErrorHandler> (dlsym (xlib->library, "XSetErrorHandler"));
    auto previousHandler = setHandler != nullptr ? setHandler (ignoreXError) : nullptr;

    const auto root = DefaultRootWindow (xlib->display);
    const auto activeWindow = (Window) xlib->readCardinal (root, xlib->activeWindowAtom, XA_WINDOW);
    const auto pid = activeWindow != None ? xlib->readCardinal (activeWindow, xlib->pidAtom, XA_CARDINAL) : 0ul;

    if (setHandler != nullptr)
        setHandler (previousHandler);

    return (juce::int64) pid;
}

bool X11ForegroundWindowOwner::isForegroundWindowOwnedByThisProcess()
{
    const auto pid = getForegroundProcessId();
    return pid == 0 || pid == (juce::int64) getpid();
}

} // namespace vantel
