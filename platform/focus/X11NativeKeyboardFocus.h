#pragma once

#include "NativeKeyboardFocus.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace vantel
{

/** The X11 server's keyboard focus and pointer, read through a connection of its own.

    Xlib is loaded at run time, as the application framework does, so nothing links against it.
    Without a display every answer is false.
*/
class X11NativeKeyboardFocus : public NativeKeyboardFocus
{
public:
    X11NativeKeyboardFocus();
    ~X11NativeKeyboardFocus() override;

    bool isOnAWindowAround (void* nativeWindow) override;
    bool isPointerOver (void* nativeWindow) override;
    void noteFocusOutside (void* nativeWindow) override;
    void giveBack (void* nativeWindow) override;

private:
    struct Xlib;
    std::unique_ptr<Xlib> xlib;

    JUCE_DECLARE_NON_COPYABLE (X11NativeKeyboardFocus)
};

} // namespace vantel
