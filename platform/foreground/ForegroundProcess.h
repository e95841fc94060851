#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** Whether this process owns the desktop's foreground window.

    Tool windows and the tooltip display ask the current instance, which is the desktop's
    answer unless a test has installed a replacement. When the desktop cannot tell (no window is
    active, or the active window names no owner), the answer is yes.
*/
class ForegroundProcess
{
public:
    virtual ~ForegroundProcess() = default;

    virtual bool isForegroundProcess() = 0;

    /** The instance in use. */
    static ForegroundProcess& getCurrent();

    /** Replaces the instance in use for its lifetime. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (ForegroundProcess& replacement);
        ~ScopedOverride();

    private:
        ForegroundProcess* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};

} // namespace vantel
