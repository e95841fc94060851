#include "X11NativeKeyboardFocus.h"

#include "platform/x11/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <map>

namespace vantel
{

struct X11NativeKeyboardFocus::Xlib
{
    using GetWindowProperty = int (*) (Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                       unsigned long*, unsigned long*, unsigned char**);

    Xlib()
        : getInputFocus (x11.getFunction<int (*) (Display*, Window*, int*)> ("XGetInputFocus")),
          setInputFocus (x11.getFunction<int (*) (Display*, Window, int, Time)> ("XSetInputFocus")),
          queryTree (x11.getFunction<Status (*) (Display*, Window, Window*, Window*, Window**, unsigned int*)> ("XQueryTree")),
          queryPointer (x11.getFunction<Bool (*) (Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*)> ("XQueryPointer")),
          getWindowAttributes (x11.getFunction<Status (*) (Display*, Window, XWindowAttributes*)> ("XGetWindowAttributes")),
          getWindowProperty (x11.getFunction<GetWindowProperty> ("XGetWindowProperty")),
          flush (x11.getFunction<int (*) (Display*)> ("XFlush")),
          free (x11.getFunction<int (*) (void*)> ("XFree")),
          sendEvent (x11.getFunction<Status (*) (Display*, Window, Bool, long, XEvent*)> ("XSendEvent"))
    {
        if (auto internAtom = x11.getFunction<Atom (*) (Display*, const char*, Bool)> ("XInternAtom"); x11.isOpen() && internAtom != nullptr)
        {
            wmState = internAtom (x11.getDisplay(), "WM_STATE", False);
            wmProtocols = internAtom (x11.getDisplay(), "WM_PROTOCOLS", False);
            wmTakeFocus = internAtom (x11.getDisplay(), "WM_TAKE_FOCUS", False);
        }
    }

    bool isUsable() const
    {
        return x11.isOpen() && getInputFocus != nullptr && setInputFocus != nullptr && queryTree != nullptr
                && queryPointer != nullptr && getWindowAttributes != nullptr && getWindowProperty != nullptr
                && flush != nullptr && free != nullptr;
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

    Window focusedWindow() const
    {
        Window focus = 0;
        int revertTo = 0;
        getInputFocus (x11.getDisplay(), &focus, &revertTo);
        return focus == PointerRoot ? None : focus;
    }

    /** Whether the window is this one or lies inside it. */
    bool isWithin (Window window, Window outer) const
    {
        for (auto w = window; w != 0; w = parentOf (w))
            if (w == outer)
                return true;

        return false;
    }

    bool isViewable (Window window) const
    {
        XWindowAttributes attributes {};
        return window != None && getWindowAttributes (x11.getDisplay(), window, &attributes) != 0
                && attributes.map_state == IsViewable;
    }

    /** Whether the top-level window takes the focus when asked as the window manager asks it
        (WM_TAKE_FOCUS among its WM_PROTOCOLS): its toolkit then puts it where it reads keys. */
    bool takesFocusWhenAsked (Window window) const
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = false;

        if (wmProtocols != None && wmTakeFocus != None && sendEvent != nullptr
             && getWindowProperty (x11.getDisplay(), window, wmProtocols, 0, 32, False, XA_ATOM,
                                   &type, &format, &items, &after, &data) == Success
             && type == XA_ATOM && format == 32 && data != nullptr)
        {
            const auto* protocols = reinterpret_cast<const long*> (data);

            for (unsigned long i = 0; i < items && ! found; ++i)
                found = (Atom) protocols[i] == wmTakeFocus;
        }

        if (data != nullptr)
            free (data);

        return found;
    }

    void askToTakeFocus (Window window) const
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = wmProtocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long) wmTakeFocus;
        event.xclient.data.l[1] = CurrentTime;
        sendEvent (x11.getDisplay(), window, False, NoEventMask, &event);
    }

    bool hasWindowManagerState (Window window) const
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found = wmState != None
                            && getWindowProperty (x11.getDisplay(), window, wmState, 0, 1, False, AnyPropertyType,
                                                  &type, &format, &items, &after, &data) == Success
                            && type != None;

        if (data != nullptr)
            free (data);

        return found;
    }

    /** The host's top-level window around this one: the one the window manager manages, else
        the outermost. */
    Window hostTopLevelAround (Window window) const
    {
        Window outermost = 0;

        for (auto w = parentOf (window); w != 0; w = parentOf (w))
        {
            if (hasWindowManagerState (w))
                return w;

            outermost = w;
        }

        return outermost;
    }

    X11Connection x11;
    int (*getInputFocus) (Display*, Window*, int*);
    int (*setInputFocus) (Display*, Window, int, Time);
    Status (*queryTree) (Display*, Window, Window*, Window*, Window**, unsigned int*);
    Bool (*queryPointer) (Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*);
    Status (*getWindowAttributes) (Display*, Window, XWindowAttributes*);
    GetWindowProperty getWindowProperty;
    int (*flush) (Display*);
    int (*free) (void*);
    Status (*sendEvent) (Display*, Window, Bool, long, XEvent*);
    Atom wmState = None, wmProtocols = None, wmTakeFocus = None;

    /** For each window that took the keyboard focus, where the host had it. */
    std::map<Window, Window> hostFocus;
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

    const auto focus = xlib->focusedWindow();

    if (focus == None)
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

void X11NativeKeyboardFocus::noteFocusOutside (void* nativeWindow)
{
    if (! xlib->isUsable() || nativeWindow == nullptr)
        return;

    const auto window = toWindow (nativeWindow);
    const auto focus = xlib->focusedWindow();

    if (focus != None && ! xlib->isWithin (focus, window))
        xlib->hostFocus[window] = focus;
}

void X11NativeKeyboardFocus::giveBack (void* nativeWindow)
{
    if (! xlib->isUsable() || nativeWindow == nullptr)
        return;

    const auto window = toWindow (nativeWindow);
    const auto noted = xlib->hostFocus.find (window);

    if (noted == xlib->hostFocus.end() || ! xlib->isWithin (xlib->focusedWindow(), window))
        return;

    auto target = noted->second;
    xlib->hostFocus.erase (noted);

    // The host's window may have gone meanwhile (a menu of the plug-in's that held the focus
    // certainly has): its top-level window then takes the keys.
    if (! xlib->isViewable (target))
        target = xlib->hostTopLevelAround (window);

    if (target == 0)
        return;

    // With the focus on a window around the plug-in's, the X server hands each key to the window
    // under the pointer: the plug-in's, which would take the host's shortcut keys. A top-level
    // window that takes the focus when asked (GTK's does) is asked instead, as the window manager
    // asks it, so that its toolkit puts the focus where the host reads keys.
    const auto topLevel = xlib->hostTopLevelAround (window);

    if (xlib->isWithin (window, target) && topLevel != 0 && xlib->takesFocusWhenAsked (topLevel))
        xlib->askToTakeFocus (topLevel);
    else
        xlib->setInputFocus (xlib->x11.getDisplay(), target, RevertToParent, CurrentTime);

    xlib->flush (xlib->x11.getDisplay());
}

} // namespace vantel
