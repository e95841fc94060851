#include "ApplicationDataFolders.h"
#include "XdgApplicationDataFolders.h"

#include <atomic>

namespace vantel
{

namespace
{
    std::atomic<const ApplicationDataFolders*> replacementFolders { nullptr };
}

const ApplicationDataFolders& ApplicationDataFolders::getCurrent()
{
    if (auto* replacement = replacementFolders.load())
        return *replacement;

    static const XdgApplicationDataFolders desktopFolders;
    return desktopFolders;
}

ApplicationDataFolders::ScopedOverride::ScopedOverride (const ApplicationDataFolders& replacement)
    : previous (replacementFolders.exchange (&replacement))
{
}

ApplicationDataFolders::ScopedOverride::~ScopedOverride()
{
    replacementFolders.store (previous);
}

} // namespace vantel
