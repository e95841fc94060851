#pragma once

#include "support/WaitUntil.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace movra_test
{

/** Moves the X server's pointer and presses its buttons through the XTest extension, as a user
    would: the events reach whichever window lies under the pointer, a hosted plug-in's own
    window included. Xlib and libXtst are loaded at run time; isAvailable() is false when either
    or the extension is missing. */
class X11Pointer
{
public:
    X11Pointer()
    {
        x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        xtst = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);

        if (x11 == nullptr || xtst == nullptr)
            return;

        openDisplay  = reinterpret_cast<decltype (openDisplay)>  (dlsym (x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype (closeDisplay)> (dlsym (x11, "XCloseDisplay"));
        flush        = reinterpret_cast<decltype (flush)>        (dlsym (x11, "XFlush"));
        syncServer   = reinterpret_cast<decltype (syncServer)>   (dlsym (x11, "XSync"));
        setHandler   = reinterpret_cast<decltype (setHandler)>   (dlsym (x11, "XSetErrorHandler"));
        query        = reinterpret_cast<decltype (query)>        (dlsym (xtst, "XTestQueryExtension"));
        fakeMotion   = reinterpret_cast<decltype (fakeMotion)>   (dlsym (xtst, "XTestFakeMotionEvent"));
        fakeButton   = reinterpret_cast<decltype (fakeButton)>   (dlsym (xtst, "XTestFakeButtonEvent"));
        fakeKey      = reinterpret_cast<decltype (fakeKey)>      (dlsym (xtst, "XTestFakeKeyEvent"));
        keysymToCode = reinterpret_cast<decltype (keysymToCode)> (dlsym (x11, "XKeysymToKeycode"));
        stringToSym  = reinterpret_cast<decltype (stringToSym)>  (dlsym (x11, "XStringToKeysym"));
        getFocus     = reinterpret_cast<decltype (getFocus)>     (dlsym (x11, "XGetInputFocus"));
        queryTree    = reinterpret_cast<decltype (queryTree)>    (dlsym (x11, "XQueryTree"));
        freeData     = reinterpret_cast<decltype (freeData)>     (dlsym (x11, "XFree"));
        setFocus     = reinterpret_cast<decltype (setFocus)>     (dlsym (x11, "XSetInputFocus"));
        getAttributes = reinterpret_cast<decltype (getAttributes)> (dlsym (x11, "XGetWindowAttributes"));
        internAtom   = reinterpret_cast<decltype (internAtom)>   (dlsym (x11, "XInternAtom"));
        setSelectionOwner = reinterpret_cast<decltype (setSelectionOwner)> (dlsym (x11, "XSetSelectionOwner"));
        getSelectionOwner = reinterpret_cast<decltype (getSelectionOwner)> (dlsym (x11, "XGetSelectionOwner"));
        queryPointer = reinterpret_cast<decltype (queryPointer)> (dlsym (x11, "XQueryPointer"));
        rootWindow   = reinterpret_cast<decltype (rootWindow)>   (dlsym (x11, "XDefaultRootWindow"));

        if (setHandler != nullptr)
            setHandler ([] (Display*, XErrorEvent*) { return 0; });

        if (openDisplay == nullptr || query == nullptr || fakeMotion == nullptr || fakeButton == nullptr || flush == nullptr)
            return;

        // A busy shared server may refuse a connection for a moment (every client slot taken):
        // waits until it takes one.
        waitUntil ([this] { return (display = openDisplay (nullptr)) != nullptr; });

        int eventBase = 0, errorBase = 0, major = 0, minor = 0;

        if (display != nullptr && ! query (display, &eventBase, &errorBase, &major, &minor))
        {
            closeDisplay (display);
            display = nullptr;
        }
    }

    ~X11Pointer()
    {
        if (display != nullptr)
            closeDisplay (display);
    }

    bool isAvailable() const noexcept       { return display != nullptr; }

    void moveTo (int x, int y)
    {
        if (display == nullptr)
            return;

        fakeMotion (display, -1, x, y, 0);
        flush (display);
    }

    /** Waits until the server has handled everything sent so far: the events a move or a press
        makes have gone out to the windows' clients. */
    void sync()
    {
        if (display != nullptr && syncServer != nullptr)
            syncServer (display, False);
    }

    /** Button 1 is the left button, 3 the right one. */
    void press (unsigned int button = 1)    { sendButton (button, True); }
    void release (unsigned int button = 1)  { sendButton (button, False); }

    /** Presses and releases the key of an X keysym name ("a", "Return", "BackSpace", "space"):
        the window under the pointer (or the focused one) gets it. */
    void typeKey (const char* keysymName)
    {
        if (display == nullptr || fakeKey == nullptr || keysymToCode == nullptr || stringToSym == nullptr)
            return;

        const auto code = keysymToCode (display, stringToSym (keysymName));

        if (code == 0)
            return;

        fakeKey (display, code, True, 0);
        fakeKey (display, code, False, 0);
        flush (display);
    }

    /** True when the X server's keyboard focus is on a window inside this one, not on it: a
        hosted plug-in's own window, where the keys typed reach the plug-in. */
    bool isFocusInside (unsigned long outerWindow)
    {
        if (display == nullptr || getFocus == nullptr || queryTree == nullptr || freeData == nullptr)
            return false;

        Window focused = 0;
        int revertTo = 0;
        getFocus (display, &focused, &revertTo);

        // PointerRoot (1) and None (0) are no window.
        if (focused <= 1 || focused == outerWindow)
            return false;

        for (auto window = focused; window != 0;)
        {
            Window root = 0, parent = 0, * children = nullptr;
            unsigned int numChildren = 0;

            if (queryTree (display, window, &root, &parent, &children, &numChildren) == 0)
                return false;

            if (children != nullptr)
                freeData (children);

            if (parent == outerWindow)
                return true;

            window = parent == root ? 0 : parent;
        }

        return false;
    }

    /** Puts the X server's keyboard focus on a window, as a host does on its own windows. */
    void focusWindow (unsigned long window)
    {
        if (display == nullptr || setFocus == nullptr)
            return;

        setFocus (display, (Window) window, RevertToParent, CurrentTime);
        flush (display);
    }

    /** True when the X server's keyboard focus is on exactly this window. */
    bool isFocusOn (unsigned long window)
    {
        if (display == nullptr || getFocus == nullptr)
            return false;

        Window focused = 0;
        int revertTo = 0;
        getFocus (display, &focused, &revertTo);
        return focused == (Window) window;
    }

    /** True while the window exists on the X server and is mapped. */
    bool isWindowShown (unsigned long window)
    {
        if (display == nullptr || getAttributes == nullptr)
            return false;

        XWindowAttributes attributes {};
        return getAttributes (display, (Window) window, &attributes) != 0 && attributes.map_state != IsUnmapped;
    }

    /** True once the X server has handled every press of the pointer's buttons made so far
        with its release. A window manager that grabs a click to focus a window first holds the
        pointer's events back until it lets the click through to the window below: then the
        release, and all before it, have gone to the window's client. */
    bool areButtonsUp()
    {
        if (display == nullptr || queryPointer == nullptr || rootWindow == nullptr)
            return false;

        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        queryPointer (display, rootWindow (display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        return (mask & (Button1Mask | Button2Mask | Button3Mask)) == 0;
    }

    /** The window that owns a selection ("CLIPBOARD", "PRIMARY"), or 0 when none does. */
    unsigned long selectionOwner (const char* selection)
    {
        if (display == nullptr || internAtom == nullptr || getSelectionOwner == nullptr)
            return 0;

        return (unsigned long) getSelectionOwner (display, internAtom (display, selection, False));
    }

    /** Leaves a selection without an owner, as if nothing had been copied. */
    void clearSelection (const char* selection)
    {
        if (display == nullptr || internAtom == nullptr || setSelectionOwner == nullptr)
            return;

        setSelectionOwner (display, internAtom (display, selection, False), 0, CurrentTime);
        flush (display);
    }

private:
    void sendButton (unsigned int button, Bool down)
    {
        if (display == nullptr)
            return;

        fakeButton (display, button, down, 0);
        flush (display);
    }

    void* x11 = nullptr;
    void* xtst = nullptr;
    Display* display = nullptr;
    Display* (*openDisplay) (const char*) = nullptr;
    int (*closeDisplay) (Display*) = nullptr;
    int (*flush) (Display*) = nullptr;
    int (*syncServer) (Display*, Bool) = nullptr;
    XErrorHandler (*setHandler) (XErrorHandler) = nullptr;
    Bool (*query) (Display*, int*, int*, int*, int*) = nullptr;
    int (*fakeMotion) (Display*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton) (Display*, unsigned int, Bool, unsigned long) = nullptr;
    int (*fakeKey) (Display*, unsigned int, Bool, unsigned long) = nullptr;
    KeyCode (*keysymToCode) (Display*, KeySym) = nullptr;
    KeySym (*stringToSym) (const char*) = nullptr;
    int (*getFocus) (Display*, Window*, int*) = nullptr;
    Status (*queryTree) (Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    int (*freeData) (void*) = nullptr;
    int (*setFocus) (Display*, Window, int, Time) = nullptr;
    Status (*getAttributes) (Display*, Window, XWindowAttributes*) = nullptr;
    Atom (*internAtom) (Display*, const char*, Bool) = nullptr;
    int (*setSelectionOwner) (Display*, Atom, Window, Time) = nullptr;
    Window (*getSelectionOwner) (Display*, Atom) = nullptr;
    Bool (*queryPointer) (Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*) = nullptr;
    Window (*rootWindow) (Display*) = nullptr;
};

} // namespace movra_test
