#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The pop-up label of a parameter-bound widget in MIDI-learn mode, with its clear button.
*/
class MidiCCLearnComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that MidiCCLearnComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void layoutMidiCCLearnComponent (MidiCCLearnComponent& component, juce::Label& label, juce::Button& clearButton,
                                                  const juce::String& parameterId) = 0;
    };
};

} // namespace vantel
