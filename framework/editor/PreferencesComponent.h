#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The framework's preferences page: a list of page names on the left and the selected page on
    the right.
*/
class PreferencesComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that PreferencesComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** numPages is the page list's row count; selectedPage may be nullptr. */
        virtual void layoutPreferencesComponent (PreferencesComponent& page, juce::Component& pageList, int numPages,
                                                 juce::Component* selectedPage) = 0;
    };
};

} // namespace vantel
