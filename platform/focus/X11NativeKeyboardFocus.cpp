#include "X11NativeKeyboardFocus.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace vantel
{

struct X11NativeKeyboardFocus::Xlib
{
    using OpenDisplay = Display* (*) (const char*);
    using CloseDisplay = int (*) (Display*);
    using GetInputFocus = int (*) (Display*, Window*, int*);
    using QueryTree = Status (*) (Display*, Window, Window*, Window*, Window**, unsigned int*);
    using QueryPointer = Bool (*) (Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*);
    using GetWindowAttributes = Status (*) (Display*, Window, XWindowAttributes*);
    using Free = int (*) (void*);
    using SetErrorHandler = XErrorHandler (*) (XErrorHandler);

    Xlib()
    {
        library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (library == nullptr)
            return;

        openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (library, "XCloseDisplay"));
        getInputFocus = reinterpret_cast<GetInputFocus> (dlsym (library, "XGetInputFocus"));
        queryTree = reinterpret_cast<QueryTree> (dlsym (library, "XQueryTree"));
        queryPointer = reinterpret_cast<QueryPointer> (dlsym (library, "XQueryPointer"));
        getWindowAttributes = reinterpret_cast<GetWindowAttributes> (dlsym (library, "XGetWindowAttributes"));
        free = reinterpret_cast<Free> (dlsym (library, "XFree"));
        setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (library, "XSetErrorHandler"));

        if (openDisplay != nullptr && closeDisplay != nullptr && getInputFocus != nullptr && queryTree != nullptr
             && queryPointer != nullptr && getWindowAttributes != nullptr && free != nullptr && setErrorHandler != nullptr)
            display = openDisplay (nullptr);
    }

    ~Xlib()
    {
        if (display != nullptr)
            closeDisplay (display);

        if (library != nullptr)
            dlclose (library);
    }

    Window parentOf (Window window)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (queryTree (display, window, &root, &parent, &children, &count) == 0)
            return 0;

        if (children != nullptr)
            free (children);

        return parent == root ? 0 : parent;
    }

    void* library = nullptr;
    Display* display = nullptr;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    GetInputFocus getInputFocus = nullptr;
    QueryTree queryTree = nullptr;
    QueryPointer queryPointer = nullptr;
    GetWindowAttributes getWindowAttributes = nullptr;
    Free free = nullptr;
    SetErrorHandler setErrorHandler = nullptr;
};

namespace
{
    // A window that has gone away must not end the host: the request fails, and that is all.
    int ignoreXError (Display*, XErrorEvent*) { return 0; }

    Window toWindow (void* nativeWindow)    { return (Window) reinterpret_cast<juce::pointer_sized_uint> (nativeWindow); }
}

X11NativeKeyboardFocus::X11NativeKeyboardFocus() : xlib (std::make_unique<Xlib>())
{
}

X11NativeKeyboardFocus::~X11NativeKeyboardFocus() = default;

bool X11NativeKeyboardFocus::isOnAWindowAround (void* nativeWindow)
{
    if (xlib->display == nullptr || nativeWindow == nullptr)
        return false;

    const auto previousHandler = xlib->setErrorHandler (ignoreXError);
    Window focus = 0;
    int revertTo = 0;
    xlib->getInputFocus (xlib->display, &focus, &revertTo);

    bool around = false;

    if (focus != None && focus != PointerRoot)
        for (auto w = xlib->parentOf (toWindow (nativeWindow)); w != 0 && ! around; w = xlib->parentOf (w))
            around = w == focus;

    xlib->setErrorHandler (previousHandler);
    return around;
}

bool X11NativeKeyboardFocus::isPointerOver (void* nativeWindow)
{
    if (xlib->display == nullptr || nativeWindow == nullptr)
        return false;

    const auto previousHandler = xlib->setErrorHandler (ignoreXError);
    const auto window = toWindow (nativeWindow);
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XWindowAttributes attributes {};

    const bool over = xlib->getWindowAttributes (xlib->display, window, &attributes) != 0
                       && attributes.map_state == IsViewable
                       && xlib->queryPointer (xlib->display, window, &root, &child, &rootX, &rootY, &x, &y, &mask)
                       && x >= 0 && y >= 0 && x < attributes.width && y < attributes.height;

    xlib->setErrorHandler (previousHandler);
    return over;
}

} // namespace vantel
