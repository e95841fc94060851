#include "ForegroundProcess.h"
#include "X11ForegroundProcess.h"

#include <atomic>

namespace vantel
{

namespace
{
    std::atomic<ForegroundProcess*> replacementInstance { nullptr };
}

ForegroundProcess& ForegroundProcess::getCurrent()
{
    if (auto* replacement = replacementInstance.load())
        return *replacement;

    static X11ForegroundProcess desktop;
    return desktop;
}

ForegroundProcess::ScopedOverride::ScopedOverride (ForegroundProcess& replacement)
    : previous (replacementInstance.exchange (&replacement))
{
}

ForegroundProcess::ScopedOverride::~ScopedOverride()
{
    replacementInstance.store (previous);
}

} // namespace vantel
