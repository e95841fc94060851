/*
 * Shows the manager's recent presets in a table, with a resizer bar and an info panel laid out in
 * one line below a 5-pixel top margin. The table reads this component's own copy of the list, not
 * the manager's. updateRecentFiles re-copies the list and refreshes the table. While a rename is
 * in progress it only records the request, and the table model's rename-ended callback replays it.
 */
#include "framework/editor/RecentPresetsTableComponent.h"

#include "framework/core/PresetFileManager.h"
#include "framework/editor/PresetsBrowserComponent.h"
#include "framework/editor/PresetsTableModel.h"

#include <utility>

namespace vantel
{

// recentFiles is declared before table, so it is already filled when the table receives its
// address; a null manager gives an empty list.
RecentPresetsTableComponent::RecentPresetsTableComponent (PresetFileManager* managerToUse)
    : manager (managerToUse),
      recentFiles (managerToUse != nullptr ? managerToUse->getRecentFiles() : juce::StringArray()),
      table (managerToUse, &recentFiles)
{
    // Negative sizes are proportions: the table takes 20% to 90% (70% preferred), the bar a fixed
    // 8 pixels, and the info panel 10% to 80% (30% preferred).
    layout.setItemLayout (0, -0.2, -0.9, -0.7);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.1, -0.8, -0.3);
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);

    addAndMakeVisible (table);
    addAndMakeVisible (*resizerBar);
    addAndMakeVisible (info);

    // Both flags are cleared before the replay, so one rename end runs at most one postponed
    // update.
    table.getModel().onRenameEnded = [this]
    {
        if (std::exchange (updateAfterRename, false))
            updateRecentFiles (std::exchange (selectFirstRowAfterRename, false));
    };
}

RecentPresetsTableComponent::~RecentPresetsTableComponent() = default;

void RecentPresetsTableComponent::updateRecentFiles (bool selectFirstRow)
{
    // A load moves its preset to the top: the rows would slide under the field being typed in.
    if (table.getModel().isRenaming())
    {
        updateAfterRename = true;
        // The OR keeps a first-row request from any call postponed during the same rename.
        selectFirstRowAfterRename = selectFirstRowAfterRename || selectFirstRow;
        return;
    }

    if (manager != nullptr)
        recentFiles = manager->getRecentFiles();

    table.refresh();

    if (selectFirstRow && table.getListBox().getNumRows() > 0)
        table.getListBox().selectRow (0);
}

void RecentPresetsTableComponent::resized()
{
    // Heights under 6 give 0 instead of a negative height; a height of 40 leaves 35 below the
    // margin.
    const int height = getHeight() < 6 ? 0 : getHeight() - 5;
    PresetsBrowserComponent::layOutInLine (layout, &table, resizerBar.get(), &info, { 0, 5, getWidth(), height }, true);
}

} // namespace vantel
