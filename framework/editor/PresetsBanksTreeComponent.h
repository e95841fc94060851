#pragma once

#include "framework/core/ConcurrentListenerList.h"
#include "framework/editor/FileTreeFileSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantel
{

/** The bank folders (sub-folders at any depth) below one preset folder, as a tree.

    The folders are read on the tree's own "Presets Navigator thread", so a folder can be asked
    for before it has been read: selectFolder then opens the tree step by step until the folder
    is shown and selected (FileTreeFileSelector::SelectDeeplyNestedFile). Listeners hear every
    folder the user or selectFolder selects.
*/
class PresetsBanksTreeComponent : public juce::Component,
                                  public juce::FileBrowserListener
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void presetsBankSelected (PresetsBanksTreeComponent* tree) = 0;
    };

    //==============================================================================
    PresetsBanksTreeComponent (const juce::File& rootFolder, int folderIconStyle);
    ~PresetsBanksTreeComponent() override;

    /** Listeners are called most recently added first; adding twice or null is ignored. */
    void addListener (Listener* listener)               { listeners.add (listener); }
    void removeListener (Listener* listener)            { listeners.remove (listener); }

    /** Ignored unless the folder exists. Shows the folder's sub-folders; selects nothing. */
    void setRootFolder (const juce::File& newRoot);
    const juce::File& getRootFolder() const noexcept    { return rootFolder; }

    /** Selects a folder inside the root (not the root itself), once the tree has read that far.
        False, and nothing changes, for a missing folder or one outside the root. */
    bool selectFolder (const juce::File& folder);

    /** Reads the folders again; with reselect, selects the selected folder again. */
    void refresh (bool reselect);

    /** The folder selected in the tree (empty when none). */
    juce::File getSelectedFolder() const;

    /** True while a folder selection is still being pursued. */
    bool isSelectingFolder() const noexcept             { return selector != nullptr && selector->isSelecting(); }

    juce::FileTreeComponent& getFileTree() noexcept     { return *fileTree; }
    juce::TimeSliceThread& getThread() noexcept         { return thread; }

    //==============================================================================
    void selectionChanged() override;
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override {}
    void browserRootChanged (const juce::File&) override {}

    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;

private:
    bool isListed (const juce::File& folder) const;

    ConcurrentListenerList<Listener> listeners;
    juce::WildcardFileFilter foldersOnly { {}, "*", "folders only" };
    juce::TimeSliceThread thread { "Presets Navigator thread" };
    juce::DirectoryContentsList contents { &foldersOnly, thread };
    juce::File selectedFolder, rootFolder;
    std::unique_ptr<juce::FileTreeComponent> fileTree;
    std::unique_ptr<FileTreeFileSelector::SelectDeeplyNestedFile> selector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsBanksTreeComponent)
};

} // namespace vantel
