#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

class PresetsTableModel;

/** A table of the presets of one bank, with its model.
*/
class PresetsTable : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that PresetsTable asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void drawPresetsTableRowBackground (PresetsTableModel& tableModel, juce::Graphics&, int rowNumber,
                                                    int width, int height, bool isSelected) = 0;
        virtual void addPresetsTableColumns (PresetsTableModel& tableModel, juce::TableHeaderComponent& header) = 0;
    };
};

} // namespace vantel
