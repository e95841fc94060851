#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The framework's about page: a title, three link buttons and a bottom line.
*/
class AboutComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that AboutComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** otherComponent is left where it is. */
        virtual void layoutAboutComponent (AboutComponent& page, juce::Label& titleLabel, juce::Component& otherComponent,
                                           juce::Button& firstButton, juce::Button& secondButton, juce::Button& thirdButton,
                                           juce::Label& bottomLabel) = 0;
    };
};

} // namespace vantel
