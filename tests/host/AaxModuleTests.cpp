#include "platform/aax/MovraAaxModule.h"

#include <gtest/gtest.h>
#include <dlfcn.h>

TEST (AaxModule, PlaceholderLoads)
{
    auto* handle = dlopen (MOVRA_AAX_BINARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();
    dlclose (handle);
}
