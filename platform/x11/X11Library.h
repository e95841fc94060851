#pragma once

// Xlib's types and macros: include this after the JUCE headers, in a source that compiles on its
// own (see movra_batch_sources).
#include <X11/Xlibint.h>

namespace vantel
{

/** The Xlib functions the plug-in's own X code calls, found once in the library the process has
    loaded (the application framework loads it at run time too, so nothing links against it). The
    library stays loaded for the life of the process: connections may outlive anything that would
    unload it.

    isLoaded() is false when the library or one of the functions is missing; then no function
    may be called. setIOErrorExitHandler is null with an Xlib older than 1.7.
*/
struct X11Library
{
    static const X11Library& get();

    bool isLoaded() const noexcept      { return loaded; }

    using GetWindowProperty = int (*) (Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                       unsigned long*, unsigned long*, unsigned char**);
    using WireToError = Bool (*) (Display*, XErrorEvent*, xError*);
    using IOErrorExitHandler = void (*) (Display*, void*);

    Display* (*openDisplay) (const char*) = nullptr;
    int (*closeDisplay) (Display*) = nullptr;
    Atom (*internAtom) (Display*, const char*, Bool) = nullptr;
    GetWindowProperty getWindowProperty = nullptr;
    int (*free) (void*) = nullptr;
    Status (*queryTree) (Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    Bool (*translateCoordinates) (Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    Status (*getWindowAttributes) (Display*, Window, XWindowAttributes*) = nullptr;
    Bool (*queryPointer) (Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*) = nullptr;
    int (*getInputFocus) (Display*, Window*, int*) = nullptr;
    int (*setInputFocus) (Display*, Window, int, Time) = nullptr;
    Status (*sendEvent) (Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*selectInput) (Display*, Window, long) = nullptr;
    int (*eventsQueued) (Display*, int) = nullptr;
    int (*nextEvent) (Display*, XEvent*) = nullptr;
    int (*flush) (Display*) = nullptr;
    void (*lockDisplay) (Display*) = nullptr;
    void (*unlockDisplay) (Display*) = nullptr;

    // The extension functions through which a connection keeps its errors to itself.
    WireToError (*setWireToError) (Display*, int, WireToError) = nullptr;
    XExtCodes* (*addExtension) (Display*) = nullptr;
    XExtData** (*headOfExtensionList) (XEDataObject) = nullptr;
    int (*addToExtensionList) (XExtData**, XExtData*) = nullptr;

    void (*setIOErrorExitHandler) (Display*, IOErrorExitHandler, void*) = nullptr;

private:
    X11Library();

    bool loaded = false;
};

} // namespace vantel
