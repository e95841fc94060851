#pragma once

#include "platform/PlatformLayer.h"

#include <juce_core/juce_core.h>

namespace vantel
{

/** Tells which process owns the desktop's foreground (active) window.

    The framework asks the current instance, which is the desktop's own unless a test has
    installed a replacement.
*/
class ForegroundWindowOwner : public PlatformLayer<ForegroundWindowOwner>
{
public:
    virtual ~ForegroundWindowOwner() = default;

    /** True when there is no foreground window, when it belongs to this process, or when its
        owner cannot be told; false only when another process is known to own it. */
    virtual bool isForegroundWindowOwnedByThisProcess() = 0;
};

template <> ForegroundWindowOwner& PlatformLayer<ForegroundWindowOwner>::getPlatformInstance();

} // namespace vantel
