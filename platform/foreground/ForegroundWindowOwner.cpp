#include "ForegroundWindowOwner.h"
#include "X11ForegroundWindowOwner.h"

namespace vantel
{

template <>
ForegroundWindowOwner& PlatformLayer<ForegroundWindowOwner>::getPlatformInstance()
{
    static X11ForegroundWindowOwner desktopOwner;
    return desktopOwner;
}

} // namespace vantel
