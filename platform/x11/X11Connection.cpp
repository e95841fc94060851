#include "X11Connection.h"
#include "X11ConnectionErrors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace vantel
{

X11Connection::X11Connection()
{
    library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (auto openDisplay = getFunction<Display* (*) (const char*)> ("XOpenDisplay"))
        display = openDisplay (nullptr);

    // Without its errors kept on the connection, a window gone away would reach the host's
    // error handler: such a connection is not used.
    if (display != nullptr && ! X11ConnectionErrors::keepOnConnection (display))
    {
        if (auto closeDisplay = getFunction<int (*) (Display*)> ("XCloseDisplay"))
            closeDisplay (display);

        display = nullptr;
    }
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

} // namespace vantel
