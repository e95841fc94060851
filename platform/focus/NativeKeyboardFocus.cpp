#include "NativeKeyboardFocus.h"
#include "X11NativeKeyboardFocus.h"

namespace vantel
{

template <>
NativeKeyboardFocus& PlatformLayer<NativeKeyboardFocus>::getPlatformInstance()
{
    static X11NativeKeyboardFocus desktopFocus;
    return desktopFocus;
}

} // namespace vantel
