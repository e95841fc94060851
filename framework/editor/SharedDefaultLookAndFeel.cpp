/*
 * Holds one reference-counted VantelLookAndFeel for the whole process, behind a spin lock in a
 * function-local static. acquire creates it and installs it as the JUCE default on the first use.
 * release uninstalls and deletes it when the count returns to zero.
 */
#include "SharedDefaultLookAndFeel.h"

#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

namespace
{
    struct Holder
    {
        juce::SpinLock lock;
        int useCount = 0;
        VantelLookAndFeel* lookAndFeel = nullptr;
    };

    Holder& getHolder()
    {
        static Holder holder;
        return holder;
    }
}

VantelLookAndFeel* SharedDefaultLookAndFeel::acquire()
{
    auto& holder = getHolder();
    const juce::SpinLock::ScopedLockType sl (holder.lock);

    // The count is post-incremented, so only the call that finds it at 0 creates the
    // look-and-feel.
    if (holder.useCount++ == 0)
    {
        holder.lookAndFeel = new VantelLookAndFeel();
        juce::LookAndFeel::setDefaultLookAndFeel (holder.lookAndFeel);
    }

    return holder.lookAndFeel;
}

void SharedDefaultLookAndFeel::release()
{
    auto& holder = getHolder();
    const juce::SpinLock::ScopedLockType sl (holder.lock);

    jassert (holder.useCount > 0);

    // An extra release at count 0 is ignored instead of driving the count negative.
    if (holder.useCount <= 0 || --holder.useCount > 0)
        return;

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    delete holder.lookAndFeel;
    holder.lookAndFeel = nullptr;
}

int SharedDefaultLookAndFeel::getUseCount()
{
    auto& holder = getHolder();
    const juce::SpinLock::ScopedLockType sl (holder.lock);
    return holder.useCount;
}

} // namespace vantel
