#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A row of equal-width sliders edited by drawing across them with the mouse.
*/
class MultiSliderComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that MultiSliderComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void drawMultiSlider (juce::Graphics&, MultiSliderComponent& slider) = 0;
        virtual int getMultiSliderSpacing (MultiSliderComponent& slider) = 0;
        virtual int getMultiSliderBarThickness (MultiSliderComponent& slider) = 0;
        virtual int getMultiSliderOutlineThickness (MultiSliderComponent& slider) = 0;
    };
};

} // namespace vantel
