#include "RecycleBin.h"
#include "FreedesktopTrash.h"

namespace vantel
{

template <>
RecycleBin& PlatformLayer<RecycleBin>::getPlatformInstance()
{
    static FreedesktopTrash desktopTrash;
    return desktopTrash;
}

} // namespace vantel
