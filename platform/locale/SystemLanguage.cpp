#include "SystemLanguage.h"
#include "PosixSystemLanguage.h"

namespace vantel
{

template <>
const SystemLanguage& PlatformLayer<const SystemLanguage>::getPlatformInstance()
{
    static const PosixSystemLanguage platformLanguage;
    return platformLanguage;
}

} // namespace vantel
