#include "X11Connection.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace vantel
{

namespace
{
    using SetErrorHandler = XErrorHandler (*) (XErrorHandler);

    int ignoreXError (Display*, XErrorEvent*) { return 0; }
}

X11Connection::X11Connection()
{
    library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (auto openDisplay = getFunction<Display* (*) (const char*)> ("XOpenDisplay"))
        display = openDisplay (nullptr);
}

X11Connection::~X11Connection()
{
    if (display != nullptr)
        if (auto closeDisplay = getFunction<int (*) (Display*)> ("XCloseDisplay"))
            closeDisplay (display);

    if (library != nullptr)
        dlclose (library);
}

void* X11Connection::findSymbol (const char* name) const
{
    return library != nullptr ? dlsym (library, name) : nullptr;
}

X11Connection::ScopedErrorsIgnored::ScopedErrorsIgnored (const X11Connection& c) : connection (c)
{
    if (auto setHandler = connection.getFunction<SetErrorHandler> ("XSetErrorHandler"))
        previousHandler = reinterpret_cast<void*> (setHandler (ignoreXError));
}

X11Connection::ScopedErrorsIgnored::~ScopedErrorsIgnored()
{
    if (auto setHandler = connection.getFunction<SetErrorHandler> ("XSetErrorHandler"))
        setHandler (reinterpret_cast<XErrorHandler> (previousHandler));
}

} // namespace vantel
