#pragma once

#include "platform/PlatformLayer.h"

#include <juce_core/juce_core.h>

namespace vantel
{

/** The desktop's shell: opens web addresses in the default browser and shows files in the file
    manager.

    The framework asks the current instance, which is the desktop's unless a test has installed a
    replacement (tests never launch a browser).
*/
class SystemShell : public PlatformLayer<SystemShell>
{
public:
    virtual ~SystemShell() = default;

    /** Opens the address in the default browser; false when that could not be started. */
    virtual bool openUrl (const juce::URL& url) = 0;

    /** Shows the file (or folder) in the system's file manager. */
    virtual void revealFile (const juce::File& file) = 0;
};

template <> SystemShell& PlatformLayer<SystemShell>::getPlatformInstance();

/** The desktop's own browser and file manager, through the application framework. */
class DesktopSystemShell : public SystemShell
{
public:
    bool openUrl (const juce::URL& url) override;
    void revealFile (const juce::File& file) override;
};

} // namespace vantel
