#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The bar across the top of the editor: logos, preset name, previous and next, undo and redo,
    and the A/B comparison.
*/
class PluginHeaderComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that PluginHeaderComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** Each returns a new button that the caller owns. */
        virtual juce::Button* createNextPresetButton (PluginHeaderComponent& header) = 0;
        virtual juce::Button* createPreviousPresetButton (PluginHeaderComponent& header) = 0;
        virtual juce::Button* createUndoButton (PluginHeaderComponent& header) = 0;
        virtual juce::Button* createRedoButton (PluginHeaderComponent& header) = 0;
        
        /** randomiseButton may be nullptr. */
        virtual void layoutPluginHeader (PluginHeaderComponent& header, juce::Button& leftLogo, juce::Button& rightLogo,
                                         juce::Button& presetNameButton, juce::Button& previousPresetButton,
                                         juce::Button& nextPresetButton, juce::Button& undoButton, juce::Button& redoButton,
                                         juce::Button& stateAButton, juce::Button& stateBButton, juce::Button& copyStateButton,
                                         juce::Button* randomiseButton) = 0;
        virtual void drawPluginHeaderBackground (juce::Graphics&, PluginHeaderComponent& header, juce::Button& leftLogo,
                                                 juce::Button& rightLogo, juce::Button& presetNameButton, juce::Button& previousPresetButton,
                                                 juce::Button& nextPresetButton, juce::Button& undoButton, juce::Button& redoButton) = 0;
    };
};

} // namespace vantel
