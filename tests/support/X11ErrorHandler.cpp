/*
 * Installs an Xlib error handler that ignores every X error.
 */
#include "support/X11ErrorHandler.h"

#include <X11/Xlib.h>

namespace movra_test
{

void installQuietX11ErrorHandler()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}

} // namespace movra_test
