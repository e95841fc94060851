#pragma once

#include "ConcurrentListenerList.h"
#include "PresetFileManagerListener.h"
#include "PresetLocation.h"
#include "PresetStateManager.h"

#include <juce_data_structures/juce_data_structures.h>
#include <atomic>
#include <functional>

namespace vantel
{

class GlobalPreferences;
class PluginProcessor;

/** The preset files of one kind (effect presets, MIDI-mapping presets).

    It knows three folder trees (factory, designers, user) and keeps a sorted list of the valid
    presets in each, tracks the current preset and whether the live state differs from it (the
    dirty flag), keeps the recent list and the default preset in the preferences, loads presets
    directly or through the processor's undo manager, saves, renames and deletes presets,
    creates banks, copies the state to and pastes it from the clipboard, steps to the next or
    previous preset, and writes and reads its part of the plug-in state ("lastPreset").

    The sections' contents are not interpreted here: each section writes itself into one child
    element of a preset and reads itself back. Everything runs on the message thread except
    stateChanged, which comes from whichever thread changed a section, and the restoring of a
    state, which a host may do on a thread of its own while the editor reads the current preset,
    the lists, the author and the description: those are changed under a lock, and every getter
    returns a copy taken under it.
*/
class PresetFileManager : public PresetStateManager::Listener
{
public:
    //==============================================================================
    /** One undoable preset load: undo restores the state taken just before it. */
    class LoadPresetFileAction : public juce::UndoableAction
    {
    public:
        LoadPresetFileAction (PresetFileManager& manager, const juce::File& file);
        ~LoadPresetFileAction() override;

        bool perform() override;
        bool undo() override;

        juce::XmlElement stateSnapshot { "state" };

    private:
        PresetFileManager& manager;
        const juce::File file;
    };

    //==============================================================================
    PresetFileManager (PluginProcessor* processor, PresetStateManager* firstSection,
                       const juce::String& factoryFolderPath, const juce::String& designersFolderPath,
                       const juce::String& userFolderPath, const juce::String& extension,
                       GlobalPreferences* preferences);
    ~PresetFileManager() override;

    /** Called first by loadStateXml with the element and file being loaded; empty by default. */
    std::function<void (const juce::XmlElement&, const juce::File&)> preLoadCallback;

    //==============================================================================
    juce::File getFactoryFolder() const                         { return factoryFolder; }
    juce::File getDesignersFolder() const                       { return designersFolder; }
    juce::File getUserFolder() const                            { return userFolder; }
    void setFactoryFolder (const juce::File& folder);
    void setDesignersFolder (const juce::File& folder);
    void setUserFolder (const juce::File& folder);

    void rescanFactoryPresets();
    void rescanDesignersPresets();
    void rescanUserPresets();

    juce::StringArray getFactoryPresets() const;
    juce::StringArray getDesignersPresets() const;
    juce::StringArray getUserPresets() const;

    /** The user list, then the factory list, then the designers list. */
    juce::StringArray getAllPresets() const;

    const juce::String& getExtension() const noexcept           { return extension; }

    /** The undo manager that user loads go through (the processor's). */
    juce::UndoManager* getUndoManager() const noexcept          { return undoManager; }

    bool folderHasPresets (const juce::File& folder) const;
    bool isFactoryFolderEmpty() const                           { return ! folderHasPresets (factoryFolder); }
    bool isDesignersFolderEmpty() const                         { return ! folderHasPresets (designersFolder); }
    bool isUserFolderEmpty() const                              { return ! folderHasPresets (userFolder); }

    /** factory folder / "init" + extension, whether or not it exists. */
    juce::File getInitPresetFile() const;

    //==============================================================================
    /** True for an existing, visible regular file, named in UTF-8, whose XML root carries this
        plug-in's state tag and that has the preset extension or holds a section's element. */
    bool isValidPreset (const juce::File& file) const;

    /** isValidPreset for a file whose outline was read already (PresetFileScanner::outlineOf its
        bytes), without reading it again. */
    bool isValidPreset (const juce::File& file, const juce::XmlElement& outline) const;

    /** Loads a valid preset; through the undo manager when one is given. Loading the current
        file again does nothing unless the state is dirty. */
    void loadPresetFile (const juce::File& file, juce::UndoManager* undoManagerToUse);

    void loadNextPreset()                                       { stepPreset (1); }
    void loadPreviousPreset()                                   { stepPreset (-1); }
    void stepPreset (int delta);

    /** The preset that stepping falls back to when the current file is in no list. */
    juce::File getAdjacentPreset() const;

    /** Writes the sections into the file (atomically: the old file stays intact on failure). */
    bool savePresetFile (const juce::File& file);

    /** Renames a user preset within its folder. Refuses factory and designers presets, names
        that leave the folder, and a target that is another existing file. */
    bool renamePreset (const juce::File& file, const juce::String& newName);

    /** Moves a user preset to the recycle bin. */
    bool deletePreset (const juce::File& file);

    bool createBank (const juce::File& folder);

    //==============================================================================
    /** The manager's part of the plug-in state: the sections, then "lastPreset", which carries
        the manager's kind (getKindName) in its "kind" attribute. */
    void saveStateXml (juce::XmlElement& parent);

