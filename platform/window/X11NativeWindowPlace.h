#pragma once

#include "NativeWindowPlace.h"

#include <memory>

namespace vantel
{

/** The X11 desktop's answers, read through a connection of its own: the window's position
    relative to the root window, and the root window's _NET_ACTIVE_WINDOW compared with the
    window and its ancestors.

    Xlib is loaded at run time, as the application framework does, so nothing links against it.
    Without a display no position is known and every window counts as inside the active one.
*/
class X11NativeWindowPlace : public NativeWindowPlace
{
public:
    X11NativeWindowPlace();
    ~X11NativeWindowPlace() override;

    std::optional<juce::Point<int>> getScreenPosition (void* nativeWindow) override;
    bool isInsideActiveWindow (void* nativeWindow) override;

private:
    struct Xlib;
    std::unique_ptr<Xlib> xlib;

    JUCE_DECLARE_NON_COPYABLE (X11NativeWindowPlace)
};

} // namespace vantel
