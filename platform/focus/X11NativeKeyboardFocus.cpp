#include "X11NativeKeyboardFocus.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Library.h"

#include <X11/Xatom.h>

namespace vantel
{

namespace
{

    Window focusedWindow (X11Connection& x11)
    {
        Window focus = None;
        int revertTo = 0;

        if (auto* display = x11.getDisplay())
            X11Library::get().getInputFocus (display, &focus, &revertTo);

        return focus == PointerRoot ? None : focus;
    }

    /** Whether the window is this one or lies inside it. */
    bool isWithin (X11Connection& x11, Window window, Window outer)
    {
        if (window == None)
            return false;

        const auto around = x11.getAncestors (window);
        return window == outer || std::find (around.begin(), around.end(), outer) != around.end();
    }

    bool isViewable (X11Connection& x11, Window window)
    {
        XWindowAttributes attributes {};
        auto* display = x11.getDisplay();
        return window != None && display != nullptr && X11Library::get().getWindowAttributes (display, window, &attributes) != 0
                && attributes.map_state == IsViewable;
    }

    /** Whether the top-level window takes the focus when asked as the window manager asks it
        (WM_TAKE_FOCUS among its WM_PROTOCOLS): its toolkit then puts it where it reads keys. */
    bool takesFocusWhenAsked (X11Connection& x11, Window window)
    {
        const auto protocols = x11.readProperty (window, x11.getAtom ("WM_PROTOCOLS"), XA_ATOM, 32);
        const auto takeFocus = x11.getAtom ("WM_TAKE_FOCUS");
        return takeFocus != None && std::find (protocols.begin(), protocols.end(), takeFocus) != protocols.end();
    }

    void askToTakeFocus (X11Connection& x11, Window window)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = x11.getAtom ("WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long) x11.getAtom ("WM_TAKE_FOCUS");
        event.xclient.data.l[1] = CurrentTime;

        if (auto* display = x11.getDisplay())
            X11Library::get().sendEvent (display, window, False, NoEventMask, &event);
    }

    /** The host's top-level window around this one: the one the window manager manages, else
        the outermost. */
    Window hostTopLevelAround (X11Connection& x11, Window window)
    {
        const auto around = x11.getAncestors (window);

        for (auto w : around)
            if (! x11.readProperty (w, x11.getAtom ("WM_STATE"), AnyPropertyType).empty())
                return w;

        return around.empty() ? None : around.back();
    }
}

X11NativeKeyboardFocus::X11NativeKeyboardFocus() = default;
X11NativeKeyboardFocus::~X11NativeKeyboardFocus() = default;

bool X11NativeKeyboardFocus::isOnAWindowAround (void* nativeWindow)
{
    auto& x11 = X11Connection::get();

    if (! x11.isOpen() || nativeWindow == nullptr)
        return false;

    const auto focus = focusedWindow (x11);
    const auto around = x11.getAncestors (X11Connection::toWindow (nativeWindow));
    return focus != None && std::find (around.begin(), around.end(), focus) != around.end();
}

bool X11NativeKeyboardFocus::isPointerOver (void* nativeWindow)
{
    auto& x11 = X11Connection::get();
    auto* display = x11.getDisplay();

    if (display == nullptr || nativeWindow == nullptr)
        return false;

    const auto& x = X11Library::get();
    const auto window = X11Connection::toWindow (nativeWindow);
    Window root = None, child = None;
    int rootX = 0, rootY = 0, px = 0, py = 0;
    unsigned int mask = 0;
    XWindowAttributes attributes {};

    return x.getWindowAttributes (display, window, &attributes) != 0
            && attributes.map_state == IsViewable
            && x.queryPointer (display, window, &root, &child, &rootX, &rootY, &px, &py, &mask)
            && px >= 0 && py >= 0 && px < attributes.width && py < attributes.height;
}

void X11NativeKeyboardFocus::noteFocusOutside (void* nativeWindow)
{
    auto& x11 = X11Connection::get();

    if (! x11.isOpen() || nativeWindow == nullptr)
        return;

    const auto window = X11Connection::toWindow (nativeWindow);
    const auto focus = focusedWindow (x11);

    // Asking about the window watches it: the note goes when the window does.
    x11.getAncestors (window);
    forgetWindowsGone();

    if (focus != None && ! isWithin (x11, focus, window) && x11.isKnownWindow (window))
        hostFocus[window] = focus;
}

void X11NativeKeyboardFocus::giveBack (void* nativeWindow)
{
    auto& x11 = X11Connection::get();

    if (! x11.isOpen() || nativeWindow == nullptr)
        return;

    forgetWindowsGone();

    const auto window = X11Connection::toWindow (nativeWindow);
    const auto noted = hostFocus.find (window);

    if (noted == hostFocus.end() || ! isWithin (x11, focusedWindow (x11), window))
        return;

    auto target = noted->second;
    hostFocus.erase (noted);

    // The host's window may have gone meanwhile (a menu of the plug-in's that held the focus
    // certainly has): its top-level window then takes the keys.
    if (! isViewable (x11, target))
        target = hostTopLevelAround (x11, window);

    if (target == None)
        return;

    // With the focus on a window around the plug-in's, the X server hands each key to the window
    // under the pointer: the plug-in's, which would take the host's shortcut keys. A top-level
    // window that takes the focus when asked (GTK's does) is asked instead, as the window manager
    // asks it, so that its toolkit puts the focus where the host reads keys.
    const auto topLevel = hostTopLevelAround (x11, window);

    if (isWithin (x11, window, target) && topLevel != None && takesFocusWhenAsked (x11, topLevel))
        askToTakeFocus (x11, topLevel);
    else if (auto* display = x11.getDisplay())
        X11Library::get().setInputFocus (display, target, RevertToParent, CurrentTime);

    if (auto* display = x11.getDisplay())
        X11Library::get().flush (display);
}

size_t X11NativeKeyboardFocus::countNotedWindows()
{
    forgetWindowsGone();
    return hostFocus.size();
}

void X11NativeKeyboardFocus::forgetWindowsGone()
{
    auto& x11 = X11Connection::get();

    for (auto it = hostFocus.begin(); it != hostFocus.end();)
        it = x11.isKnownWindow (it->first) ? std::next (it) : hostFocus.erase (it);
}

} // namespace vantel
