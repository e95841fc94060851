#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The value bubble of a parameter-bound widget.
*/
class PopupBubbleComponent : public juce::BubbleComponent
{
public:
    //==============================================================================
    /** Layout and drawing that PopupBubbleComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual juce::Font getPopupBubbleFont (juce::Component& owner) = 0;
        virtual int getPopupBubblePlacements() = 0;
    };
};

} // namespace vantel
