#pragma once

#include "framework/core/ParamsMidiMapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace vantel
{

/** The pop-up label of a parameter-bound widget in MIDI-learn mode, with its clear button.

    It holds the mapper weakly: the call-out box that owns it may be deleted after the
    processor (and its mapper) have gone. A mapping may change on the thread of a host that
    restores a state: the new controller crosses to the label's timer through an atomic.
*/
class MidiCCLearnComponent : public juce::Component,
                             public juce::Button::Listener,
                             public ParamsMidiMapper::Listener,
                             private juce::Timer
{
public:
    MidiCCLearnComponent (ParamsMidiMapper* mapper = nullptr, const juce::String& paramID = {});
    ~MidiCCLearnComponent() override;

    /** Shows the controller, or " --" for -1. */
    void setCC (int cc);
    int getShownCC() const noexcept             { return shownCC; }

    juce::Label& getLabel() noexcept            { return label; }
    juce::DrawableButton& getClearButton() noexcept { return clearButton; }

    /** The clear button's cross, about 12.7 units square with rounded ends. */
    static juce::Path createCrossIcon();

    //==============================================================================
    void midiMappingChanged (ParamsMidiMapper*, const juce::String& paramID, int cc) override;
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void colourChanged() override;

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

private:
    void timerCallback() override;
    void showCC (int cc);

    juce::WeakReference<ParamsMidiMapper> mapper;
    juce::Label label;
    juce::DrawableButton clearButton { "clear", juce::DrawableButton::ImageStretched };
    juce::String paramID;
    int shownCC = -1;
    std::atomic<int> pendingCC { -1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCCLearnComponent)
};

} // namespace vantel
