#include "MidiProgramList.h"
#include "PresetFileScanner.h"

#include "PluginProcessor.h"
#include "PresetFolders.h"

namespace vantel
{

namespace
{
    juce::SpinLock holderLock;
    MidiProgramList* sharedList = nullptr;
    int useCount = 0;
}

MidiProgramList* MidiProgramList::acquire()
{
    const juce::SpinLock::ScopedLockType sl (holderLock);

    if (useCount++ == 0)
        sharedList = new MidiProgramList();

    return sharedList;
}

void MidiProgramList::release()
{
    MidiProgramList* toDelete = nullptr;

    {
        const juce::SpinLock::ScopedLockType sl (holderLock);

        if (useCount <= 0)
            return;

        if (--useCount == 0)
            std::swap (toDelete, sharedList);
    }

    delete toDelete;
}

//==============================================================================
juce::File MidiProgramList::getProgramsFolder (PluginProcessor& processor)
{
    return getChildFolder (getUserPresetsFolder (processor.getCompanyName(), processor.getName()), "MIDI Programs");
}

void MidiProgramList::scan (PluginProcessor& processor)
{
    auto* presets = processor.getPresetManager();

    scan (getProgramsFolder (processor), ".olpreset", [presets] (const juce::File& file, const juce::XmlElement& outline)
    {
        return presets != nullptr && presets->isValidPreset (file, outline);
    });
}

void MidiProgramList::scan (const juce::File& folder, const juce::String& extension,
                            const std::function<bool (const juce::File&, const juce::XmlElement&)>& isValidPreset)
{
    const juce::ScopedLock sl (lock);

    if (scanned)
        return;

    scanned = true;

    // No per-user folder, no programs (and no folder made at the root).
    if (folder == juce::File())
        return;

    if (! folder.isDirectory())
        folder.createDirectory();

    // Regular files only (a named pipe there would keep the scan waiting), read through the
    // size-limited reader, like every preset scan.
    auto files = PresetFileScanner::findFiles (folder, extension);
    PresetFileScanner::sortNaturally (files);

    for (auto& path : files)
    {
        // Each path is kept once, so a program's number is its index in both arrays. The map
        // answers in constant time (a search of the paths made the scan grow with the square of
        // the folder's files).
        if (presetByPath.contains (path))
            continue;

        // Read once: judged by its outline and parsed from the same bytes.
        const juce::File file (path);
        juce::MemoryBlock data;

        if (! PresetFileScanner::readFile (file, data))
            continue;

        const auto outline = PresetFileScanner::outlineOf (data);

        if (outline == nullptr || (isValidPreset != nullptr && ! isValidPreset (file, *outline)))
            continue;

        auto element = PresetFileScanner::documentOf (data);

        if (element == nullptr)
            continue;

        auto* preset = presets.add (element.release());
        presetByPath.set (path, preset);
        paths.add (path);
    }

    // Publishes the finished list to the audio threads that read size() first.
    numPrograms.store (paths.size(), std::memory_order_release);
}

const juce::XmlElement* MidiProgramList::getPreset (int program) const noexcept
{
    return juce::isPositiveAndBelow (program, size()) ? presets.getUnchecked (program) : nullptr;
}

juce::String MidiProgramList::getPath (int program) const
{
    return juce::isPositiveAndBelow (program, size()) ? paths[program] : juce::String();
}

const juce::XmlElement* MidiProgramList::getPreset (const juce::String& path) const
{
    return size() > 0 ? presetByPath[path] : nullptr;
}

} // namespace vantel
