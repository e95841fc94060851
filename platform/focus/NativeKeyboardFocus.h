#pragma once

#include "platform/PlatformLayer.h"

namespace vantel
{

/** Where the desktop's keyboard focus and pointer are, seen from one of the plug-in's native
    windows.

    The framework asks the current instance, which is the desktop's own unless a test has
    installed a replacement.
*/
class NativeKeyboardFocus : public PlatformLayer<NativeKeyboardFocus>
{
public:
    virtual ~NativeKeyboardFocus() = default;

    /** True when the keyboard focus lies on a window that encloses this one (the host's window
        that embeds the plug-in), not on this window, one inside it or one elsewhere. */
    virtual bool isOnAWindowAround (void* nativeWindow) = 0;

    /** True when the keyboard focus lies on this window or one inside it. */
    virtual bool isOnThisWindow (void* nativeWindow) = 0;

    /** True when the pointer lies over this window. */
    virtual bool isPointerOver (void* nativeWindow) = 0;

    /** Called just before this window takes the keyboard focus: notes the window that holds it
        now when that lies outside this one (a window of the host's), as the one to give it back
        to. */
    virtual void noteFocusOutside (void* nativeWindow) = 0;

    /** When the keyboard focus lies on this window or one inside it and a window was noted for
        it, gives the focus back: to that window when it still shows, else to the host's
        top-level window around this one. Otherwise does nothing. */
    virtual void giveBack (void* nativeWindow) = 0;

    /** A key pressed in this window that nothing in it uses, named by its X keysym, with the
        modifier keys held (X's modifier mask: shift 1, control 4, alt 8). */
    struct Key
    {
        unsigned long keysym = 0;
        unsigned int modifiers = 0;
    };

    /** Like giveBack, and hands the key press to the window given the focus, as the key would
        have gone to it had it kept the focus. False, and nothing happens, when giveBack would
        do nothing. */
    virtual bool giveBackWithKey (void* nativeWindow, Key key)   { giveBack (nativeWindow); juce::ignoreUnused (key); return false; }
};

template <> NativeKeyboardFocus& PlatformLayer<NativeKeyboardFocus>::getPlatformInstance();

} // namespace vantel
