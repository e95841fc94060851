/*
 * Keeps three preset lists (factory, designers, user), each scanned from a folder, and loads and
 * saves presets through a list of sections, each of which writes and reads its own part of the
 * XML. Loading a state first looks for a "lastPreset" reference in it: a valid referenced file is
 * loaded, and then the state's own values are laid over it. The current path, the lists, the
 * recent files, author and description are guarded by sharedStateLock. The current file is also
 * published through two alternating slots counted by ScopedFileRead, so stateChanged can read it
 * without a lock. The constructor sets the folders, reads the stored preferences and only then
 * listens to the sections, and the destructor stops listening to each section that still exists.
 */
#include "PresetFileManager.h"
#include "SafeText.h"
#include "SafeXmlParser.h"
#include "GlobalPreferences.h"
#include "PluginProcessor.h"
#include "PresetFileScanner.h"
#include "PresetFolders.h"
#include "SafeFile.h"
#include "platform/trash/RecycleBin.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <thread>

namespace vantel
{

namespace
{
    // Replaces the file as a whole (see SafeFile), so a failed write never leaves a half-written
    // preset. A document too large to be read back is not written at all.
    bool writeDocument (const juce::XmlElement& root, const juce::File& file)
    {
        // The document is built in memory first, so its size can be checked before the file on
        // disk is touched.
        juce::MemoryOutputStream text;
        root.writeTo (text, juce::XmlElement::TextFormat());

        return text.getDataSize() <= SafeFile::maxFileSize
            && SafeFile::replace (file, text.getData(), text.getDataSize());
    }

    // The system clipboard needs a display; without one (a headless host) it is left alone.
    bool hasClipboard()
    {
        // With no display attached, the list of displays is empty.
        return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
    }

    juce::String nameOf (const juce::File& file)
    {
        return file.getFileNameWithoutExtension();
    }

    // The managers whose published file the calling thread is reading, innermost last.
    struct ThreadFileReads
    {
        // Nested reads beyond this many still count in depth, but their manager is not recorded.
        static constexpr int capacity = 16;
        const void* managers[capacity] {};
        int depth = 0;
    };

    ThreadFileReads& threadFileReads() noexcept
    {
        // Each thread has its own stack, so pushing and popping needs no lock.
        static thread_local ThreadFileReads reads;
        return reads;
    }
}

//==============================================================================
PresetFileManager::ScopedFileRead::ScopedFileRead (PresetFileManager& m)
    : manager (m)
{
    // The shared count goes up before the thread's own record, so a writer that is waiting already
    // sees this reader.
    manager.publishedFileReaders.fetch_add (1);
    auto& reads = threadFileReads();

    // Past capacity no slot is written, but depth still grows, so the destructor's decrement stays
    // balanced.
    if (reads.depth < ThreadFileReads::capacity)
        reads.managers[reads.depth] = &manager;

    ++reads.depth;
}

PresetFileManager::ScopedFileRead::~ScopedFileRead()
{
    // Undoes the constructor in reverse order: the thread's record first, then the shared count.
    --threadFileReads().depth;
    manager.publishedFileReaders.fetch_sub (1);
}

// Counts how many of the calling thread's open reads belong to m; setCurrentPresetPath lets these
// through, because they sit further up its own stack and cannot end while it waits. Only the first
// capacity entries are looked at.
int PresetFileManager::ScopedFileRead::readsOnThisThread (const PresetFileManager* m) noexcept
{
    auto& reads = threadFileReads();
    int n = 0;

    for (int i = 0; i < juce::jmin (reads.depth, ThreadFileReads::capacity); ++i)
        if (reads.managers[i] == m)
            ++n;

    return n;
}

//==============================================================================
PresetFileManager::LoadPresetFileAction::LoadPresetFileAction (PresetFileManager& m, const juce::File& f)
    : manager (m), file (f)
{
}

PresetFileManager::LoadPresetFileAction::~LoadPresetFileAction() = default;

// A preset that is already current and clean is not loaded again. True is returned in every case,
// so the undo manager keeps the action and its snapshot.
bool PresetFileManager::LoadPresetFileAction::perform()
{
    if (manager.isValidPreset (file)
        && (file.getFullPathName() != manager.getCurrentPresetPath() || manager.isDirty()))
    {
        if (auto xml = manager.parsePreset (file))
            manager.loadStateXml (*xml, file);
    }

    return true;
}

bool PresetFileManager::LoadPresetFileAction::undo()
{
    // The snapshot came from saveStateXml before perform, so any "lastPreset" reference it holds
    // makes the earlier preset current again. Passing no file means the snapshot itself never
    // becomes current.
    manager.loadStateXml (stateSnapshot, {});
    return true;
}

//==============================================================================
PresetFileManager::PresetFileManager (PluginProcessor* processorToUse, PresetStateManager* firstSection,
                                      const juce::String& factoryFolderPath, const juce::String& designersFolderPath,
                                      const juce::String& userFolderPath, const juce::String& fileExtension,
                                      GlobalPreferences* preferencesToUse)
    : processor (processorToUse),
      undoManager (processorToUse != nullptr ? &processorToUse->getUndoManager() : nullptr),
      preferences (preferencesToUse),
      extension (fileExtension.startsWithChar ('.') || fileExtension.isEmpty() ? fileExtension : "." + fileExtension)
{
    // The section is held by weak reference, so it may be gone later; every loop checks for null.
    sections.add (firstSection);

