#pragma once

#include "platform/PlatformLayer.h"

#include <juce_core/juce_core.h>

namespace vantel
{

/** Where the system keeps application data: one folder per user and one shared by all users.

    The framework asks the current instance, which is the desktop's own layout unless a test has
    installed a replacement.
*/
class ApplicationDataFolders : public PlatformLayer<const ApplicationDataFolders>
{
public:
    virtual ~ApplicationDataFolders() = default;

    /** The per-user application data folder; an empty File when there is none. */
    virtual juce::File getUserFolder() const = 0;

    /** The application data folder shared by all users; an empty File when there is none. */
    virtual juce::File getCommonFolder() const = 0;
};

template <> const ApplicationDataFolders& PlatformLayer<const ApplicationDataFolders>::getPlatformInstance();

} // namespace vantel
