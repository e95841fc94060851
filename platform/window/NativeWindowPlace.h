#pragma once

#include "platform/PlatformLayer.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace vantel
{

/** Where one of the plug-in's native windows lies on the desktop, asked of the window system
    itself: a window embedded in a host's window moves with it, which the application framework
    does not always see (it keeps one screen position for the parents of all embedded windows).

    The framework asks the current instance, which is the desktop's own unless a test has
    installed a replacement.
*/
class NativeWindowPlace : public PlatformLayer<NativeWindowPlace>
{
public:
    virtual ~NativeWindowPlace() = default;

    /** The screen position of the window's top-left corner, in the window system's pixels;
        nothing when it cannot be told (no window system, a window that has gone away). */
    virtual std::optional<juce::Point<int>> getScreenPosition (void* nativeWindow) = 0;

    /** True when the desktop's active window is this window or one that holds it (the host's
        window around an embedded plug-in), and when the desktop names no active window or
        cannot be asked; false for no window. */
    virtual bool isInsideActiveWindow (void* nativeWindow) = 0;
};

template <> NativeWindowPlace& PlatformLayer<NativeWindowPlace>::getPlatformInstance();

} // namespace vantel
