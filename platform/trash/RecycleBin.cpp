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

void RecycleBin::setCurrent (RecycleBin* replacement)
{
    replacementBin.store (replacement);
}

} // namespace vantel
