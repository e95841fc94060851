#include "NativeWindowPlace.h"
#include "X11NativeWindowPlace.h"

namespace vantel
{

template <>
NativeWindowPlace& PlatformLayer<NativeWindowPlace>::getPlatformInstance()
{
    static X11NativeWindowPlace desktopPlace;
    return desktopPlace;
}

} // namespace vantel
