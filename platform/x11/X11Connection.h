#pragma once

#include <juce_core/juce_core.h>

struct _XDisplay;

namespace vantel
{

/** A connection of its own to the X server, through Xlib loaded at run time, as the application
    framework does, so that nothing links against it. Without Xlib or a display isOpen() is false
    and no function is found.

    The connection keeps its X errors to itself (X11ConnectionErrors): a request on a window that
    has gone away fails, and nothing else happens. Message thread only.
*/
class X11Connection
{
public:
    X11Connection();
    ~X11Connection();

    bool isOpen() const noexcept        { return display != nullptr; }
    _XDisplay* getDisplay() const noexcept { return display; }

    /** An Xlib function by name, or null. */
    template <typename Function>
    Function getFunction (const char* name) const
    {
        return reinterpret_cast<Function> (findSymbol (name));
    }

private:
    void* findSymbol (const char* name) const;

    void* library = nullptr;
    _XDisplay* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (X11Connection)
};

} // namespace vantel
