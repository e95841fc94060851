#pragma once

#include "framework/editor/PresetInfoComponent.h"
#include "framework/editor/PresetsTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantel
{

class PresetFileManager;

/** The recent tab of the presets browser: the manager's recent files as a table over an
    information panel. The browser refreshes it and feeds the panel. */
class RecentPresetsTableComponent : public juce::Component
{
public:
    explicit RecentPresetsTableComponent (PresetFileManager* manager);
    ~RecentPresetsTableComponent() override;

    PresetsTable& getTable() noexcept                   { return table; }
    PresetInfoComponent& getInfoPanel() noexcept        { return info; }

    void resized() override;

private:
    PresetsTable table;
    PresetInfoComponent info;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecentPresetsTableComponent)
};

} // namespace vantel
