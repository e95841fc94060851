#pragma once

#include "framework/editor/PresetInfoComponent.h"
#include "framework/editor/PresetsTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantel
{

class PresetFileManager;

/** The recent tab of the presets browser: the manager's recent files as a table over an
    information panel. The browser refreshes it and feeds the panel.

    The table shows a copy of the recent list, taken on the message thread whenever the browser
    hears of a change: a host restoring a state on its own thread changes the manager's list
    while the table paints. */
class RecentPresetsTableComponent : public juce::Component
{
public:
    explicit RecentPresetsTableComponent (PresetFileManager* manager);
    ~RecentPresetsTableComponent() override;

    /** Copies the manager's recent list again and shows it, and selects its first row when
        asked (message thread). While a preset is being renamed in place, the rows stay as they
        are, under the field, until the edit ends. */
    void updateRecentFiles (bool selectFirstRow = false);

    /** The recent files as the table shows them. */
    const juce::StringArray& getRecentFiles() const noexcept   { return recentFiles; }

    PresetsTable& getTable() noexcept                   { return table; }
    PresetInfoComponent& getInfoPanel() noexcept        { return info; }

    void resized() override;

private:
    PresetFileManager* manager;
    juce::StringArray recentFiles;
    PresetsTable table;
    PresetInfoComponent info;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;
    bool updateAfterRename = false, selectFirstRowAfterRename = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecentPresetsTableComponent)
};

} // namespace vantel
