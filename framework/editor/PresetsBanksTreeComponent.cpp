#include "framework/editor/PresetsBanksTreeComponent.h"

#include "framework/gui/FocusKeepingList.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

PresetsBanksTreeComponent::PresetsBanksTreeComponent (const juce::File& root, int folderIconStyle)
{
    // A click on a bank gives the keyboard to the tree, as to the presets table beside it.
    fileTree = std::make_unique<FocusKeepingList<juce::FileTreeComponent>> (contents);
    thread.startThread();

    fileTree->setRootItemVisible (true);
    fileTree->setDefaultOpenness (true);
    fileTree->setIndentSize (10);
    fileTree->setMultiSelectEnabled (false);
    fileTree->addListener (this);
    fileTree->getProperties().set ("iconFolderStyle", folderIconStyle);
    addAndMakeVisible (*fileTree);

    setRootFolder (root);
    selectFolder (root);
    colourChanged();
}

PresetsBanksTreeComponent::~PresetsBanksTreeComponent()
{
    // Waits for the step in hand to end, however long a busy machine takes: a thread killed by
    // force leaves its locks held and brings the host down.
    thread.stopThread (-1);
    fileTree->removeListener (this);
    selector.reset();
    fileTree.reset();
}

void PresetsBanksTreeComponent::setRootFolder (const juce::File& newRoot)
{
    if (newRoot.getFullPathName().isEmpty() || ! newRoot.isDirectory())
        return;

    rootFolder = newRoot;
    contents.setDirectory (rootFolder, true, false);
    contents.refresh();
    fileTree->refresh();
    selectFolder (rootFolder);
}

bool PresetsBanksTreeComponent::selectFolder (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory() || ! folder.isAChildOf (rootFolder))
        return false;

    // A folder the tree has not seen (a bank made since the last scan) needs a new scan.
    if (! isListed (folder))
    {
        contents.refresh();
        fileTree->refresh();
    }

    selectedFolder = folder;
    selector = std::make_unique<FileTreeFileSelector::SelectDeeplyNestedFile> (fileTree.get(), folder);
    return true;
}

bool PresetsBanksTreeComponent::isListed (const juce::File& folder) const
{
    // The list guards each read with its own lock while the scan thread adds to it.
    for (int i = 0; i < contents.getNumFiles(); ++i)
        if (contents.getFile (i).getFullPathName().equalsIgnoreCase (folder.getFullPathName()))
            return true;

    // Deeper folders count as listed once the tree shows them.
    std::function<bool (juce::TreeViewItem*)> shows = [&] (juce::TreeViewItem* item)
    {
        if (item == nullptr)
            return false;

        const juce::File itemFile (item->getUniqueName());

        if (itemFile == folder)
            return true;

        if (! folder.isAChildOf (itemFile))
            return false;

        for (int i = 0; i < item->getNumSubItems(); ++i)
            if (shows (item->getSubItem (i)))
                return true;

        return false;
    };

    return shows (fileTree->getRootItem());
}

void PresetsBanksTreeComponent::refresh (bool reselect)
{
    contents.refresh();
    fileTree->refresh();

    if (reselect && selectedFolder != juce::File())
        selector = std::make_unique<FileTreeFileSelector::SelectDeeplyNestedFile> (fileTree.get(), selectedFolder);
}

juce::File PresetsBanksTreeComponent::getSelectedFolder() const
{
    return fileTree->getSelectedFile (0);
}

void PresetsBanksTreeComponent::selectionChanged()
{
    const auto selected = fileTree->getSelectedFile (0);

    if (selected.getFullPathName().isEmpty() || ! selected.exists())
        return;

    selectedFolder = selected;
    listeners.call ([this] (Listener& l) { l.presetsBankSelected (this); });
}

void PresetsBanksTreeComponent::resized()
{
    fileTree->setBounds (1, 1, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2));
}

void PresetsBanksTreeComponent::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::TextEditor::outlineColourId));
    g.drawRect (getLocalBounds(), 1);

    auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel());

    if (isOpaque() && lf != nullptr && lf->isHiResUI())
    {
        g.setColour (findColour (juce::TreeView::backgroundColourId));
        g.drawRect (getLocalBounds().toFloat(), 0.5f);
    }
}

void PresetsBanksTreeComponent::colourChanged()
{
    setOpaque (findColour (juce::TreeView::backgroundColourId).isOpaque());
    repaint();
}

} // namespace vantel
