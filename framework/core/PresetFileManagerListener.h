#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

class PresetFileManager;

/** Receives every change of a PresetFileManager's files, folders and current preset.

    Every callback has an empty default, so a receiver overrides only what it shows. A "name" is
    the file name without its extension. dirtyStateChanged may arrive on the thread that changed
    a parameter (the audio thread for MIDI control): receivers do only cheap, lock-free work there.
*/
class PresetFileManagerListener
{
public:
    virtual ~PresetFileManagerListener() = default;

    virtual void presetSaved (PresetFileManager*, const juce::File&, const juce::String& /*name*/)          {}
    virtual void presetLoaded (PresetFileManager*, const juce::File&, const juce::String& /*name*/)         {}
    virtual void factoryFolderChanged (PresetFileManager*, const juce::File& /*folder*/)                   {}
    virtual void designersFolderChanged (PresetFileManager*, const juce::File& /*folder*/)                 {}
    virtual void userFolderChanged (PresetFileManager*, const juce::File& /*folder*/)                      {}
    virtual void factoryPresetsChanged (PresetFileManager*)                                                {}
    virtual void designersPresetsChanged (PresetFileManager*)                                              {}
    virtual void userPresetsChanged (PresetFileManager*)                                                   {}
    virtual void presetRenamed (PresetFileManager*, const juce::File& /*oldFile*/, const juce::File& /*newFile*/) {}

    /** Never sent by the manager; kept for receivers that report removals through it, and
        handled as a deletion. */
    virtual void presetRemoved (PresetFileManager* m, const juce::File& f, const juce::String& name) { presetDeleted (m, f, name); }

    virtual void presetDeleted (PresetFileManager*, const juce::File&, const juce::String& /*name*/)       {}
    virtual void recentFilesChanged (PresetFileManager*, const juce::StringArray& /*recentFiles*/)         {}

    /** Never sent by the manager. */
    virtual void presetsReordered (PresetFileManager*)                                                     {}

    virtual void bankCreated (PresetFileManager*, const juce::File& /*folder*/)                            {}
    virtual void dirtyStateChanged (PresetFileManager*, const juce::File& /*currentFile*/, bool /*dirty*/) {}
};

} // namespace vantel
