#include "product/editor/SharedMovraLookAndFeel.h"

#include "product/editor/MovraLookAndFeel.h"

namespace
{
    struct MovraHolder
    {
        // juce::SpinLock retries at once 20 times, then yields between attempts.
        juce::SpinLock lock;
        int useCount = 0;
        MovraLookAndFeel* lookAndFeel = nullptr;
        juce::WeakReference<juce::LookAndFeel> previousDefault;
    };

    MovraHolder& getMovraHolder()
    {
        static MovraHolder holder;
        return holder;
    }
}

//==============================================================================
SharedMovraLookAndFeel::SharedMovraLookAndFeel() : lookAndFeel (acquire()) {}

SharedMovraLookAndFeel::~SharedMovraLookAndFeel()
{
    release();
}

MovraLookAndFeel* SharedMovraLookAndFeel::acquire()
{
    auto& holder = getMovraHolder();
    const juce::SpinLock::ScopedLockType sl (holder.lock);

    if (holder.useCount++ == 0)
    {
        holder.previousDefault = &juce::LookAndFeel::getDefaultLookAndFeel();
        holder.lookAndFeel = new MovraLookAndFeel();
        juce::LookAndFeel::setDefaultLookAndFeel (holder.lookAndFeel);
    }

    return holder.lookAndFeel;
}

void SharedMovraLookAndFeel::release()
{
    auto& holder = getMovraHolder();
    const juce::SpinLock::ScopedLockType sl (holder.lock);

    jassert (holder.useCount > 0);

    if (holder.useCount <= 0 || --holder.useCount > 0)
        return;

    // Whoever installed a default after this one keeps it; a previous default that has been
    // deleted meanwhile leaves the application framework's own.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == holder.lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (holder.previousDefault.get());

    holder.previousDefault = nullptr;
    delete holder.lookAndFeel;
    holder.lookAndFeel = nullptr;
}

int SharedMovraLookAndFeel::getUseCount()
{
    auto& holder = getMovraHolder();
    const juce::SpinLock::ScopedLockType sl (holder.lock);
    return holder.useCount;
}
