#include "SystemShell.h"

namespace vantel
{

template <>
SystemShell& PlatformLayer<SystemShell>::getPlatformInstance()
{
    static DesktopSystemShell desktopShell;
    return desktopShell;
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
