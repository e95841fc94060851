#include "UserConfigFolder.h"
#include "XdgUserConfigFolder.h"

namespace vantel
{

namespace
{
    std::atomic<const UserConfigFolder*> overrideFolder { nullptr };
}

const UserConfigFolder& UserConfigFolder::getInstance()
{
    if (auto* replacement = overrideFolder.load())
        return *replacement;

    static const XdgUserConfigFolder platformFolder;
    return platformFolder;
}

UserConfigFolder::ScopedOverride::ScopedOverride (const UserConfigFolder& replacement)
    : previous (overrideFolder.exchange (&replacement))
{
}

UserConfigFolder::ScopedOverride::~ScopedOverride()
{
    overrideFolder.store (previous);
}

} // namespace vantel
