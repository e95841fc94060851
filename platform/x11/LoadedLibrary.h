#pragma once

#include <dlfcn.h>

namespace vantel
{

/** A shared library the process has, loaded for good (anything found in it may be called for the
    life of the process), and its functions by name. Nothing links against it: without it the
    program goes on without what it offers. */
class LoadedLibrary
{
public:
    explicit LoadedLibrary (const char* fileName) : handle (dlopen (fileName, RTLD_LAZY | RTLD_LOCAL)) {}

    /** Finds a function by name: false when the library or the function is missing. */
    template <typename Function>
    bool find (Function& function, const char* name) const
    {
        function = handle != nullptr ? reinterpret_cast<Function> (dlsym (handle, name)) : nullptr;
        return function != nullptr;
    }

private:
    void* handle;
};

} // namespace vantel
