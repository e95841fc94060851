#include "UserConfigFolder.h"
#include "XdgUserConfigFolder.h"

namespace vantel
{

template <>
const UserConfigFolder& PlatformLayer<const UserConfigFolder>::getPlatformInstance()
{
    static const XdgUserConfigFolder platformFolder;
    return platformFolder;
}

} // namespace vantel
