#include "SystemShell.h"

#include <atomic>

namespace vantel
{

namespace
{
    std::atomic<SystemShell*> replacementShell { nullptr };
}

SystemShell& SystemShell::getCurrent()
{
    if (auto* replacement = replacementShell.load())
        return *replacement;

    static DesktopSystemShell desktopShell;
    return desktopShell;
}

SystemShell::ScopedOverride::ScopedOverride (SystemShell& replacement)
    : previous (replacementShell.exchange (&replacement))
{
}

SystemShell::ScopedOverride::~ScopedOverride()
{
    replacementShell.store (previous);
}

bool DesktopSystemShell::openUrl (const juce::URL& url)
{
    return url.launchInDefaultBrowser();
}

void DesktopSystemShell::revealFile (const juce::File& file)
{
    if (file.exists())
        file.revealToUser();
}

} // namespace vantel
