#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The bar across the bottom of the editor: MIDI switch and menu, stop-learn, freezer and
    preferences buttons and a tooltip display.
*/
class PluginFooterComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that PluginFooterComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void layoutPluginFooter (PluginFooterComponent& footer, juce::Component& tooltipDisplay, juce::Button& midiEnableButton,
                                         juce::Button& midiMenuButton, juce::Button& stopLearnButton, juce::Button& freezeButton,
                                         juce::Button& preferencesButton) = 0;
        virtual void drawPluginFooterBackground (juce::Graphics&, PluginFooterComponent& footer,
                                                 juce::Button& midiMenuButton, juce::Button& stopLearnButton) = 0;
    };
};

} // namespace vantel
