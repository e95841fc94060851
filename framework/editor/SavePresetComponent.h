#pragma once

#include "framework/core/ConcurrentListenerList.h"
#include "framework/editor/PresetsBanksTreeComponent.h"
#include "framework/editor/SavePresetComponentListener.h"
#include "framework/gui/FocusKeepingTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantel
{

class CreateBankComponent;
class PresetFileManager;

/** The save-preset form: a name, a bank (a folder under the manager's user folder, chosen in a
    bank tree), an author and a description; Save writes the current state as a preset file.

    Further pages of the same component confirm overwriting an existing file, report that no
    bank is selected, and report a name that cannot be a file name or a save that failed; a
    strip that slides in from the bottom creates a new bank. It can be placed in any parent
    component (the save window shows it).
*/
class SavePresetComponent : public juce::Component,
                            public juce::Button::Listener,
                            public juce::TextEditor::Listener
{
public:
    enum Page
    {
        Form = 1,
        ReplaceConfirmation = 2,
        NoBankSelected = 3,
        Message = 4     ///< a refused name or a failed save, with an OK button
    };

    /** With a null manager the form saves nothing. */
    SavePresetComponent (PresetFileManager* manager, int folderIconStyle);
    ~SavePresetComponent() override;

    /** Listeners are called most recently added first; adding twice or null is ignored. */
    void addListener (SavePresetComponentListener* l)       { listeners.add (l); }
    void removeListener (SavePresetComponentListener* l)    { listeners.remove (l); }

    /** Makes exactly the components of the visible page visible. */
    void showPage();

    /** Back to the form with the bank strip closed and the name field focused (texts stay). */
    void showForm();

    /** The page that says a save failed, as the form shows it after its own failed save. */
    void showSaveFailedMessage();

    int getVisiblePage() const noexcept                     { return visiblePage; }

    /** Creates a bank of that name (cleaned to a legal folder name) in the bank folder, selects
        it, and closes the strip. */
    void createNewBank (const juce::String& name);
    void hideCreateBankPanel();

    /** Whether a typed name can be a preset's file name in the chosen bank. */
    static bool isAcceptablePresetName (const juce::String& name);

    /** The folder name a typed bank name becomes (empty when nothing is left). */
    static juce::String cleanBankName (const juce::String& name);

    juce::TextEditor& getNameField() noexcept               { return nameField; }
    juce::TextEditor& getAuthorField() noexcept             { return authorField; }
    juce::TextEditor& getDescriptionField() noexcept        { return descriptionField; }
    juce::TextButton& getSaveButton() noexcept              { return saveButton; }
    juce::TextButton& getCancelButton() noexcept            { return cancelButton; }
    juce::TextButton& getNewBankButton() noexcept           { return newBankButton; }
    juce::TextButton& getReplaceButton() noexcept           { return replaceButton; }
    juce::TextButton& getReplaceCancelButton() noexcept     { return replaceCancelButton; }
    juce::TextButton& getNoBankOkButton() noexcept          { return noBankOkButton; }
    juce::TextButton& getMessageOkButton() noexcept         { return messageOkButton; }
    juce::Label& getMessageLabel() noexcept                 { return messageLabel; }
    PresetsBanksTreeComponent& getBankTree() noexcept       { return *bankTree; }
    CreateBankComponent& getCreateBankPanel() noexcept      { return *createBankPanel; }
    const juce::File& getBankFolder() const noexcept        { return bankFolder; }
    const juce::File& getRootFolder() const noexcept        { return rootFolder; }

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;

    void lookAndFeelChanged() override;
    void colourChanged() override;
    void resized() override;
    void paint (juce::Graphics&) override;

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
        /** The page that reports a refused name or a failed save: its headline as the replace
            page's, its explanation below on as many lines as it needs, the OK button as the
            no-bank page's. */
        virtual void layoutMessagePanel (SavePresetComponent& form, juce::Label& headline, juce::Label& explanation,
                                         juce::Button& okButton) = 0;
        virtual int getCreateBankPanelHeight (SavePresetComponent& form) = 0;
    };

private:
    void save (const juce::File& file);
    void showMessage (const juce::String& first, const juce::String& second);
    void setPage (int page);
    void closeForm();
    juce::Array<juce::Component*> getPageComponents (int page);

    ConcurrentListenerList<SavePresetComponentListener> listeners;
    PresetFileManager* manager;
    juce::File rootFolder;

    juce::Label nameLabel, bankLabel, authorLabel, descriptionLabel;
    FocusKeepingTextEditor nameField, authorField, descriptionField;
    std::unique_ptr<PresetsBanksTreeComponent> bankTree;
    juce::TextButton newBankButton, saveButton, cancelButton;

    juce::Label existsLabel, replaceQuestionLabel;
    juce::TextButton replaceCancelButton, replaceButton;

    juce::Label noBankLabel, noBankHintLabel;
    juce::TextButton noBankOkButton;

    juce::Label messageLabel, messageHintLabel;
    juce::TextButton messageOkButton;

    std::unique_ptr<CreateBankComponent> createBankPanel;
    int createBankPanelHeight = 38;
    juce::ComponentAnimator animator;

    juce::File bankFolder, pendingFile;
    int visiblePage = Form;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SavePresetComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePresetComponent)
};

} // namespace vantel
