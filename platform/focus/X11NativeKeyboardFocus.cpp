#include "X11NativeKeyboardFocus.h"

#include "platform/x11/X11Connection.h"

#include <X11/Xlib.h>

namespace vantel
{

struct X11NativeKeyboardFocus::Xlib
{
    Xlib()
        : getInputFocus (x11.getFunction<int (*) (Display*, Window*, int*)> ("XGetInputFocus")),
          queryTree (x11.getFunction<Status (*) (Display*, Window, Window*, Window*, Window**, unsigned int*)> ("XQueryTree")),
          queryPointer (x11.getFunction<Bool (*) (Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*)> ("XQueryPointer")),
          getWindowAttributes (x11.getFunction<Status (*) (Display*, Window, XWindowAttributes*)> ("XGetWindowAttributes")),
          free (x11.getFunction<int (*) (void*)> ("XFree"))
    {
    }

    bool isUsable() const
    {
        return x11.isOpen() && getInputFocus != nullptr && queryTree != nullptr && queryPointer != nullptr
                 && getWindowAttributes != nullptr && free != nullptr;
    }

    /** The window's parent, or 0 for a top-level window or one that has gone away. */
    Window parentOf (Window window) const
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (queryTree (x11.getDisplay(), window, &root, &parent, &children, &count) == 0)
            return 0;

        if (children != nullptr)
            free (children);

        return parent == root ? 0 : parent;
    }

    X11Connection x11;
    int (*getInputFocus) (Display*, Window*, int*);
    Status (*queryTree) (Display*, Window, Window*, Window*, Window**, unsigned int*);
    Bool (*queryPointer) (Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*);
    Status (*getWindowAttributes) (Display*, Window, XWindowAttributes*);
    int (*free) (void*);
};

namespace
{
    Window toWindow (void* nativeWindow)    { return (Window) reinterpret_cast<juce::pointer_sized_uint> (nativeWindow); }
}

X11NativeKeyboardFocus::X11NativeKeyboardFocus() : xlib (std::make_unique<Xlib>())
{
}

X11NativeKeyboardFocus::~X11NativeKeyboardFocus() = default;

bool X11NativeKeyboardFocus::isOnAWindowAround (void* nativeWindow)
{
    if (! xlib->isUsable() || nativeWindow == nullptr)
        return false;

    const X11Connection::ScopedErrorsIgnored errorsIgnored (xlib->x11);
    Window focus = 0;
    int revertTo = 0;
    xlib->getInputFocus (xlib->x11.getDisplay(), &focus, &revertTo);

    if (focus == None || focus == PointerRoot)
        return false;

    for (auto w = xlib->parentOf (toWindow (nativeWindow)); w != 0; w = xlib->parentOf (w))
        if (w == focus)
            return true;

    return false;
}

bool X11NativeKeyboardFocus::isPointerOver (void* nativeWindow)
{
    if (! xlib->isUsable() || nativeWindow == nullptr)
        return false;

    const X11Connection::ScopedErrorsIgnored errorsIgnored (xlib->x11);
    auto* display = xlib->x11.getDisplay();
    const auto window = toWindow (nativeWindow);
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XWindowAttributes attributes {};

    return xlib->getWindowAttributes (display, window, &attributes) != 0
            && attributes.map_state == IsViewable
            && xlib->queryPointer (display, window, &root, &child, &rootX, &rootY, &x, &y, &mask)
            && x >= 0 && y >= 0 && x < attributes.width && y < attributes.height;
}

} // namespace vantel
