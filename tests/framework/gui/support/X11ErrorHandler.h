#pragma once

#include <dlfcn.h>

namespace vantel::test
{

/** JUCE installs its X error handler only in stand-alone applications; without one the first
    X error (for instance a window property a bare Xvfb does not know) ends the test process.
    Tests that put windows on the desktop install this quiet one first. */
inline void installQuietX11ErrorHandler()
{
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    static const bool installed = []
    {
        if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
            if (auto set = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
                set ([] (void*, void*) { return 0; });

        return true;
    }();

    (void) installed;
}

} // namespace vantel::test
