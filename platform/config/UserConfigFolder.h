#pragma once

#include "platform/PlatformLayer.h"

#include <juce_core/juce_core.h>

namespace vantel
{

/** Where the per-user configuration files live (the preferences file among them).

    The framework asks getCurrent(); tests install their own folder with ScopedOverride.
*/
class UserConfigFolder : public PlatformLayer<const UserConfigFolder>
{
public:
    virtual ~UserConfigFolder() = default;

    /** The folder; it may not exist yet. */
    virtual juce::File getFolder() const = 0;
};

template <> const UserConfigFolder& PlatformLayer<const UserConfigFolder>::getPlatformInstance();

} // namespace vantel
