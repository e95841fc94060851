#include "ApplicationDataFolders.h"
#include "XdgApplicationDataFolders.h"

namespace vantel
{

template <>
const ApplicationDataFolders& PlatformLayer<const ApplicationDataFolders>::getPlatformInstance()
{
    static const XdgApplicationDataFolders desktopFolders;
    return desktopFolders;
}

} // namespace vantel
