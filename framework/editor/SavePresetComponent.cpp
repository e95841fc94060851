/*
 * Implements a save-preset form whose four pages are sets of child components in one component;
 * visiblePage decides which set is visible. A Save click checks the bank, then the name, then
 * whether the file exists, and either asks to replace it or saves. Refusals switch to a message
 * page, and a successful save notifies the listeners. A new-bank strip, collapsed to height 0 at
 * the bottom edge, is animated open and closed by the same animator that resized and showForm
 * reset.
 */
#include "framework/editor/SavePresetComponent.h"

#include "framework/core/PresetFileManager.h"
#include "framework/editor/CreateBankComponent.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

// bankFolder is declared after rootFolder, so it starts as the root; with a null manager both are
// empty files.
SavePresetComponent::SavePresetComponent (PresetFileManager* managerToUse, int folderIconStyle)
    : manager (managerToUse),
      rootFolder (managerToUse != nullptr ? managerToUse->getUserFolder() : juce::File()),
      nameLabel ({}, juce::translate ("Name") + ":"),
      bankLabel ({}, juce::translate ("Bank") + ":"),
      authorLabel ({}, juce::translate ("Author") + ":"),
      descriptionLabel ({}, juce::translate ("Description") + ":"),
      newBankButton (juce::translate ("new bank") + "..."),
      saveButton (juce::translate ("save")),
      cancelButton (juce::translate ("cancel")),
      existsLabel ({}, juce::translate ("A preset with this name already exists!")),
      replaceQuestionLabel ({}, juce::translate ("Do you want to replace it?")),
      replaceCancelButton (juce::translate ("cancel")),
      replaceButton (juce::translate ("replace")),
      noBankLabel ({}, juce::translate ("No presets bank selected!")),
      noBankHintLabel ({}, juce::translate ("Please select an existing one if any, or create a new one with the \"new bank\" button.")),
      noBankOkButton (juce::translate ("OK")),
      messageOkButton (juce::translate ("OK")),
      bankFolder (rootFolder)
{
    // The tree must exist before the page loop below, since the Form page list holds
    // bankTree.get().
    bankTree = std::make_unique<PresetsBanksTreeComponent> (rootFolder, folderIconStyle);
    descriptionField.setMultiLine (true, true);
    descriptionField.setReturnKeyStartsNewLine (true);
    // Save stays disabled until the name field holds text; textEditorTextChanged keeps it in step.
    saveButton.setEnabled (false);
    nameField.addListener (this);

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        label->setJustificationType (juce::Justification::centredLeft);

    for (auto* label : { &existsLabel, &replaceQuestionLabel, &noBankLabel, &noBankHintLabel, &messageLabel })
        label->setJustificationType (juce::Justification::centred);

    messageHintLabel.setJustificationType (juce::Justification::centredTop);

    // Every page's components are added hidden; showPage below reveals only the Form page.
    for (int page = Form; page <= Message; ++page)
        for (auto* c : getPageComponents (page))
            addChildComponent (c);

    for (auto* button : { &newBankButton, &saveButton, &cancelButton, &replaceCancelButton, &replaceButton,
                          &noBankOkButton, &messageOkButton })
        button->addListener (this);

    // The strip is added after the pages, so it sits in front of them as it slides up.
    createBankPanel = std::make_unique<CreateBankComponent> (this);
    addAndMakeVisible (*createBankPanel);

    showPage();
    // These apply the initial colours, the placeholder text and, through resized, the layout.
    colourChanged();
    lookAndFeelChanged();
}

SavePresetComponent::~SavePresetComponent()
{
    // Pending animations are dropped without moving to their targets, before the members they
    // touch are destroyed.
    animator.cancelAllAnimations (false);
    nameField.removeListener (this);

    for (auto* button : { &newBankButton, &saveButton, &cancelButton, &replaceCancelButton, &replaceButton,
                          &noBankOkButton, &messageOkButton })
        button->removeListener (this);
}

juce::Array<juce::Component*> SavePresetComponent::getPageComponents (int page)
{
    switch (page)
    {
        case Form:
            return { &nameLabel, &nameField, &bankLabel, bankTree.get(), &newBankButton, &saveButton, &cancelButton,
                     &authorLabel, &authorField, &descriptionLabel, &descriptionField };
        case ReplaceConfirmation:   return { &existsLabel, &replaceQuestionLabel, &replaceCancelButton, &replaceButton };
        case NoBankSelected:        return { &noBankLabel, &noBankHintLabel, &noBankOkButton };
        case Message:               return { &messageLabel, &messageHintLabel, &messageOkButton };
        default:                    return {};
    }
}

