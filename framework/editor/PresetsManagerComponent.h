#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A page holding the presets browser with a title, the presets location and a reveal button.
*/
class PresetsManagerComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that PresetsManagerComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void layoutPresetsManagerComponent (PresetsManagerComponent& page, juce::Component& browser, juce::Label& titleLabel,
                                                     juce::Label& locationLabel, juce::Button& revealButton) = 0;
    };
};

} // namespace vantel
