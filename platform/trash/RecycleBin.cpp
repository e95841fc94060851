#include "RecycleBin.h"
#include "FreedesktopTrash.h"

#include <atomic>

namespace vantel
{

namespace
{
    std::atomic<RecycleBin*> replacementBin { nullptr };
}

RecycleBin& RecycleBin::getCurrent()
{
    if (auto* replacement = replacementBin.load())
        return *replacement;

    static FreedesktopTrash desktopTrash;
    return desktopTrash;
}

RecycleBin::ScopedOverride::ScopedOverride (RecycleBin& replacement)
    : previous (replacementBin.exchange (&replacement))
{
}

RecycleBin::ScopedOverride::~ScopedOverride()
{
    replacementBin.store (previous);
}

} // namespace vantel
