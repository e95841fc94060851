#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** The desktop's recycle bin: a deleted file goes there so the user can restore it.

    The framework asks the current instance, which is the desktop's trash unless a test has
    installed a replacement.
*/
class RecycleBin
{
public:
    virtual ~RecycleBin() = default;

    /** Moves the file into the bin; false (and the file left where it was) on failure. */
    virtual bool moveToRecycleBin (const juce::File& file) = 0;

    /** The bin in use. */
    static RecycleBin& getCurrent();

    /** Replaces the bin in use for its lifetime. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (RecycleBin& replacement);
        ~ScopedOverride();

    private:
        RecycleBin* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};

} // namespace vantel
