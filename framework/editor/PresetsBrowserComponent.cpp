/*
 * Shows one preset folder as a bank tree beside a table of the chosen bank's presets, which sits
 * above an information panel. The tree reports a selected bank through presetsBankSelected, which
 * stores it in bankFolder and rebuilds presetFiles by walking that folder. The table reads
 * presetFiles. The panel shows whichever preset is hovered, selected or last loaded. Manager
 * reports may come from any thread, so each one that touches the list goes through
 * callOnMessageThread with the self pointer, and loads from other threads pass through
 * loadedPresets.
 */
#include "framework/editor/PresetsBrowserComponent.h"

#include "framework/core/PresetFileManager.h"
#include "framework/editor/PresetsTableModel.h"

namespace vantel
{

void PresetsBrowserComponent::layOutInLine (juce::StretchableLayoutManager& layout, juce::Component* first,
                                            juce::Component* bar, juce::Component* last,
                                            juce::Rectangle<int> area, bool vertically)
{
    // Position i in the array is item i of the layout, so the bar must be item 1; the final true
    // lets the layout also size each component across the line to fill the area.
    juce::Component* items[] = { first, bar, last };
    layout.layOutComponents (items, 3, area.getX(), area.getY(), area.getWidth(), area.getHeight(), vertically, true);

    // The item sizes need not fill the area, so the last component is stretched to its end, and
    // jmax keeps its far edge from passing its own start. Example: in a 300-pixel-high area at y 0
    // whose items end at 290, the last one's bottom becomes 300.
    if (vertically)
        last->setBounds (last->getBounds().withBottom (juce::jmax (last->getY(), area.getBottom())));
    else
        last->setBounds (last->getBounds().withRight (juce::jmax (last->getX(), area.getRight())));
}

//==============================================================================
PresetsBrowserComponent::SmallVerticalCompHolder::SmallVerticalCompHolder (juce::Component& upperToUse,
                                                                           juce::Component& lowerToUse)
    : upper (upperToUse), lower (lowerToUse)
{
    // Negative sizes are proportions of the height: the upper part takes 20 to 90 percent, 70 by
    // default; the bar takes a fixed 8 pixels; the lower part takes 10 to 80 percent, 30 by
    // default. The false makes a horizontal bar that is dragged up and down.
    layout.setItemLayout (0, -0.2, -0.9, -0.7);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.1, -0.8, -0.3);
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);

    addAndMakeVisible (upper);
    addAndMakeVisible (*resizerBar);
    addAndMakeVisible (lower);
}

PresetsBrowserComponent::SmallVerticalCompHolder::~SmallVerticalCompHolder()
{
    // Both components are only borrowed from the browser, which keeps them, so they are detached
    // here and never keep this holder as their parent.
    removeChildComponent (&upper);
    removeChildComponent (&lower);
}

void PresetsBrowserComponent::SmallVerticalCompHolder::resized()
{
    layOutInLine (layout, &upper, resizerBar.get(), &lower, getLocalBounds(), true);
}

//==============================================================================
PresetsBrowserComponent::PresetsBrowserComponent (PresetFileManager* managerToUse, int folderIconStyle)
    : manager (managerToUse), table (managerToUse, &presetFiles)
{
    setBufferedToImage (true);

    // Built with an empty folder, which setRootFolder and selectFolder both turn down, so the tree
    // shows nothing until setRootFolder gets a real folder.
    bankTree = std::make_unique<PresetsBanksTreeComponent> (juce::File(), folderIconStyle);
    bankTree->addListener (this);
    addAndMakeVisible (*bankTree);

    // Across the width the tree takes 20 to 50 percent, a quarter by default, and the table side
    // takes 50 to 80 percent; the true makes the bar vertical, so it is dragged sideways.
    layout.setItemLayout (0, -0.2, -0.5, -0.25);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.5, -0.8, -0.75);
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, true);
    addAndMakeVisible (*resizerBar);

    holder = std::make_unique<SmallVerticalCompHolder> (table, info);
    addAndMakeVisible (*holder);

    if (manager != nullptr)
        manager->addListener (this);

    table.addPresetsTableListener (this);
}

PresetsBrowserComponent::~PresetsBrowserComponent()
{
    // Every listener is unhooked before any child goes, so no report reaches a half-destroyed
    // browser.
    table.removePresetsTableListener (this);

    if (manager != nullptr)
        manager->removeListener (this);

    bankTree->removeListener (this);
    holder.reset();
    resizerBar.reset();
    bankTree.reset();
}

void PresetsBrowserComponent::resized()
{
    // Leaves a 5-pixel strip at the top; jmax keeps the height at zero or more when the component
    // is less than 5 pixels high.
    layOutInLine (layout, bankTree.get(), resizerBar.get(), holder.get(),
                  { 0, 5, getWidth(), juce::jmax (0, getHeight() - 5) }, false);
}