    // An empty path becomes juce::File(), which every folder check here treats as no folder.
    setFactoryFolder (factoryFolderPath.isNotEmpty() ? juce::File (factoryFolderPath) : juce::File());
    setDesignersFolder (designersFolderPath.isNotEmpty() ? juce::File (designersFolderPath) : juce::File());
    setUserFolder (userFolderPath.isNotEmpty() ? juce::File (userFolderPath) : juce::File());

    // Stored recent files and the default preset are read before the sections are listened to, so
    // section changes made while loading the default do not reach stateChanged.
    readPreferences();

    for (auto& s : sections)
        if (auto* section = s.get())
            section->addListener (this);
}

PresetFileManager::~PresetFileManager()
{
    for (auto& s : sections)
        if (auto* section = s.get())
            section->removeListener (this);
}

void PresetFileManager::readPreferences()
{
    if (preferences == nullptr)
        return;

    // Preferences are stored per kind, the name of the first section, so the two managers keep
    // separate entries.
    const auto stored = preferences->getRecentFiles (getKindName());

    if (stored.isNotEmpty())
        setRecentFiles (stored);

    const auto defaultPath = preferences->getDefaultPreset (getKindName());

    // juce::File needs an absolute path; a relative one stored in the preferences is ignored.
    if (defaultPath.isEmpty() || ! juce::File::isAbsolutePath (defaultPath))
        return;

    const juce::File defaultFile (defaultPath);

    // The same test loadPresetFile makes, without an undo transaction: a default that is already
    // current and clean is not reloaded.
    if (isValidPreset (defaultFile) && (defaultPath != getCurrentPresetPath() || isDirty()))
        if (auto xml = parsePreset (defaultFile))
            loadStateXml (*xml, defaultFile);
}

// The kind is the first section's name; it is empty once that section is gone.
juce::String PresetFileManager::getKindName() const
{
    if (sections.isEmpty())
        return {};

    if (auto* first = sections.getReference (0).get())
        return first->getName();

    return {};
}

//==============================================================================
void PresetFileManager::setFactoryFolder (const juce::File& folder)
{
    // The folder is stored before the rescan, which reads it, and listeners are told only after
    // the list is up to date.
    factoryFolder = folder;
    rescanFactoryPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.factoryFolderChanged (this, folder); });
}

void PresetFileManager::setDesignersFolder (const juce::File& folder)
{
    designersFolder = folder;
    rescanDesignersPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.designersFolderChanged (this, folder); });
}

void PresetFileManager::setUserFolder (const juce::File& folder)
{
    userFolder = folder;
    rescanUserPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.userFolderChanged (this, folder); });
}

void PresetFileManager::rescanFactoryPresets()
{
    // The factory folder is scanned even when it is not a directory; the other two are skipped
    // then.
    rescan (factoryPresets, factoryFolder, false);
    callListeners ([&] (PresetFileManagerListener& l) { l.factoryPresetsChanged (this); });
}

void PresetFileManager::rescanDesignersPresets()
{
    rescan (designersPresets, designersFolder, true);
    callListeners ([&] (PresetFileManagerListener& l) { l.designersPresetsChanged (this); });
}

void PresetFileManager::rescanUserPresets()
{
    rescan (userPresets, userFolder, true);
    callListeners ([&] (PresetFileManagerListener& l) { l.userPresetsChanged (this); });
}

// The new list is built without the lock, since validating each file reads it from disk, and is
// swapped in under the lock, so no reader ever sees a list that is only partly built.
void PresetFileManager::rescan (juce::StringArray& list, const juce::File& folder, bool skipMissingFolder)
{
    juce::StringArray found;

    // An empty path would otherwise mean the file system's root.
    if (folder.getFullPathName().isNotEmpty() && (! skipMissingFolder || folder.isDirectory()))
    {
        auto candidates = PresetFileScanner::findFiles (folder, extension);
        // A natural sort puts "Pad 2" before "Pad 10".
        PresetFileScanner::sortNaturally (candidates);

        for (auto& path : candidates)
            if (isValidPreset (juce::File (path)))
                found.add (path);
    }

    const juce::ScopedLock sl (sharedStateLock);
    list = std::move (found);
}

