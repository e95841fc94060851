#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The panel that shows the name, bank, author and description of the selected preset.
*/
class PresetInfoComponent : public juce::Component
{
public:
    /** The height of the panel's texts, set by the presets browser's layout (0 until set). */
    void setTextHeight (int newHeight) noexcept     { textHeight = newHeight; }
    int getTextHeight() const noexcept              { return textHeight; }

    //==============================================================================
    /** Layout and drawing that PresetInfoComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void drawPresetInfoBackground (juce::Graphics&, PresetInfoComponent& panel) = 0;
        virtual void layoutPresetInfoComponent (PresetInfoComponent& panel, juce::Label& nameLabel, juce::Label& nameField,
                                                juce::Label& bankLabel, juce::Label& bankField, juce::Label& authorLabel, juce::Label& authorField,
                                                juce::Label& descriptionLabel, juce::Component& descriptionField) = 0;
    };

private:
    int textHeight = 0;
};

} // namespace vantel
