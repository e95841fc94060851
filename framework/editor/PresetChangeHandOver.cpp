#include "framework/editor/PresetChangeHandOver.h"

namespace vantel
{

PresetChangeHandOver::PresetChangeHandOver (std::function<void (const juce::File&, const juce::String&)> show,
                                            std::function<void()> rebuild)
    : showLoadedPreset (std::move (show)), rebuildMenu (std::move (rebuild))
{
}

PresetChangeHandOver::~PresetChangeHandOver()
{
    stopTimer();
}

void PresetChangeHandOver::presetLoaded (const juce::File& file, const juce::String& name)
{
    {
        const juce::SpinLock::ScopedLockType sl (loadedLock);
        loadedFile = file;
        loadedName = name;
    }

    loadPending.store (true);
    menuChanged();
}

void PresetChangeHandOver::menuChanged()
{
    if (! rebuildMenu)
    {
        wakeUp();
        return;
    }

    const auto now = juce::Time::getMillisecondCounter();
    lastChangeTime.store (now);

    if (! rebuildPending.exchange (true))
        firstChangeTime.store (now);

    wakeUp();
}

// Started once for any number of reports: starting a running timer again would put its
// callback off for as long as the reports go on.
void PresetChangeHandOver::wakeUp()
{
    if (! timerRunning.exchange (true))
        startTimer (pollIntervalMs);
}

bool PresetChangeHandOver::isRebuildDue() const noexcept
{
    const auto now = juce::Time::getMillisecondCounter();
    return now - lastChangeTime.load() >= quietBeforeRebuildMs
        || now - firstChangeTime.load() >= longestRebuildDelayMs;
}

void PresetChangeHandOver::timerCallback()
{
    // Stopped before the flags are read: a report that comes later starts it again.
    stopTimer();
    timerRunning.store (false);

    if (loadPending.exchange (false))
    {
        juce::File file;
        juce::String name;

        {
            const juce::SpinLock::ScopedLockType sl (loadedLock);
            file = loadedFile;
            name = loadedName;
        }

        showLoadedPreset (file, name);
    }

    if (! rebuildPending.load())
        return;

    // A change that comes after the flag is taken raises it again, for another rebuild.
    if (isRebuildDue())
    {
        if (rebuildPending.exchange (false))
            rebuildMenu();
    }
    else
    {
        wakeUp();
    }
}

} // namespace vantel