juce::StringArray PresetFileManager::getFactoryPresets() const
{
    const juce::ScopedLock sl (sharedStateLock);
    return factoryPresets;
}

juce::StringArray PresetFileManager::getDesignersPresets() const
{
    const juce::ScopedLock sl (sharedStateLock);
    return designersPresets;
}

juce::StringArray PresetFileManager::getUserPresets() const
{
    const juce::ScopedLock sl (sharedStateLock);
    return userPresets;
}

juce::StringArray PresetFileManager::getAllPresets() const
{
    const juce::ScopedLock sl (sharedStateLock);
    // The combined list runs user, then factory, then designers.
    juce::StringArray all (userPresets);
    all.addArray (factoryPresets);
    all.addArray (designersPresets);
    return all;
}

bool PresetFileManager::folderHasPresets (const juce::File& folder) const
{
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return false;

    return PresetFileScanner::containsFile (folder, extension);
}

juce::File PresetFileManager::getInitPresetFile() const
{
    // The path is built whether or not the file exists.
    return factoryFolder.getChildFile ("init" + extension);
}

//==============================================================================
bool PresetFileManager::allSectionsExist() const
{
    // Any section that has been destroyed makes this false, and so does an empty list.
    for (auto& s : sections)
        if (s.get() == nullptr)
            return false;

    return ! sections.isEmpty();
}

std::unique_ptr<juce::XmlElement> PresetFileManager::parsePreset (const juce::File& file) const
{
    // Parses the whole document, unlike the outline read that isValidPreset uses.
    return PresetFileScanner::parse (file);
}

bool PresetFileManager::canNamePreset (const juce::File& file) const
{
    // A path that is not UTF-8 (a file name in another encoding) is garbled by every text
    // operation, so a reference to it could never find the file again.
    return file.getFullPathName().isNotEmpty() && processor != nullptr && SafeText::isWellFormed (file.getFullPathName());
}

bool PresetFileManager::isValidPreset (const juce::File& file) const
{
    if (! canNamePreset (file))
        return false;

    // Only an outline is read here, enough to check the root tag and ask the sections.
    const auto outline = PresetFileScanner::readOutline (file);
    return outline != nullptr && acceptsOutline (file, *outline);
}

bool PresetFileManager::isValidPreset (const juce::File& file, const juce::XmlElement& outline) const
{
    return canNamePreset (file) && acceptsOutline (file, outline);
}

bool PresetFileManager::acceptsOutline (const juce::File& file, const juce::XmlElement& outline) const
{
    // The root tag must match the processor's state tag, ignoring case, before anything else is
    // asked.
    if (! outline.getTagName().equalsIgnoreCase (processor->getStateTagName()))
        return false;

    const auto hasExtension = file.getFileExtension().equalsIgnoreCase (extension);

    // Every section is asked, whatever the extension says.
    bool anyCanLoad = false;

    // The call stands to the left of ||, so short-circuiting never skips a section once one has
    // said yes.
    for (auto& s : sections)
        if (auto* section = s.get())
            anyCanLoad = section->canLoad (outline) || anyCanLoad;

    return hasExtension || anyCanLoad;
}

void PresetFileManager::loadPresetFile (const juce::File& file, juce::UndoManager* undoManagerToUse)
{
    // Skips a file that fails validation, and one that is already current and clean.
    if (! isValidPreset (file) || (file.getFullPathName() == getCurrentPresetPath() && ! isDirty()))
        return;

    // Without an undo manager the file is loaded directly and no snapshot is kept.
    if (undoManagerToUse == nullptr)
    {
        if (auto xml = parsePreset (file))
            loadStateXml (*xml, file);

        return;
    }

    // The snapshot is taken before perform, which changes the state; the undo manager owns the
    // action once release hands it over.
    undoManagerToUse->beginNewTransaction();
    auto action = std::make_unique<LoadPresetFileAction> (*this, file);
    saveStateXml (action->stateSnapshot);
    undoManagerToUse->perform (action.release());
}

//==============================================================================
int PresetFileManager::getListIndexOf (const juce::File& file) const
{
    // A file in neither read-only folder counts as a user preset, even one outside the user
    // folder.
    if (factoryFolder != juce::File() && file.isAChildOf (factoryFolder))
        return factoryList;

    if (designersFolder != juce::File() && file.isAChildOf (designersFolder))
        return designersList;

    return userList;
}