    /** The common loading path of files, snapshots, state blocks and pasted text: returns
        whether anything was loaded. */
    bool loadStateXml (const juce::XmlElement& element, const juce::File& file);

    /** Appends every section's element. */
    void writeSections (juce::XmlElement& parent);

    void setAuthor (const juce::String& newAuthor);
    void setDescription (const juce::String& newDescription);
    juce::String getAuthor() const;
    juce::String getDescription() const;
    juce::String getAuthor (const juce::XmlElement& root) const;
    juce::String getDescription (const juce::XmlElement& root) const;
    juce::String getAuthorOfFile (const juce::File& file) const;
    juce::String getDescriptionOfFile (const juce::File& file) const;

    void copyToClipboard();
    void pasteFromClipboard();

    /** The one-line XML text that copyToClipboard puts on the clipboard. */
    juce::String createClipboardText();

    /** What pasteFromClipboard does with the clipboard's text. */
    void loadClipboardText (const juce::String& text);

    //==============================================================================
    juce::StringArray getRecentFiles() const;
    void setRecentFiles (const juce::String& lines);
    void resetRecentFilesLimit();
    void saveRecentFiles();
    int getRecentFilesLimit() const noexcept                    { return recentFilesLimit; }

    /** Stores the file as the default preset of this kind. */
    void setDefaultPreset (const juce::File& file);

    //==============================================================================
    juce::String getCurrentPresetPath() const;
    juce::File getCurrentPresetFile() const;
    bool isDirty() const noexcept                               { return dirty.load(); }

    /** The key of this kind in the preferences: the first section's name. */
    juce::String getKindName() const;

    void addListener (PresetFileManagerListener* listener);
    void removeListener (PresetFileManagerListener* listener);

    void stateChanged (PresetStateManager* section) override;

private:
    //==============================================================================
    enum ListIndex { userList = 0, factoryList = 1, designersList = 2 };

    struct Reference
    {
        juce::File file;
        bool dirty = false;
        bool found = false;
    };

    void rescan (juce::StringArray& list, const juce::File& folder, bool skipMissingFolder);
    bool allSectionsExist() const;
    Reference findReference (const juce::XmlElement& element) const;
    Reference findLegacyReference (const juce::XmlElement& element) const;
    bool readSections (const juce::XmlElement& element);
    void makeCurrent (const juce::File& file);
    void setCurrentPresetPath (const juce::String& path);
    void setDirty (bool shouldBeDirty);
    void addToRecentFiles (const juce::String& path);
    void removeFromRecentFiles (const juce::String& path);
    void readPreferences();
    std::unique_ptr<juce::XmlElement> parsePreset (const juce::File& file) const;
    bool canNamePreset (const juce::File& file) const;
    bool acceptsOutline (const juce::File& file, const juce::XmlElement& outline) const;
    bool isUnderRoot (const juce::File& file) const;
    bool isUnderReadOnlyRoot (const juce::File& file) const;
    int getListIndexOf (const juce::File& file) const;
    juce::StringArray getList (int index) const;
    void setAuthorAndDescription (const juce::String& newAuthor, const juce::String& newDescription);
    void writeAuthorAndDescription (juce::XmlElement& root) const;
    bool isAcceptableName (const juce::String& name) const;

    /** Counts a read of the published current file, for the manager and for the calling thread. */
    struct ScopedFileRead
    {
        explicit ScopedFileRead (PresetFileManager& managerToRead);
        ~ScopedFileRead();
        static int readsOnThisThread (const PresetFileManager* manager) noexcept;

        PresetFileManager& manager;
    };

    template <typename Callback>
    void callListeners (Callback&& fn)                          { listeners.call ([&] (PresetFileManagerListener& l) { fn (l); }); }

    //==============================================================================
    ConcurrentListenerList<PresetFileManagerListener> listeners;
    PluginProcessor* processor;
    juce::UndoManager* undoManager;
    juce::Array<juce::WeakReference<PresetStateManager>> sections;
    GlobalPreferences* preferences;
    juce::String extension;

    // Guards the texts and lists below it, which a host's thread may change (see above).
    juce::CriticalSection sharedStateLock;
    juce::String description, author;
    juce::String currentPresetPath;
    juce::StringArray factoryPresets, designersPresets, userPresets;
    juce::StringArray recentFiles;
    int recentFilesLimit = 10;
    juce::File factoryFolder, designersFolder, userFolder;
    std::atomic<bool> dirty { false };

    // The current file as other threads see it in dirtyStateChanged: two immutable copies, the
    // published one read through an atomic, so stateChanged never touches the live path string.
    // A copy is rewritten only once no other thread is reading one (readers are counted).
    juce::File publishedFiles[2];
    int nextPublishedFile = 0;
    std::atomic<const juce::File*> publishedCurrentFile { &publishedFiles[0] };
    std::atomic<int> publishedFileReaders { 0 };

    // Set while a reference is being resolved, so a file that refers to itself cannot recurse.
    bool resolvingReference = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetFileManager)
};

} // namespace vantel
