#include "X11NativeWindowPlace.h"

#include "platform/x11/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vantel
{

struct X11NativeWindowPlace::Xlib
{
    using GetWindowProperty = int (*) (Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                       unsigned long*, unsigned long*, unsigned char**);

    Xlib()
        : getWindowProperty (x11.getFunction<GetWindowProperty> ("XGetWindowProperty")),
          queryTree (x11.getFunction<Status (*) (Display*, Window, Window*, Window*, Window**, unsigned int*)> ("XQueryTree")),
          translateCoordinates (x11.getFunction<Bool (*) (Display*, Window, Window, int, int, int*, int*, Window*)> ("XTranslateCoordinates")),
          free (x11.getFunction<int (*) (void*)> ("XFree"))
    {
        auto internAtom = x11.getFunction<Atom (*) (Display*, const char*, Bool)> ("XInternAtom");

        if (x11.isOpen() && internAtom != nullptr)
            activeWindowAtom = internAtom (x11.getDisplay(), "_NET_ACTIVE_WINDOW", False);
    }

    bool isUsable() const
    {
        return x11.isOpen() && getWindowProperty != nullptr && queryTree != nullptr
                 && translateCoordinates != nullptr && free != nullptr;
    }

    /** The root window's active window, or None when the desktop names none. */
    Window findActiveWindow() const
    {
        if (activeWindowAtom == None)
            return None;

        Atom actualType = None;
        int actualFormat = 0;
        unsigned long items = 0, bytesAfter = 0;
        unsigned char* data = nullptr;
        Window result = None;

        if (getWindowProperty (x11.getDisplay(), DefaultRootWindow (x11.getDisplay()), activeWindowAtom, 0, 1, False,
                               XA_WINDOW, &actualType, &actualFormat, &items, &bytesAfter, &data) == Success
             && data != nullptr && actualFormat == 32 && items > 0)
            result = (Window) *reinterpret_cast<unsigned long*> (data);

        if (data != nullptr)
            free (data);

        return result;
    }

    /** The window's parent, or None for a top-level window or one that has gone away. */
    Window parentOf (Window window) const
    {
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;

        if (queryTree (x11.getDisplay(), window, &root, &parent, &children, &count) == 0)
            return None;

        if (children != nullptr)
            free (children);

        return parent == root ? None : parent;
    }

    X11Connection x11;
    GetWindowProperty getWindowProperty;
    Status (*queryTree) (Display*, Window, Window*, Window*, Window**, unsigned int*);
    Bool (*translateCoordinates) (Display*, Window, Window, int, int, int*, int*, Window*);
    int (*free) (void*);
    Atom activeWindowAtom = None;
};

namespace
{
    Window toWindow (void* nativeWindow)    { return (Window) reinterpret_cast<juce::pointer_sized_uint> (nativeWindow); }
}

X11NativeWindowPlace::X11NativeWindowPlace() : xlib (std::make_unique<Xlib>())
{
}

X11NativeWindowPlace::~X11NativeWindowPlace() = default;

std::optional<juce::Point<int>> X11NativeWindowPlace::getScreenPosition (void* nativeWindow)
{
    if (! xlib->isUsable() || nativeWindow == nullptr)
        return {};

    // A window that has gone away fails the request on the connection, which keeps the error.
    auto* display = xlib->x11.getDisplay();
    int x = 0, y = 0;
    Window child = None;

    if (! xlib->translateCoordinates (display, toWindow (nativeWindow), DefaultRootWindow (display), 0, 0, &x, &y, &child))
        return {};

    return juce::Point<int> (x, y);
}

bool X11NativeWindowPlace::isInsideActiveWindow (void* nativeWindow)
{
    if (nativeWindow == nullptr)
        return false;

    if (! xlib->isUsable())
        return true;

    const auto active = xlib->findActiveWindow();

    if (active == None)
        return true;

    for (auto w = toWindow (nativeWindow); w != None; w = xlib->parentOf (w))
        if (w == active)
            return true;

    return false;
}

} // namespace vantel