juce::StringArray PresetFileManager::getList (int index) const
{
    const juce::ScopedLock sl (sharedStateLock);

    switch (index)
    {
        // Any other index gives the user list.
        case factoryList:   return factoryPresets;
        case designersList: return designersPresets;
        default:            return userPresets;
    }
}

void PresetFileManager::stepPreset (int delta)
{
    // An empty combined list returns here; otherwise at least one list has entries, so the loops
    // below stop.
    if (getAllPresets().isEmpty())
        return;

    const auto current = getCurrentPresetPath();
    auto listIndex = getListIndexOf (getCurrentPresetFile());
    const auto position = getList (listIndex).indexOf (current);

    // A current file missing from its list, such as one outside every folder or a deleted one,
    // falls back to getAdjacentPreset.
    if (current.isEmpty() || position < 0)
    {
        loadPresetFile (getAdjacentPreset(), undoManager);
        return;
    }

    // A step past either end goes to the first or last entry of the next non-empty list, whatever
    // the size of the step: from position 1 with delta -3, target is -2, and the last entry of the
    // previous list is loaded. With only one non-empty list, the loop comes back to it, so
    // stepping past its end wraps within it.
    const auto target = position + delta;
    juce::String path;

    if (target < 0)
    {
        // Backwards the cycle runs user, designers, factory, user...
        do { listIndex = (listIndex + 2) % 3; } while (getList (listIndex).isEmpty());
        path = getList (listIndex).strings.getLast();
    }
    else if (target >= getList (listIndex).size())
    {
        // Forwards it runs user, factory, designers, user...
        do { listIndex = (listIndex + 1) % 3; } while (getList (listIndex).isEmpty());
        path = getList (listIndex)[0];
    }
    else
    {
        path = getList (listIndex)[target];
    }

    loadPresetFile (juce::File (path), undoManager);
}

juce::File PresetFileManager::getAdjacentPreset() const
{
    // With a current preset, the first entry of that preset's list; otherwise the first entry
    // found in factory, designers, then user.
    if (getCurrentPresetPath().isNotEmpty())
    {
        const auto list = getList (getListIndexOf (getCurrentPresetFile()));
        return list.isEmpty() ? juce::File() : juce::File (list[0]);
    }

    for (auto index : { factoryList, designersList, userList })
        if (const auto list = getList (index); ! list.isEmpty())
            return juce::File (list[0]);

    return {};
}

//==============================================================================
void PresetFileManager::writeSections (juce::XmlElement& parent)
{
    // Each surviving section adds its own child to the parent, in list order.
    for (auto& s : sections)
        if (auto* section = s.get())
            section->saveToXml (parent);
}

bool PresetFileManager::savePresetFile (const juce::File& file)
{
    if (processor == nullptr || ! allSectionsExist())
        return false;

    // The root comes from the processor; author and description go on it before the sections are
    // written.
    std::unique_ptr<juce::XmlElement> root (processor->createPresetRootElement());
    writeAuthorAndDescription (*root);
    writeSections (*root);

    if (! writeDocument (*root, file))
        return false;

    // Only the user list is rescanned, wherever the file was saved.
    rescanUserPresets();
    callListeners ([&] (PresetFileManagerListener& l) { l.presetSaved (this, file, nameOf (file)); });

    // The saved file becomes current and clean through what was written, not by reading the
    // file back: another instance may have saved over it meanwhile, and its values must not
    // replace this instance's.
    if (isValidPreset (file) && (file.getFullPathName() != getCurrentPresetPath() || isDirty()))
        loadStateXml (*root, file);

    return true;
}

bool PresetFileManager::isUnderRoot (const juce::File& file) const
{
    // Any of the three folders counts; an unset folder never matches.
    for (auto& folder : { factoryFolder, userFolder, designersFolder })
        if (folder != juce::File() && file.isAChildOf (folder))
            return true;

    return false;
}

bool PresetFileManager::isUnderReadOnlyRoot (const juce::File& file) const
{
    // Factory and designers presets can be neither renamed nor deleted.
    return (factoryFolder != juce::File() && file.isAChildOf (factoryFolder))
        || (designersFolder != juce::File() && file.isAChildOf (designersFolder));
}

bool PresetFileManager::isAcceptableName (const juce::String& name) const
{
    // A name is a file name in the preset's own folder: nothing that leads elsewhere, and no
    // leading dot, which would hide the preset from every list.
    return name.trim().isNotEmpty()
        && ! name.containsAnyOf ("/\\")
        && ! name.startsWithChar ('.');
}

