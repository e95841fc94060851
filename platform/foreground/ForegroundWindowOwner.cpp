#include "ForegroundWindowOwner.h"
#include "X11ForegroundWindowOwner.h"

#include <atomic>

namespace vantel
{

namespace
{
    std::atomic<ForegroundWindowOwner*> replacementOwner { nullptr };
}

ForegroundWindowOwner& ForegroundWindowOwner::getCurrent()
{
    if (auto* replacement = replacementOwner.load())
        return *replacement;

    static X11ForegroundWindowOwner desktopOwner;
    return desktopOwner;
}

ForegroundWindowOwner::ScopedOverride::ScopedOverride (ForegroundWindowOwner& replacement)
    : previous (replacementOwner.exchange (&replacement))
{
}

ForegroundWindowOwner::ScopedOverride::~ScopedOverride()
{
    replacementOwner.store (previous);
}

} // namespace vantel
