#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A message with a cancel button (first) and a confirm button (second).
*/
class ConfirmDialogComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that ConfirmDialogComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void layoutConfirmDialogComponent (ConfirmDialogComponent& dialog, juce::Label& messageLabel,
                                                    juce::TextButton& cancelButton, juce::TextButton& confirmButton) = 0;
    };
};

} // namespace vantel
