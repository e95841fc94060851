#pragma once

#include <juce_core/juce_core.h>

struct _XDisplay;

namespace vantel
{

/** A connection of its own to the X server, through Xlib loaded at run time, as the application
    framework does, so that nothing links against it. Without Xlib or a display isOpen() is false
    and no function is found.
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

    /** While it lives, X errors (a window that has gone away) fail the request they answer and
        nothing else: the default handler would end the host. Message thread only. */
    class ScopedErrorsIgnored
    {
    public:
        explicit ScopedErrorsIgnored (const X11Connection&);
        ~ScopedErrorsIgnored();

    private:
        const X11Connection& connection;
        void* previousHandler = nullptr;

        JUCE_DECLARE_NON_COPYABLE (ScopedErrorsIgnored)
    };

private:
    void* findSymbol (const char* name) const;

    void* library = nullptr;
    _XDisplay* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (X11Connection)
};

} // namespace vantel