//==============================================================================
void SavePresetComponent::showPage()
{
    // The loop relies on the page values being contiguous from Form (1) to Message (4).
    for (int page = Form; page <= Message; ++page)
        for (auto* c : getPageComponents (page))
            c->setVisible (page == visiblePage);
}

void SavePresetComponent::setPage (int page)
{
    visiblePage = page;
    showPage();
}

void SavePresetComponent::showForm()
{
    // Parking the strip at height 0 is what resized reads as closed.
    animator.cancelAnimation (createBankPanel.get(), false);
    createBankPanel->setBounds (0, getHeight(), getWidth(), 0);
    setPage (Form);

    // Focus is taken only when the form is on screen.
    if (isShowing())
        nameField.grabKeyboardFocus();
}

void SavePresetComponent::closeForm()
{
    // The save window hides itself when it hears this.
    listeners.call ([this] (SavePresetComponentListener& l) { l.savePresetComponentClosed (this); });
}

void SavePresetComponent::showSaveFailedMessage()
{
    showMessage (juce::translate ("The preset could not be saved!"),
                 juce::translate ("Please check that the bank can be written to and that the name is not too long."));
}

void SavePresetComponent::showMessage (const juce::String& first, const juce::String& second)
{
    messageLabel.setText (first, juce::dontSendNotification);
    messageHintLabel.setText (second, juce::dontSendNotification);
    setPage (Message);
}

//==============================================================================
bool SavePresetComponent::isAcceptablePresetName (const juce::String& name)
{
    // The name becomes a file in the chosen bank: nothing that leads to another folder, no
    // "." or "..", no leading dot (a hidden file no list would show), and something left
    // once the characters that file names may not hold are taken out.
    return name.trim().isNotEmpty()
        && ! name.containsAnyOf ("/\\")
        && ! name.startsWithChar ('.')
        && juce::File::createLegalFileName (name).trim().isNotEmpty();
}

// For example, "..Drums" becomes "Drums" and ".." becomes empty, which createNewBank skips.
juce::String SavePresetComponent::cleanBankName (const juce::String& name)
{
    auto cleaned = juce::File::createLegalFileName (name).trim();

    // "." and ".." would name the bank itself or its parent; a leading dot hides the folder.
    while (cleaned.startsWithChar ('.'))
        cleaned = cleaned.substring (1).trimStart();

    return cleaned;
}

// A null manager makes Save do nothing and leaves the current page as it is.
void SavePresetComponent::save (const juce::File& file)
{
    if (manager == nullptr)
        return;

    // Author and description are handed to the manager before savePresetFile is called and stay
    // set on it even if the save fails.
    manager->setDescription (descriptionField.getText());
    manager->setAuthor (authorField.getText());

    // Nothing is written before the save itself, so a failed save leaves no empty file behind;
    // the form stays open and says so.
    if (! manager->savePresetFile (file))
    {
        showSaveFailedMessage();
        return;
    }

    // Returning to the Form page first means a later showing never opens on a stale message.
    setPage (Form);
    closeForm();
}

void SavePresetComponent::buttonClicked (juce::Button* button)
{
    if (button == &newBankButton)
    {
        bankFolder = bankTree->getSelectedFolder();

        // An empty or missing selection falls back to the root; if the root is not a directory
        // either, the click does nothing.
        if (bankFolder.getFullPathName().isEmpty() || ! bankFolder.exists())
            bankFolder = rootFolder;

        if (bankFolder.isDirectory())
        {
            // The strip's height is capped by the form's: with a 30-pixel form and a 38-pixel
            // strip, it opens at y 0 with height 30, over 200 ms.
            const int h = juce::jmin (createBankPanelHeight, getHeight());
            animator.animateComponent (createBankPanel.get(), { 0, getHeight() - h, getWidth(), h }, 1.0f, 200, false, 1.0, 0.0);

            auto& field = createBankPanel->getNameField();
            // Selecting the old text lets typing replace it.
            field.selectAll();

            if (field.isShowing())
                field.grabKeyboardFocus();
        }
    }
    else if (button == &saveButton)
    {
        bankFolder = bankTree->getSelectedFolder();

        if (bankFolder.getFullPathName().isEmpty() || ! bankFolder.isDirectory())
        {
            setPage (NoBankSelected);
            return;
        }

        const auto name = nameField.getText();
        // The file is the typed name plus the manager's extension, or the bare name without a
        // manager. The parent check also requires the result to sit directly in the bank folder.
        const auto file = bankFolder.getChildFile (name + (manager != nullptr ? manager->getExtension() : juce::String()));

        if (! isAcceptablePresetName (name) || file.getParentDirectory() != bankFolder)
        {
            showMessage (juce::translate ("This name cannot be used for a preset!"),
                         juce::translate ("Please choose a name that does not start with a dot, holds no slash or backslash, "
                                          "and holds characters allowed in file names."));
            return;
        }

        if (file.exists())
        {
            // The replace button later saves this remembered file, not one rebuilt from the
            // fields.
            pendingFile = file;
            setPage (ReplaceConfirmation);
            return;
        }

        save (file);
    }
    else if (button == &cancelButton)
    {
        closeForm();
    }
    else if (button == &replaceButton)
    {
        save (pendingFile);
    }
    else if (button == &replaceCancelButton || button == &noBankOkButton || button == &messageOkButton)
    {
        // These pages all return to the form with its texts kept.
        setPage (Form);
    }
}

void SavePresetComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    // Only emptiness is tested here; a name of spaces enables Save but is refused by
    // isAcceptablePresetName on click.
    if (&editor == &nameField)
        saveButton.setEnabled (nameField.getText().isNotEmpty());
}

void SavePresetComponent::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    // Return acts as a Save click only when the button is enabled.
    if (&editor == &nameField && saveButton.isEnabled())
        buttonClicked (&saveButton);
}

//==============================================================================
void SavePresetComponent::createNewBank (const juce::String& name)
{
    // The bank is made inside bankFolder, which the new-bank click set to the selected folder or
    // the root. On an empty name or a failed creation, the selection stays and the strip still
    // closes.
    const auto cleaned = cleanBankName (name);

    if (cleaned.isNotEmpty() && manager != nullptr)
    {
        const auto newFolder = bankFolder.getChildFile (cleaned);

        if (manager->createBank (newFolder))
        {
            bankFolder = newFolder;
            bankTree->selectFolder (newFolder);
        }
    }

    hideCreateBankPanel();
}

void SavePresetComponent::hideCreateBankPanel()
{
    // Collapses the strip to height 0 at the bottom edge over 200 ms, the closed state resized and
    // showForm test for.
    animator.animateComponent (createBankPanel.get(), { 0, getHeight(), getWidth(), 0 }, 1.0f, 200, false, 1.0, 0.0);

    if (nameField.isShowing())
        nameField.grabKeyboardFocus();
}

//==============================================================================
void SavePresetComponent::lookAndFeelChanged()
{
    // Calls resized because the look-and-feel supplies both the layout and the strip height.
    nameField.setTextToShowWhenEmpty (juce::translate ("new preset"), findColour (VantelColourIds::accentColourId).darker (0.2f));
    resized();
}

void SavePresetComponent::colourChanged()
{
    // A translucent background leaves the component non-opaque, so what lies behind it is painted
    // first.
    setOpaque (findColour (VantelColourIds::savePresetBackgroundColourId).isOpaque());

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel, &existsLabel, &replaceQuestionLabel,
                         &noBankLabel, &noBankHintLabel, &messageLabel, &messageHintLabel })
        label->setColour (juce::Label::textColourId, findColour (VantelColourIds::savePresetTextColourId));

    repaint();
}

void SavePresetComponent::resized()
{
    // Without a VantelLookAndFeel, no child is laid out and the bounds stay as they were.
    auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel());

    if (lf == nullptr)
        return;

    createBankPanelHeight = lf->getCreateBankPanelHeight (*this);
    // Jumping to the animation's target first makes the open test below read the final strip
    // height, not one caught mid-slide.
    animator.cancelAnimation (createBankPanel.get(), true);

    const bool open = createBankPanel->getHeight() >= 1;
    const int h = open ? juce::jmin (getHeight(), createBankPanelHeight) : 0;
    createBankPanel->setBounds (0, getHeight() - h, getWidth(), h);

    lf->layoutSavePresetForm (*this, nameLabel, nameField, authorLabel, authorField, descriptionLabel, descriptionField,
                              newBankButton, saveButton, cancelButton, bankLabel, *bankTree);
    lf->layoutPresetExistsPanel (*this, existsLabel, replaceQuestionLabel, replaceCancelButton, replaceButton);
    lf->layoutNoBankSelectedPanel (*this, noBankLabel, noBankHintLabel, noBankOkButton);
    lf->layoutMessagePanel (*this, messageLabel, messageHintLabel, messageOkButton);
}

void SavePresetComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (VantelColourIds::savePresetBackgroundColourId));
}

} // namespace vantel