bool PresetFileManager::renamePreset (const juce::File& file, const juce::String& newName)
{
    if (isUnderReadOnlyRoot (file) || ! isAcceptableName (newName) || ! file.existsAsFile())
        return false;

    // With ".preset" as the extension, "Lead" becomes "Lead.preset", while "Lead.PRESET" is kept
    // as it is.
    const auto fileName = newName.endsWithIgnoreCase (extension) ? newName : newName + extension;
    const auto newFile = file.getParentDirectory().getChildFile (fileName);

    // Never replace another preset.
    if (newFile != file && newFile.exists())
        return false;

    if (! file.moveFileTo (newFile))
        return false;

    // file still holds the old path after the move, so the old path is read from it.
    const auto oldPath = file.getFullPathName();
    const auto wasCurrent = oldPath == getCurrentPresetPath();

    // The user list is rescanned only if the old path was in it.
    if (getUserPresets().contains (oldPath))
        rescanUserPresets();

    callListeners ([&] (PresetFileManagerListener& l) { l.presetRenamed (this, file, newFile); });

    removeFromRecentFiles (oldPath);
    saveRecentFiles();

    // Reloading from the new path makes it current, because the current path still names the file
    // that is gone.
    if (wasCurrent && isValidPreset (newFile))
        if (auto xml = parsePreset (newFile))
            loadStateXml (*xml, newFile);

    return true;
}

bool PresetFileManager::deletePreset (const juce::File& file)
{
    if (isUnderReadOnlyRoot (file) || file.getFullPathName().isEmpty())
        return false;

    // The file goes to the system's recycle bin, not away for good; if that fails, nothing
    // changes.
    if (! RecycleBin::getCurrent().moveToRecycleBin (file))
        return false;

    const auto path = file.getFullPathName();

    {
        const juce::ScopedLock sl (sharedStateLock);
        // The path is dropped from the user list directly, without a rescan.
        userPresets.removeString (path);
    }

    // Only the path is cleared here; the dirty flag keeps its value.
    if (path == getCurrentPresetPath())
        setCurrentPresetPath ({});

    callListeners ([&] (PresetFileManagerListener& l) { l.presetDeleted (this, file, nameOf (file)); });

    removeFromRecentFiles (path);
    saveRecentFiles();
    return true;
}

bool PresetFileManager::createBank (const juce::File& folder)
{
    // Listeners are told in every case; the return value says whether the folder was made.
    const auto created = folder.getFullPathName().isNotEmpty() && folder.createDirectory().wasOk();
    callListeners ([&] (PresetFileManagerListener& l) { l.bankCreated (this, folder); });
    return created;
}

//==============================================================================
void PresetFileManager::saveStateXml (juce::XmlElement& parent)
{
    // The sections go in first, and then the reference, which is written only when a preset is
    // current.
    writeSections (parent);

    const auto current = getCurrentPresetFile();

    if (current == juce::File())
        return;

    // The parent takes ownership of the element through addChildElement.
    auto* reference = new juce::XmlElement ("lastPreset");
    PresetLocation (*this, current).writeXml (*reference);
    reference->setAttribute ("dirty", isDirty() ? "1" : "0");

    // Both managers write into the same parent: the kind tells whose reference it is.
    reference->setAttribute ("kind", getKindName());
    parent.addChildElement (reference);
}

PresetFileManager::Reference PresetFileManager::findReference (const juce::XmlElement& element) const
{
    // Both managers append their "lastPreset" to the same parent, marked with their kind; a
    // manager skips the other kind's. States written before the mark existed are read as they
    // always were: each manager takes the first unmarked reference that names an existing file
    // in its own folders, else the first one, so the effect presets' manager reads the first.
    const juce::XmlElement* chosen = nullptr;
    juce::File chosenFile;
    const auto kind = getKindName();

    // The first matching reference is kept as a fallback; a later one whose file exists replaces
    // it and ends the search. With A, whose file is missing, then B, whose file exists, B is
    // chosen.
    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("lastPreset"))
            continue;

        // An unmarked reference passes this test, as does one of this manager's own kind.
        if (child->hasAttribute ("kind") && ! child->getStringAttribute ("kind").equalsIgnoreCase (kind))
            continue;

        PresetLocation location (*this, {});
        location.readXml (*child);
        const auto file = location.getFile();

        if (chosen == nullptr)
        {
            chosen = child;
            chosenFile = file;
        }

        if (file.existsAsFile())
        {
            chosen = child;
            chosenFile = file;
            break;
        }
    }

    // With no usable "lastPreset" at all, the older per-kind tag is looked for.
    if (chosen == nullptr)
        return findLegacyReference (element);

    Reference ref;
    ref.found = true;
    ref.file = chosenFile;
    ref.dirty = chosen->getBoolAttribute ("dirty", false);
    return ref;
}

