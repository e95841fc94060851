#pragma once

#include "NativeKeyboardFocus.h"

#include <juce_core/juce_core.h>

#include <map>

namespace vantel
{

/** The X11 server's keyboard focus and pointer, asked of the X11 layers' shared connection
    (X11Connection).

    The window noted for each plug-in window is forgotten once that window has gone. Without a
    display every answer is false.
*/
class X11NativeKeyboardFocus : public NativeKeyboardFocus
{
public:
    X11NativeKeyboardFocus();
    ~X11NativeKeyboardFocus() override;

    bool isOnAWindowAround (void* nativeWindow) override;
    bool isOnThisWindow (void* nativeWindow) override;
    bool isPointerOver (void* nativeWindow) override;
    void noteFocusOutside (void* nativeWindow) override;
    void giveBack (void* nativeWindow) override;
    bool giveBackWithKey (void* nativeWindow, Key key) override;

    /** How many plug-in windows have a window of the host's noted for them. */
    size_t countNotedWindows();

private:
    void forgetWindowsGone();

    /** Gives the focus back (see giveBack); the window that had the focus noted, or none. */
    unsigned long giveBackToNoted (void* nativeWindow);

    /** For each window that took the keyboard focus, where the host had it. */
    std::map<unsigned long, unsigned long> hostFocus;

    JUCE_DECLARE_NON_COPYABLE (X11NativeKeyboardFocus)
};

} // namespace vantel
