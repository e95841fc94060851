#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The base of every parameter-bound control.
*/
class PluginWidget
{
public:
    //==============================================================================
    /** Layout and drawing that PluginWidget asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** widget is the control's component. */
        virtual void drawMidiLearnOverlay (juce::Graphics&, juce::Component& widget, bool isMouseOver,
                                           bool learnPopupOpen) = 0;
        virtual int getMidiCCLearnComponentWidth (juce::Component& widget) = 0;
        virtual int getMidiCCLearnComponentHeight (juce::Component& widget) = 0;
    };
};

} // namespace vantel