//==============================================================================
void PresetsBrowserComponent::presetsBankSelected (PresetsBanksTreeComponent* tree)
{
    const auto selected = tree->getSelectedFolder();

    // An empty or vanished selection keeps the previous bank, but the list is still rebuilt, so
    // presets deleted from that bank drop out.
    if (selected.getFullPathName().isNotEmpty() && selected.exists())
        bankFolder = selected;

    refreshPresetsList();
}

void PresetsBrowserComponent::refreshPresetsList()
{
    // clearQuick empties the list but keeps its storage for the rebuild.
    presetFiles.clearQuick();

    // A bank that is not a directory, such as the empty starting folder or one just deleted,
    // leaves the list empty.
    if (bankFolder.isDirectory())
        collectPresets (bankFolder);

    table.refresh();

    // The loaded preset gets its row back only when it lies in this bank or one of its sub-banks.
    if (presetFiles.contains (currentPreset.getFullPathName()))
        table.selectFile (currentPreset);
}

void PresetsBrowserComponent::collectPresets (const juce::File& folder)
{
    // The search itself is not recursive: sub-folders are walked by the call below, in sort order.
    auto children = folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles,
                                           false, "*");

    struct NaturalOrder
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            return a.getFullPathName().compareNatural (b.getFullPathName());
        }
    } order;

    // Natural order compares digits as numbers, so Bank 2 comes before Bank 10; folders and files
    // share one order, so a sub-bank's presets appear where the sub-bank sorts.
    children.sort (order);

    for (auto& child : children)
    {
        // Without a manager no file counts as a preset and the list stays empty; hidden files and
        // folders were already skipped by the search.
        if (child.isDirectory())
            collectPresets (child);
        else if (manager != nullptr && manager->isValidPreset (child))
            presetFiles.add (child.getFullPathName());
    }
}

bool PresetsBrowserComponent::selectPresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    // selectFolder turns down the root itself, so an unlisted preset lying directly in the root
    // gives false here.
    if (! presetFiles.contains (file.getFullPathName()))
    {
        if (! bankTree->selectFolder (file.getParentDirectory()))
            return false;

        // The row is listed only if selecting the folder already reported the bank and rebuilt the
        // list.
        if (! presetFiles.contains (file.getFullPathName()))
            return false;
    }

    return table.selectFile (file);
}

void PresetsBrowserComponent::setFilterText (const juce::String& text)
{
    table.setFilterText (text);
}

void PresetsBrowserComponent::refreshBanksAndPresets()
{
    // The tree may report its reselected bank later, so the list is rebuilt at once from the
    // stored bankFolder.
    bankTree->refresh (true);
    refreshPresetsList();
}

//==============================================================================
void PresetsBrowserComponent::presetSaved (PresetFileManager*, const juce::File&, const juce::String&)
{
    // self makes a deferred refresh skip a browser that was destroyed before the refresh runs.
    callOnMessageThread (self, [this] { refreshPresetsList(); });
}

void PresetsBrowserComponent::presetLoaded (PresetFileManager*, const juce::File& file, const juce::String& name)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        showLoadedPreset (file);
    else
        loadedPresets.presetLoaded (file, name);
}

void PresetsBrowserComponent::showLoadedPreset (const juce::File& file)
{
    // Only remembers and shows the preset; its table row is chosen when the list is next rebuilt.
    currentPreset = file;
    info.showFile (file, manager);
}

void PresetsBrowserComponent::presetRenamed (PresetFileManager*, const juce::File& oldFile, const juce::File& newFile)
{
    callOnMessageThread (self, [this, oldFile, newFile]
    {
        // Read before the rebuild, which replaces the rows the table selects from.
        const bool wasSelected = table.getLastSelectedFile() == oldFile;
        refreshPresetsList();

        if (wasSelected)
            table.selectFile (newFile);
    });
}

void PresetsBrowserComponent::presetDeleted (PresetFileManager*, const juce::File&, const juce::String&)
{
    callOnMessageThread (self, [this] { refreshPresetsList(); });
}

void PresetsBrowserComponent::bankCreated (PresetFileManager*, const juce::File&)
{
    // The list follows when the tree reports its reselected bank.
    callOnMessageThread (self, [this] { bankTree->refresh (true); });
}

void PresetsBrowserComponent::presetSelected (PresetsTable*, const juce::File& file)
{
    info.showFile (file, manager);
}

void PresetsBrowserComponent::presetMouseEnter (PresetsTable*, const juce::File& file)
{
    info.showFile (file, manager);
}

void PresetsBrowserComponent::presetMouseExit (PresetsTable*, const juce::File&)
{
    // Leaving a row returns the panel to the loaded preset if this bank lists it, and otherwise
    // empties the panel.
    if (presetFiles.contains (currentPreset.getFullPathName()))
        info.showFile (currentPreset, manager);
    else
        info.clear();
}

} // namespace vantel
