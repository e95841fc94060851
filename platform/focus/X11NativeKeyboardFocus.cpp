#include "X11NativeKeyboardFocus.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Library.h"

namespace vantel
{

namespace
{
    xcb_window_t focusedWindow (X11Connection& x11)
    {
        const auto& xcb = X11Library::get();
        auto* c = x11.getConnection();
        const auto reply = c != nullptr ? X11Library::waitForReply (xcb.getInputFocusReply, c, xcb.getInputFocus (c)) : nullptr;
        return reply == nullptr || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT ? (xcb_window_t) XCB_WINDOW_NONE : reply->focus;
    }

    /** Whether the window is this one or lies inside it. */
    bool isWithin (X11Connection& x11, unsigned long window, unsigned long outer)
    {
        if (window == XCB_WINDOW_NONE)
            return false;

        const auto around = x11.getAncestors (window);
        return window == outer || std::find (around.begin(), around.end(), outer) != around.end();
    }

    bool isViewable (X11Connection& x11, unsigned long window)
    {
        const auto& xcb = X11Library::get();
        auto* c = x11.getConnection();

        if (window == XCB_WINDOW_NONE || c == nullptr)
            return false;

        const auto attributes = X11Library::waitForReply (xcb.getWindowAttributesReply, c,
                                                          xcb.getWindowAttributes (c, (xcb_window_t) window));
        return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    /** Whether the top-level window takes the focus when asked as the window manager asks it
        (WM_TAKE_FOCUS among its WM_PROTOCOLS): its toolkit then puts it where it reads keys. */
    bool takesFocusWhenAsked (X11Connection& x11, unsigned long window)
    {
        const auto protocols = x11.readProperty (window, x11.getAtom ("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32);
        const auto takeFocus = x11.getAtom ("WM_TAKE_FOCUS");
        return takeFocus != XCB_ATOM_NONE && std::find (protocols.begin(), protocols.end(), takeFocus) != protocols.end();
    }

    void askToTakeFocus (X11Connection& x11, unsigned long window)
    {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.window = (xcb_window_t) window;
        event.type = (xcb_atom_t) x11.getAtom ("WM_PROTOCOLS");
        event.format = 32;
        event.data.data32[0] = (uint32_t) x11.getAtom ("WM_TAKE_FOCUS");
        event.data.data32[1] = XCB_CURRENT_TIME;

        if (auto* c = x11.getConnection())
            X11Library::get().sendEvent (c, 0, (xcb_window_t) window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*> (&event));
    }

    /** The first key code that the keyboard's mapping gives the keysym, or 0. */
    xcb_keycode_t keycodeOf (xcb_connection_t* c, unsigned long keysym)
    {
        const auto& xcb = X11Library::get();
        const auto* setup = xcb.getSetup (c);

        if (setup == nullptr || keysym == 0 || setup->max_keycode < setup->min_keycode)
            return 0;

        const auto count = (uint8_t) (setup->max_keycode - setup->min_keycode + 1);
        const auto mapping = X11Library::waitForReply (xcb.getKeyboardMappingReply, c,
                                                       xcb.getKeyboardMapping (c, setup->min_keycode, count));

        if (mapping == nullptr || mapping->keysyms_per_keycode == 0)
            return 0;

        const auto* keysyms = xcb.getKeyboardMappingKeysyms (mapping.get());
        const int perKeycode = mapping->keysyms_per_keycode;

        for (int i = 0; i < count * perKeycode && i < (int) mapping->length; ++i)
            if (keysyms[i] == keysym)
                return (xcb_keycode_t) (setup->min_keycode + i / perKeycode);

        return 0;
    }

    xcb_window_t rootOf (xcb_connection_t* c)
    {
        const auto& xcb = X11Library::get();
        const auto* setup = xcb.getSetup (c);
        return setup != nullptr ? xcb.setupRootsIterator (setup).data->root : (xcb_window_t) XCB_WINDOW_NONE;
    }

    /** The host's top-level window around this one: the one the window manager manages, else
        the outermost. */
    unsigned long hostTopLevelAround (X11Connection& x11, unsigned long window)
    {
        const auto around = x11.getAncestors (window);

        for (auto w : around)
            if (! x11.readProperty (w, x11.getAtom ("WM_STATE"), XCB_GET_PROPERTY_TYPE_ANY).empty())
                return w;

        return around.empty() ? (unsigned long) XCB_WINDOW_NONE : around.back();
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
    return focus != XCB_WINDOW_NONE && std::find (around.begin(), around.end(), focus) != around.end();
}

bool X11NativeKeyboardFocus::isOnThisWindow (void* nativeWindow)
{
    auto& x11 = X11Connection::get();

    if (! x11.isOpen() || nativeWindow == nullptr)
        return false;

    return isWithin (x11, focusedWindow (x11), X11Connection::toWindow (nativeWindow));
}

bool X11NativeKeyboardFocus::isPointerOver (void* nativeWindow)
{
    auto& x11 = X11Connection::get();
    auto* c = x11.getConnection();

    if (c == nullptr || nativeWindow == nullptr)
        return false;

    // The three questions go together: one wait for the server.
    const auto& xcb = X11Library::get();
    const auto window = (xcb_window_t) X11Connection::toWindow (nativeWindow);
    const auto attributesAsked = xcb.getWindowAttributes (c, window);
    const auto geometryAsked = xcb.getGeometry (c, window);
    const auto pointerAsked = xcb.queryPointer (c, window);
    const auto attributes = X11Library::waitForReply (xcb.getWindowAttributesReply, c, attributesAsked);
    const auto geometry = X11Library::waitForReply (xcb.getGeometryReply, c, geometryAsked);
    const auto pointer = X11Library::waitForReply (xcb.queryPointerReply, c, pointerAsked);

    return attributes != nullptr && geometry != nullptr && pointer != nullptr
            && attributes->map_state == XCB_MAP_STATE_VIEWABLE && pointer->same_screen
            && pointer->win_x >= 0 && pointer->win_y >= 0 && pointer->win_x < geometry->width && pointer->win_y < geometry->height;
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

    if (focus != XCB_WINDOW_NONE && ! isWithin (x11, focus, window) && x11.isKnownWindow (window))
        hostFocus[window] = focus;
}

void X11NativeKeyboardFocus::giveBack (void* nativeWindow)
{
    giveBackToNoted (nativeWindow);
}

bool X11NativeKeyboardFocus::giveBackWithKey (void* nativeWindow, Key key)
{
    const auto target = giveBackToNoted (nativeWindow);
    auto& x11 = X11Connection::get();
    auto* c = x11.getConnection();

    if (target == XCB_WINDOW_NONE || c == nullptr)
        return false;

    const auto keycode = keycodeOf (c, key.keysym);

    if (keycode == 0)
        return true;

    // Only the press: the key's release comes from the server, to the window that has the
    // focus by then.
    xcb_key_press_event_t event {};
    event.response_type = XCB_KEY_PRESS;
    event.detail = keycode;
    event.time = XCB_CURRENT_TIME;
    event.root = rootOf (c);
    event.event = (xcb_window_t) target;
    event.child = XCB_WINDOW_NONE;
    event.state = (uint16_t) key.modifiers;
    event.same_screen = 1;

    // With no event mask the server sends it to the client that made the window: the host.
    X11Library::get().sendEvent (c, 0, (xcb_window_t) target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*> (&event));
    X11Library::get().flush (c);
    return true;
}

unsigned long X11NativeKeyboardFocus::giveBackToNoted (void* nativeWindow)
{
    auto& x11 = X11Connection::get();

    if (! x11.isOpen() || nativeWindow == nullptr)
        return XCB_WINDOW_NONE;

    forgetWindowsGone();

    const auto window = X11Connection::toWindow (nativeWindow);
    const auto noted = hostFocus.find (window);

    if (noted == hostFocus.end() || ! isWithin (x11, focusedWindow (x11), window))
        return XCB_WINDOW_NONE;

    auto target = noted->second;
    hostFocus.erase (noted);

    // The host's window may have gone meanwhile (a menu of the plug-in's that held the focus
    // certainly has): its top-level window then takes the keys.
    if (! isViewable (x11, target))
        target = hostTopLevelAround (x11, window);

    if (target == XCB_WINDOW_NONE)
        return XCB_WINDOW_NONE;

    // With the focus on a window around the plug-in's, the X server hands each key to the window
    // under the pointer: the plug-in's, which would take the host's shortcut keys. A top-level
    // window that takes the focus when asked (GTK's does) is asked instead, as the window manager
    // asks it, so that its toolkit puts the focus where the host reads keys.
    const auto topLevel = hostTopLevelAround (x11, window);

    if (isWithin (x11, window, target) && topLevel != XCB_WINDOW_NONE && takesFocusWhenAsked (x11, topLevel))
        askToTakeFocus (x11, topLevel);
    else if (auto* c = x11.getConnection())
        X11Library::get().setInputFocus (c, XCB_INPUT_FOCUS_PARENT, (xcb_window_t) target, XCB_CURRENT_TIME);

    if (auto* c = x11.getConnection())
        X11Library::get().flush (c);

    return target;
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