PresetFileManager::Reference PresetFileManager::findLegacyReference (const juce::XmlElement& element) const
{
    // The older tag is the kind name followed by "LastLoadedPreset".
    const auto tag = getKindName() + "LastLoadedPreset";

    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (tag))
            continue;

        // Without a "preset" attribute the current path is used. Backslashes become slashes, so
        // the prefix tests below match paths written on either platform.
        auto path = child->getStringAttribute ("preset", getCurrentPresetPath()).replaceCharacter ('\\', '/');
        const juce::String commonPrefix ("/Library/Application Support/Ondrel/");
        const juce::String userPrefix ("~/Library/Application Support/Ondrel/");

        // The fixed prefix is swapped for the folder the helper returns, keeping the rest: a path
        // under the common prefix ending in Presets/Pad becomes Presets/Pad under that folder.
        if (path.startsWithIgnoreCase (commonPrefix))
            path = getCommonCompanyFolder ("Ondrel").getChildFile (path.substring (commonPrefix.length())).getFullPathName();
        else if (path.startsWithIgnoreCase (userPrefix))
            path = getUserCompanyFolder ("Ondrel").getChildFile (path.substring (userPrefix.length())).getFullPathName();

        Reference ref;
        ref.found = true;
        // A path that is still relative gives no file.
        ref.file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
        ref.dirty = child->getBoolAttribute ("dirty", false);

        // Any state may name any path: only a preset in this manager's own folders is followed.
        if (! isUnderRoot (ref.file))
            ref.file = juce::File();

        return ref;
    }

    return {};
}

bool PresetFileManager::readSections (const juce::XmlElement& element)
{
    bool anyLoaded = false;

    // Every section gets the element, even after one has loaded; the result is true if any section
    // loaded.
    for (auto& s : sections)
        if (auto* section = s.get())
            anyLoaded = section->loadFromXml (element) || anyLoaded;

    return anyLoaded;
}

bool PresetFileManager::loadStateXml (const juce::XmlElement& element, const juce::File& file)
{
    // The callback runs before the element is looked at in any way.
    if (preLoadCallback)
        preLoadCallback (element, file);

    // A file that carries a reference to itself (or a loop of files) is read as a plain preset.
    const auto ref = resolvingReference ? Reference() : findReference (element);

    // A reference to a preset that is gone (or never was one) cannot make any file current or
    // clean: the element then loads as plain values, so the current preset turns dirty.
    if (ref.found && ref.file != juce::File() && isValidPreset (ref.file))
    {
        {
            // While set, the nested loadStateXml skips any reference in the file, so a file that
            // names itself or a loop of files loads at most one level deep.
            const juce::ScopedValueSetter<bool> guard (resolvingReference, true);
            // No undo manager, so the nested load adds no transaction of its own.
            loadPresetFile (ref.file, nullptr);
        }

        // Only a reference that became the current preset may say whether it is clean; one whose
        // file holds nothing loadable leaves the element to load as plain values.
        if (getCurrentPresetPath() == ref.file.getFullPathName())
        {
            const auto current = getCurrentPresetFile();
            callListeners ([&] (PresetFileManagerListener& l) { l.presetLoaded (this, current, nameOf (current)); });

            // The element's own values are laid over the referenced preset's, and the dirty flag
            // comes from the reference.
            readSections (element);
            setDirty (ref.dirty);
            return true;
        }
    }

    // A state that no section can load changes neither the current preset nor author and
    // description.
    if (! readSections (element))
        return false;

    setAuthorAndDescription (getAuthor (element), getDescription (element));

    // No file is passed for clipboard text and undo snapshots, so they are never made current.
    if (isValidPreset (file))
        makeCurrent (file);

    return true;
}

void PresetFileManager::makeCurrent (const juce::File& file)
{
    // The path is set before listeners are called, so they read the new one; the preset is marked
    // clean last.
    setCurrentPresetPath (file.getFullPathName());
    addToRecentFiles (file.getFullPathName());
    callListeners ([&] (PresetFileManagerListener& l) { l.presetLoaded (this, file, nameOf (file)); });
    saveRecentFiles();
    setDirty (false);
}

