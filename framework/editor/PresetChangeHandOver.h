#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace vantel
{

/** Hands what a preset manager reports on a thread of its own over to a bar on the message
    thread: a host may restore states (each loading a preset) on its own thread, many in a row.

    Only the latest preset loaded is kept, and a change of the presets that a bar's menu lists
    leads to one rebuild of the menu once the changes pause, or a second after the first at the
    latest, however many came: a burst of restores never queues work for each of them, so the
    message thread goes on answering the host. A timer on the message thread, running only while
    something waits, calls the callbacks; the report calls are for any thread but the audio
    thread (they take short locks).
*/
class PresetChangeHandOver : private juce::Timer
{
public:
    static constexpr int pollIntervalMs = 20;
    static constexpr juce::uint32 quietBeforeRebuildMs = 100;
    static constexpr juce::uint32 longestRebuildDelayMs = 1000;

    /** The callbacks run on the message thread: the preset to show, and the menu to rebuild
        (none for a component without a menu). */
    PresetChangeHandOver (std::function<void (const juce::File&, const juce::String&)> showLoadedPreset,
                          std::function<void()> rebuildMenu);
    ~PresetChangeHandOver() override;

    /** Any thread: the preset that was loaded last; the menu is rebuilt after it. */
    void presetLoaded (const juce::File& file, const juce::String& name);

    /** Any thread: the menu's presets changed. */
    void menuChanged();

    /** The bar has just rebuilt its menu itself: no rebuild is due. */
    void menuRebuilt() noexcept                 { rebuildPending.store (false); }

    bool isRebuildPending() const noexcept      { return rebuildPending.load(); }

private:
    void timerCallback() override;
    void wakeUp();
    bool isRebuildDue() const noexcept;

    std::function<void (const juce::File&, const juce::String&)> showLoadedPreset;
    std::function<void()> rebuildMenu;

    juce::SpinLock loadedLock;
    juce::File loadedFile;
    juce::String loadedName;
    std::atomic<bool> loadPending { false }, rebuildPending { false }, timerRunning { false };
    std::atomic<juce::uint32> firstChangeTime { 0 }, lastChangeTime { 0 };

    JUCE_DECLARE_NON_COPYABLE (PresetChangeHandOver)
};

} // namespace vantel
