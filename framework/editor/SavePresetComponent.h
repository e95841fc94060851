#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The save-preset form: name, author and description fields, the bank tree and the buttons.
*/
class SavePresetComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that SavePresetComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** bankTree is the bank folder tree; its item height follows the form's size. */
        virtual void layoutSavePresetForm (SavePresetComponent& form, juce::Label& nameLabel, juce::TextEditor& nameField,
                                           juce::Label& authorLabel, juce::TextEditor& authorField, juce::Label& descriptionLabel,
                                           juce::TextEditor& descriptionField, juce::Button& newBankButton, juce::Button& saveButton,
                                           juce::Button& cancelButton, juce::Label& bankLabel, juce::Component& bankTree) = 0;
        virtual void layoutPresetExistsPanel (SavePresetComponent& form, juce::Label& firstLabel, juce::Label& secondLabel,
                                              juce::Button& cancelButton, juce::Button& replaceButton) = 0;
        virtual void layoutNoBankSelectedPanel (SavePresetComponent& form, juce::Label& firstLabel, juce::Label& secondLabel,
                                                juce::Button& okButton) = 0;
        virtual int getCreateBankPanelHeight (SavePresetComponent& form) = 0;
    };
};

} // namespace vantel
