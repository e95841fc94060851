#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The presets browser: folder tabs, a recent tab, a search field with its clear button and icon.
*/
class PresetsBrowserTabbedComponent : public juce::TabbedComponent
{
public:
    using juce::TabbedComponent::TabbedComponent;

    //==============================================================================
    /** Layout and drawing that PresetsBrowserTabbedComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** Called after the tabbed component's own layout. */
        virtual void layoutPresetsBrowserTabbedComponent (PresetsBrowserTabbedComponent& browser,
                                                          juce::TextEditor& searchField, juce::Button& clearButton,
                                                          juce::Drawable& searchIcon, juce::Component& recentComponent) = 0;
    };
};

} // namespace vantel
