#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A scrolling list whose rows are toggle buttons.
*/
class ButtonsListBox : public juce::Component
{
public:
    /** The height of a row in pixels (20 unless changed). */
    void setRowHeight (int newHeight) noexcept      { rowHeight = newHeight; }
    int getRowHeight() const noexcept               { return rowHeight; }

    //==============================================================================
    /** Layout and drawing that ButtonsListBox asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual int getButtonsListBoxRowHeight (ButtonsListBox& listBox) = 0;
    };

private:
    int rowHeight = 20;
};

} // namespace vantel
