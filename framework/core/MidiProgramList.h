#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

namespace vantel
{

class PluginProcessor;

/** The presets that MIDI program changes select: every valid preset under the "MIDI Programs"
    folder, parsed once per process and shared by all processors of the module.

    Each processor acquires the list in its constructor and releases it in its destructor; the
    list lives while any processor holds it and is scanned once, by the first processor's
    initialisation. After the scan the list never changes, so the audio thread may read it.
*/
class MidiProgramList
{
public:
    /** Raises the use count; creates the shared list when there was none. */
    static MidiProgramList* acquire();

    /** Lowers the use count; deletes the list with its presets when it reaches 0. */
    static void release();

    /** Scans the processor's "MIDI Programs" folder, keeping what its effect-preset manager
        accepts. Only the first scan of a list does anything. */
    void scan (PluginProcessor& processor);

    /** Scans the folder and its sub-folders for presets, sorted by full path in natural order,
        keeping the parsed files that isValidPreset accepts (given each file with its outline,
        PresetFileScanner::outlineOf), each path once. Each file is read once, and the scan takes
        a time in proportion to the number of files. Only the first scan does anything. */
    void scan (const juce::File& folder, const juce::String& extension,
               const std::function<bool (const juce::File&, const juce::XmlElement&)>& isValidPreset);

    /** The number of programs. Safe on the audio thread. */
    int size() const noexcept                               { return numPrograms.load (std::memory_order_acquire); }

    /** The program's parsed preset, or null. Safe on the audio thread. */
    const juce::XmlElement* getPreset (int program) const noexcept;

    /** The program's full path, or empty. */
    juce::String getPath (int program) const;

    /** The parsed preset of the file at that full path, or null. */
    const juce::XmlElement* getPreset (const juce::String& path) const;

    /** The folder the processor's programs are read from (created when missing); an empty File
        when there is no per-user folder. */
    static juce::File getProgramsFolder (PluginProcessor& processor);

private:
    MidiProgramList() = default;

    juce::OwnedArray<juce::XmlElement> presets;
    bool scanned = false;
    juce::CriticalSection lock;
    juce::HashMap<juce::String, juce::XmlElement*> presetByPath;
    juce::StringArray paths;
    std::atomic<int> numPrograms { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiProgramList)
};

} // namespace vantel
