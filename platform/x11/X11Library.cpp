#include "X11Library.h"

#include <dlfcn.h>

namespace vantel
{

namespace
{
    template <typename Function>
    bool find (void* library, Function& function, const char* name)
    {
        function = reinterpret_cast<Function> (dlsym (library, name));
        return function != nullptr;
    }
}

const X11Library& X11Library::get()
{
    static const X11Library library;
    return library;
}

X11Library::X11Library()
{
    auto* library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (library == nullptr)
        return;

    loaded = find (library, openDisplay, "XOpenDisplay")
              && find (library, closeDisplay, "XCloseDisplay")
              && find (library, internAtom, "XInternAtom")
              && find (library, getWindowProperty, "XGetWindowProperty")
              && find (library, free, "XFree")
              && find (library, queryTree, "XQueryTree")
              && find (library, translateCoordinates, "XTranslateCoordinates")
              && find (library, getWindowAttributes, "XGetWindowAttributes")
              && find (library, queryPointer, "XQueryPointer")
              && find (library, getInputFocus, "XGetInputFocus")
              && find (library, setInputFocus, "XSetInputFocus")
              && find (library, sendEvent, "XSendEvent")
              && find (library, selectInput, "XSelectInput")
              && find (library, eventsQueued, "XEventsQueued")
              && find (library, nextEvent, "XNextEvent")
              && find (library, flush, "XFlush")
              && find (library, lockDisplay, "XLockDisplay")
              && find (library, unlockDisplay, "XUnlockDisplay")
              && find (library, setWireToError, "XESetWireToError")
              && find (library, addExtension, "XAddExtension")
              && find (library, headOfExtensionList, "XEHeadOfExtensionList")
              && find (library, addToExtensionList, "XAddToExtensionList");

    find (library, setIOErrorExitHandler, "XSetIOErrorExitHandler");
}

} // namespace vantel