void PresetFileManager::setCurrentPresetPath (const juce::String& path)
{
    {
        const juce::ScopedLock sl (sharedStateLock);
        currentPresetPath = path;
    }

    // The copy not in use is rewritten, once no other thread still reads either copy (a
    // notification of this very thread, further up the stack, cannot be waited for).
    nextPublishedFile = 1 - nextPublishedFile;
    // Slots alternate: with slot 0 published, slot 1 is rewritten and then published. The wait
    // makes sure no reader from another thread still holds a pointer to slot 1 from an earlier
    // publish.
    const auto ownReads = ScopedFileRead::readsOnThisThread (this);

    // Spins with a yield, not a lock, because the readers may run on the audio thread.
    while (publishedFileReaders.load() > ownReads)
        std::this_thread::yield();

    publishedFiles[nextPublishedFile] = path.isEmpty() ? juce::File() : juce::File (path);
    publishedCurrentFile.store (&publishedFiles[nextPublishedFile]);
}

void PresetFileManager::setDirty (bool shouldBeDirty)
{
    dirty.store (shouldBeDirty);
    // The read keeps the published slot from being rewritten while listeners hold a reference to
    // it. Listeners are told even when the flag did not change.
    const ScopedFileRead read (*this);
    const auto& current = *publishedCurrentFile.load();
    callListeners ([&] (PresetFileManagerListener& l) { l.dirtyStateChanged (this, current, shouldBeDirty); });
}

void PresetFileManager::stateChanged (PresetStateManager*)
{
    // May run on the audio thread: one atomic exchange, and a walk that neither locks nor allocates.
    if (dirty.exchange (true))
        return;

    const ScopedFileRead read (*this);
    const auto& current = *publishedCurrentFile.load();
    listeners.call ([this, &current] (PresetFileManagerListener& l) { l.dirtyStateChanged (this, current, true); });
}

//==============================================================================
namespace
{
    // A text attribute of a preset: on its root, else on the child of the manager's first
    // section when that section can load the preset.
    juce::String getPresetText (const juce::XmlElement& root, const char* attribute,
                                const juce::Array<juce::WeakReference<PresetStateManager>>& sections)
    {
        // A value on the root wins; the section's child is looked at only when the root has none.
        auto text = root.getStringAttribute (attribute);

        if (text.isNotEmpty() || sections.isEmpty())
            return text;

        // The child whose tag equals the first section's name holds that section's attributes.
        if (auto* first = sections.getReference (0).get())
            if (first->canLoad (root))
                for (auto* child : root.getChildIterator())
                    if (child->getTagName().equalsIgnoreCase (first->getName()))
                        return child->getStringAttribute (attribute);

        return {};
    }
}

juce::String PresetFileManager::getDescription (const juce::XmlElement& root) const
{
    return getPresetText (root, "description", sections);
}

juce::String PresetFileManager::getAuthor (const juce::XmlElement& root) const
{
    return getPresetText (root, "author", sections);
}

juce::String PresetFileManager::getDescriptionOfFile (const juce::File& file) const
{
    // The whole file is parsed, not just its outline.
    const auto xml = isValidPreset (file) ? parsePreset (file) : nullptr;
    return xml != nullptr ? getDescription (*xml) : juce::String();
}

juce::String PresetFileManager::getAuthorOfFile (const juce::File& file) const
{
    const auto xml = isValidPreset (file) ? parsePreset (file) : nullptr;
    return xml != nullptr ? getAuthor (*xml) : juce::String();
}

void PresetFileManager::setAuthor (const juce::String& newAuthor)
{
    setAuthorAndDescription (newAuthor, getDescription());
    // Marks the state dirty, telling listeners only if it was clean before.
    stateChanged (nullptr);
}

void PresetFileManager::setDescription (const juce::String& newDescription)
{
    setAuthorAndDescription (getAuthor(), newDescription);
    stateChanged (nullptr);
}

void PresetFileManager::setAuthorAndDescription (const juce::String& newAuthor, const juce::String& newDescription)
{
    // Both are set under one lock, so a reader never sees a new author with an old description.
    const juce::ScopedLock sl (sharedStateLock);
    author = newAuthor;
    description = newDescription;
}

juce::String PresetFileManager::getAuthor() const
{
    const juce::ScopedLock sl (sharedStateLock);
    return author;
}

juce::String PresetFileManager::getDescription() const
{
    const juce::ScopedLock sl (sharedStateLock);
    return description;
}

void PresetFileManager::writeAuthorAndDescription (juce::XmlElement& root) const
{
    const auto authorNow = getAuthor();
    const auto descriptionNow = getDescription();

    // Empty values are left out, so a preset without them has no such attribute.
    if (authorNow.isNotEmpty())
        root.setAttribute ("author", authorNow);

    if (descriptionNow.isNotEmpty())
        root.setAttribute ("description", descriptionNow);
}

