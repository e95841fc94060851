#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A message with a cancel button (first) and a confirm button (second) that tells its listeners
    which one was pressed. It never hides or closes itself: its owner does that in its listener.
*/
class ConfirmDialogComponent : public juce::Component,
                               public juce::Button::Listener
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void confirmDialogClosed (ConfirmDialogComponent*, bool cancelled) = 0;
    };

    //==============================================================================
    ConfirmDialogComponent (const juce::String& message = {}, const juce::String& cancelText = {},
                            const juce::String& confirmText = {});
    ~ConfirmDialogComponent() override;

    void addListener (Listener* listener)               { listeners.add (listener); }
    void removeListener (Listener* listener)            { listeners.remove (listener); }

    juce::Label& getMessageLabel() noexcept             { return messageLabel; }
    juce::TextButton& getCancelButton() noexcept        { return cancelButton; }
    juce::TextButton& getConfirmButton() noexcept       { return confirmButton; }

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;

    //==============================================================================
    /** Layout and drawing that ConfirmDialogComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void layoutConfirmDialogComponent (ConfirmDialogComponent& dialog, juce::Label& messageLabel,
                                                    juce::TextButton& cancelButton, juce::TextButton& confirmButton) = 0;
    };

private:
    juce::ListenerList<Listener> listeners;
    juce::LookAndFeel_V3 labelLookAndFeel;
    juce::Label messageLabel;
    juce::TextButton cancelButton, confirmButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmDialogComponent)
};

} // namespace vantel
