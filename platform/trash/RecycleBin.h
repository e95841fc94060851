#pragma once

#include "platform/PlatformLayer.h"

#include <juce_core/juce_core.h>

namespace vantel
{

/** The desktop's recycle bin: a deleted file goes there so the user can restore it.

    The framework asks the current instance, which is the desktop's trash unless a test has
    installed a replacement.
*/
class RecycleBin : public PlatformLayer<RecycleBin>
{
public:
    virtual ~RecycleBin() = default;

    /** Moves the file into the bin; false (and the file left where it was) on failure. */
    virtual bool moveToRecycleBin (const juce::File& file) = 0;
};

template <> RecycleBin& PlatformLayer<RecycleBin>::getPlatformInstance();

} // namespace vantel
