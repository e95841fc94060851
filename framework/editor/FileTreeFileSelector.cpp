#include "framework/editor/FileTreeFileSelector.h"

namespace vantel
{

FileTreeFileSelector::SelectDeeplyNestedFile::SelectDeeplyNestedFile (juce::FileTreeComponent* treeToUse,
                                                                      const juce::File& targetToSelect)
    : tree (treeToUse), target (targetToSelect), stepsLeft (countPathParts (targetToSelect))
{
    startTimer (10);
}

FileTreeFileSelector::SelectDeeplyNestedFile::~SelectDeeplyNestedFile()
{
    stopTimer();
}

int FileTreeFileSelector::SelectDeeplyNestedFile::countPathParts (const juce::File& file)
{
    auto parts = juce::StringArray::fromTokens (file.getFullPathName(), juce::File::getSeparatorString(), {});
    parts.removeEmptyStrings();
    return parts.size();
}

void FileTreeFileSelector::SelectDeeplyNestedFile::timerCallback()
{
    if (tree == nullptr)
    {
        stopTimer();
        return;
    }

    tree->setSelectedFile (target);

    if (auto* selected = tree->getSelectedItem (0))
        selected->setOpen (true);

    // Ticks spent waiting for the folder scan to show the next level are not counted, so a
    // slow scan on a busy machine does not end the search early; a folder that never shows up
    // still ends it.
    const auto depth = getDepthShown();
    const auto reached = tree->getSelectedFile (0) == target;

    if (depth > depthShown && ! reached)
        depthShown = depth;
    else
        --stepsLeft;

    if (stepsLeft > 0)
        return;

    stopTimer();

    if (auto* selected = tree->getSelectedItem (0))
        tree->scrollToKeepItemVisible (selected);
}

int FileTreeFileSelector::SelectDeeplyNestedFile::getDepthShown() const
{
    // Items are named by their full paths: follow the target's ancestors down the tree.
    auto* item = tree->getRootItem();
    int depth = -1;

    while (item != nullptr)
    {
        const juce::File itemFile (item->getUniqueName());

        if (itemFile != target && ! target.isAChildOf (itemFile))
            break;

        ++depth;

        if (itemFile == target)
            break;

        juce::TreeViewItem* next = nullptr;

        for (int i = 0; i < item->getNumSubItems() && next == nullptr; ++i)
        {
            const juce::File child (item->getSubItem (i)->getUniqueName());

            if (child == target || target.isAChildOf (child))
                next = item->getSubItem (i);
        }

        item = next;
    }

    return depth;
}

} // namespace vantel
