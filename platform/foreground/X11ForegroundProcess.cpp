#include "X11ForegroundProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <unistd.h>

namespace vantel
{

struct X11ForegroundProcess::Connection
{
    using OpenDisplay = Display* (*) (const char*);
    using CloseDisplay = int (*) (Display*);
    using InternAtom = Atom (*) (Display*, const char*, Bool);
    using DefaultRoot = Window (*) (Display*);
    using GetWindowProperty = int (*) (Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                       unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*) (void*);

    Connection()
    {
        library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (library == nullptr)
            return;

        openDisplay = (OpenDisplay) dlsym (library, "XOpenDisplay");
        closeDisplay = (CloseDisplay) dlsym (library, "XCloseDisplay");
        internAtom = (InternAtom) dlsym (library, "XInternAtom");
        defaultRoot = (DefaultRoot) dlsym (library, "XDefaultRootWindow");
        getWindowProperty = (GetWindowProperty) dlsym (library, "XGetWindowProperty");
        free = (Free) dlsym (library, "XFree");

        if (openDisplay == nullptr || closeDisplay == nullptr || internAtom == nullptr || defaultRoot == nullptr
            || getWindowProperty == nullptr || free == nullptr)
            return;

        display = openDisplay (nullptr);

        if (display != nullptr)
        {
            activeWindowAtom = internAtom (display, "_NET_ACTIVE_WINDOW", False);
            pidAtom = internAtom (display, "_NET_WM_PID", False);
        }
    }

    ~Connection()
    {
        if (display != nullptr)
            closeDisplay (display);

        if (library != nullptr)
            dlclose (library);
    }

    // The first 32-bit item of a property (X returns it in a long), or 0 when missing.
    unsigned long readCardinal (Window window, Atom property, Atom type)
    {
        Atom actualType = None;
        int actualFormat = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;

        const int result = getWindowProperty (display, window, property, 0, 1, False, type, &actualType,
                                              &actualFormat, &count, &remaining, &data);
        unsigned long value = 0;

        if (result == Success && data != nullptr && actualFormat == 32 && count > 0)
            value = *reinterpret_cast<unsigned long*> (data);

        if (data != nullptr)
            free (data);

        return value;
    }

    void* library = nullptr;
    Display* display = nullptr;
    Atom activeWindowAtom = None, pidAtom = None;

    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    InternAtom internAtom = nullptr;
    DefaultRoot defaultRoot = nullptr;
    GetWindowProperty getWindowProperty = nullptr;
    Free free = nullptr;
};

X11ForegroundProcess::X11ForegroundProcess() = default;
X11ForegroundProcess::~X11ForegroundProcess() = default;

long X11ForegroundProcess::getActiveWindowProcessId()
{
    if (connection == nullptr)
        connection = std::make_unique<Connection>();

    if (connection->display == nullptr)
        return 0;

    const auto active = (Window) connection->readCardinal (connection->defaultRoot (connection->display),
                                                           connection->activeWindowAtom, XA_WINDOW);
    if (active == None)
        return 0;

    return (long) connection->readCardinal (active, connection->pidAtom, XA_CARDINAL);
}

bool X11ForegroundProcess::isForegroundProcess()
{
    const auto pid = getActiveWindowProcessId();
    return pid == 0 || pid == (long) getpid();
}

} // namespace vantel
