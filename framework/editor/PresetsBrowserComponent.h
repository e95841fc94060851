#pragma once

#include "framework/core/PresetFileManagerListener.h"
#include "framework/editor/PresetChangeHandOver.h"
#include "framework/editor/PresetInfoComponent.h"
#include "framework/editor/PresetsBanksTreeComponent.h"
#include "framework/editor/PresetsTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantel
{

/** One folder tab of the presets browser: the bank tree of one preset folder on the left and,
    on the right, the presets of the selected bank as a table above an information panel.

    Showing a bank happens in two steps: the tree's selection settles (the tree reads its folders
    on its own thread), then the tree reports the bank and the table follows.
*/
class PresetsBrowserComponent : public juce::Component,
                                public PresetsBanksTreeComponent::Listener,
                                public PresetFileManagerListener,
                                public PresetsTableListener
{
public:
    /** Stacks the table over the information panel with a horizontal resizer bar. */
    class SmallVerticalCompHolder : public juce::Component
    {
    public:
        SmallVerticalCompHolder (juce::Component& upper, juce::Component& lower);
        ~SmallVerticalCompHolder() override;

        void resized() override;

    private:
        juce::Component& upper;
        juce::Component& lower;
        juce::StretchableLayoutManager layout;
        std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallVerticalCompHolder)
    };

    //==============================================================================
    PresetsBrowserComponent (PresetFileManager* manager, int folderIconStyle);
    ~PresetsBrowserComponent() override;

    /** Collects the selected bank's presets (sub-banks included) and shows them. */
    void refreshPresetsList();

    /** Selects a preset's row; when it is not listed, selects its folder in the tree first (the
        row then follows once the tree reports the folder). False when the file does not exist,
        its folder cannot be selected or the row is not listed yet. */
    bool selectPresetFile (const juce::File& file);

    juce::File getSelectedBank() const                      { return bankTree->getSelectedFolder(); }
    bool selectBank (const juce::File& folder)              { return bankTree->selectFolder (folder); }
    void setRootFolder (const juce::File& folder)           { bankTree->setRootFolder (folder); }
    void setFilterText (const juce::String& text);
    void refreshBanksAndPresets();

    const juce::StringArray& getPresetFiles() const noexcept { return presetFiles; }
    PresetsBanksTreeComponent& getBankTree() noexcept       { return *bankTree; }
    PresetsTable& getTable() noexcept                       { return table; }
    PresetInfoComponent& getInfoPanel() noexcept            { return info; }

    //==============================================================================
    void presetsBankSelected (PresetsBanksTreeComponent*) override;

    void presetSaved (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetLoaded (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetRenamed (PresetFileManager*, const juce::File& oldFile, const juce::File& newFile) override;
    void presetDeleted (PresetFileManager*, const juce::File&, const juce::String&) override;
    void bankCreated (PresetFileManager*, const juce::File&) override;

    using PresetsTableListener::presetRenamed;   // the table's report of the same name
    void presetSelected (PresetsTable*, const juce::File&) override;
    void presetMouseEnter (PresetsTable*, const juce::File&) override;
    void presetMouseExit (PresetsTable*, const juce::File&) override;

    void resized() override;

    /** Lays three components out in a line with the layout's item sizes, the middle one being
        the resizer bar; the last one reaches the end of the length. */
    /** Runs fn at once on the message thread. A manager may report from another thread (a host
        restoring its state there): then fn runs later on the message thread, unless the
        component has gone by then. The pointer must have been made on the message thread. */
    template <typename Fn>
    static void callOnMessageThread (const juce::Component::SafePointer<juce::Component>& target, Fn&& fn)
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            fn();
            return;
        }

        juce::MessageManager::callAsync ([target, f = std::forward<Fn> (fn)]
        {
            if (target != nullptr)
                f();
        });
    }

    static void layOutInLine (juce::StretchableLayoutManager& layout, juce::Component* first, juce::Component* bar,
                              juce::Component* last, juce::Rectangle<int> area, bool vertically);

private:
    void collectPresets (const juce::File& folder);
    void showLoadedPreset (const juce::File& file);

    PresetFileManager* manager;
    const juce::Component::SafePointer<juce::Component> self { this };
    std::unique_ptr<PresetsBanksTreeComponent> bankTree;
    juce::File bankFolder, currentPreset;
    juce::StringArray presetFiles;
    PresetsTable table;
    PresetInfoComponent info;
    std::unique_ptr<SmallVerticalCompHolder> holder;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;

    // A host restoring states on a thread of its own loads a preset with each: only the latest
    // one reaches the message thread. Last, so that it stops before what it shows goes.
    PresetChangeHandOver loadedPresets { [this] (const juce::File& f, const juce::String&) { showLoadedPreset (f); }, nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsBrowserComponent)
};

} // namespace vantel
