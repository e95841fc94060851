#pragma once

#include "framework/gui/FocusKeepingTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

class SavePresetComponent;

/** The strip of the save-preset form that creates a new bank: a name field, "create bank" and
    "cancel". Its buttons do nothing once the form is gone. */
class CreateBankComponent : public juce::Component,
                            public juce::Button::Listener,
                            public juce::TextEditor::Listener
{
public:
    explicit CreateBankComponent (SavePresetComponent* owner);
    ~CreateBankComponent() override;

    juce::TextEditor& getNameField() noexcept       { return nameField; }
    juce::TextButton& getCreateButton() noexcept    { return createButton; }
    juce::TextButton& getCancelButton() noexcept    { return cancelButton; }

    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;

    void lookAndFeelChanged() override;
    void resized() override;
    void paint (juce::Graphics&) override;

private:
    FocusKeepingTextEditor nameField;
    juce::TextButton createButton, cancelButton;
    juce::WeakReference<SavePresetComponent> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreateBankComponent)
};

} // namespace vantel