//==============================================================================
juce::String PresetFileManager::createClipboardText()
{
    if (processor == nullptr)
        return {};

    // The root carries the state tag and no "lastPreset" reference, so pasting loads the values as
    // they are, without changing the current preset.
    juce::XmlElement root (processor->getStateTagName());
    writeAuthorAndDescription (root);
    writeSections (root);
    // One line with no XML header, as text for the clipboard.
    return root.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

void PresetFileManager::copyToClipboard()
{
    const auto text = createClipboardText();

    if (text.isNotEmpty() && hasClipboard())
        juce::SystemClipboard::copyTextToClipboard (text);
}

void PresetFileManager::loadClipboardText (const juce::String& text)
{
    // Another program's clipboard may hold bytes that JUCE's string functions cannot walk.
    if (! SafeText::isWellFormed (text) || text.trim().isEmpty())
        return;

    // No file is passed, so the pasted state never becomes current.
    if (auto xml = SafeXmlParser::parse (text))
        loadStateXml (*xml, {});
}

void PresetFileManager::pasteFromClipboard()
{
    if (hasClipboard())
        loadClipboardText (juce::SystemClipboard::getTextFromClipboard());
}

//==============================================================================
juce::StringArray PresetFileManager::getRecentFiles() const
{
    const juce::ScopedLock sl (sharedStateLock);
    return recentFiles;
}

void PresetFileManager::addToRecentFiles (const juce::String& path)
{
    const juce::ScopedLock sl (sharedStateLock);
    // An existing entry moves to the front. With a limit of 10 and a full list, a new path pushes
    // out the oldest; a path already listed keeps the count at 10. A limit below 1 still keeps
    // one.
    recentFiles.removeString (path);
    recentFiles.insert (0, path);
    recentFiles.removeRange (juce::jmax (recentFilesLimit, 1), recentFiles.size());
}

void PresetFileManager::removeFromRecentFiles (const juce::String& path)
{
    const juce::ScopedLock sl (sharedStateLock);
    recentFiles.removeString (path);
}

void PresetFileManager::setRecentFiles (const juce::String& lines)
{
    // One path per line; empty lines are dropped, and duplicates are removed with case counting,
    // keeping the first.
    auto list = juce::StringArray::fromLines (lines);
    list.removeEmptyStrings();
    list.removeDuplicates (false);

    {
        const juce::ScopedLock sl (sharedStateLock);
        list.removeRange (juce::jmax (recentFilesLimit, 1), list.size());
        recentFiles = std::move (list);
    }

    saveRecentFiles();
}

void PresetFileManager::resetRecentFilesLimit()
{
    const juce::ScopedLock sl (sharedStateLock);
    recentFilesLimit = 10;
    // Entries beyond the new limit are dropped at once.
    recentFiles.removeRange (recentFilesLimit, recentFiles.size());
}

void PresetFileManager::saveRecentFiles()
{
    // The list is copied under the lock and then used without it, so listeners are not called
    // while it is held.
    const auto recent = getRecentFiles();

    if (preferences != nullptr)
        preferences->setRecentFiles (getKindName(), recent.joinIntoString ("\n"));

    callListeners ([&] (PresetFileManagerListener& l) { l.recentFilesChanged (this, recent); });
}

void PresetFileManager::setDefaultPreset (const juce::File& file)
{
    // An empty file stores an empty path.
    if (preferences != nullptr)
        preferences->setDefaultPreset (getKindName(), file.getFullPathName());
}

//==============================================================================
void PresetFileManager::addListener (PresetFileManagerListener* listener)
{
    // Every listener, not only the new one, is told about the current preset and its dirty state
    // again.
    listeners.add (listener);

    const auto current = getCurrentPresetFile();

    if (current == juce::File() || ! current.existsAsFile())
        return;

    const auto isDirtyNow = isDirty();
    // Nothing is sent when there is no current preset or its file no longer exists.
    callListeners ([&] (PresetFileManagerListener& l) { l.presetLoaded (this, current, nameOf (current)); });
    callListeners ([&] (PresetFileManagerListener& l) { l.dirtyStateChanged (this, current, isDirtyNow); });
}

void PresetFileManager::removeListener (PresetFileManagerListener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
juce::String PresetFileManager::getCurrentPresetPath() const
{
    const juce::ScopedLock sl (sharedStateLock);
    return currentPresetPath;
}

juce::File PresetFileManager::getCurrentPresetFile() const
{
    const auto path = getCurrentPresetPath();
    // An empty path gives juce::File(), the value every check here compares against.
    return path.isEmpty() ? juce::File() : juce::File (path);
}

} // namespace vantel
