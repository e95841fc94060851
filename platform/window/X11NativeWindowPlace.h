#pragma once

#include "NativeWindowPlace.h"

#include <map>

namespace vantel
{

/** The X11 desktop's answers, asked of the X11 layers' shared connection (X11Connection): the
    window's position relative to the root window, and the root window's _NET_ACTIVE_WINDOW
    compared with the window and its ancestors. A position is kept until the server reports that
    the window or one around it moved, was resized or reparented.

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
    struct KnownPosition
    {
        std::optional<juce::Point<int>> position;
        unsigned int knownAt = 0;
    };

    std::map<unsigned long, KnownPosition> positions;

    JUCE_DECLARE_NON_COPYABLE (X11NativeWindowPlace)
};

} // namespace vantel
