#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The freezer page: the list of freezable parameters and its four buttons.
*/
class PresetsFreezerComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that PresetsFreezerComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void layoutPresetsFreezerComponent (PresetsFreezerComponent& page, juce::Label& label, juce::Component& listBox,
                                                     juce::Button& saveAsDefaultButton, juce::Button& recallDefaultButton,
                                                     juce::Button& clearAllButton, juce::Button& closeButton) = 0;
    };
};

} // namespace vantel
