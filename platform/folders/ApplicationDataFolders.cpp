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

void ApplicationDataFolders::setCurrent (const ApplicationDataFolders* replacement)
{
    replacementFolders.store (replacement);
}

} // namespace vantel
