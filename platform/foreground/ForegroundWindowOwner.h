#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** Tells which process owns the desktop's foreground (active) window.

    The framework asks the current instance, which is the desktop's own unless a test has
    installed a replacement.
*/
class ForegroundWindowOwner
{
public:
    virtual ~ForegroundWindowOwner() = default;

    /** True when there is no foreground window, when it belongs to this process, or when its
        owner cannot be told; false only when another process is known to own it. */
    virtual bool isForegroundWindowOwnedByThisProcess() = 0;

    /** The owner query in use. */
    static ForegroundWindowOwner& getCurrent();

    /** Replaces the owner query in use for its lifetime. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (ForegroundWindowOwner& replacement);
        ~ScopedOverride();

    private:
        ForegroundWindowOwner* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};

} // namespace vantel
