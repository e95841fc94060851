#include "framework/editor/PresetInfoComponent.h"

#include "framework/core/PresetFileManager.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

PresetInfoComponent::PresetInfoComponent()
    : nameLabel ({}, juce::translate ("Name") + ":"),
      bankLabel ({}, juce::translate ("Bank") + ":"),
      authorLabel ({}, juce::translate ("Author") + ":"),
      descriptionLabel ({}, juce::translate ("Description") + ":")
{
    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
    {
        label->setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (label);
    }

    for (auto* field : { &nameField, &bankField, &authorField, &descriptionField })
    {
        field->setEnabled (false);
        field->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (field);
    }

    descriptionField.setMultiLine (true, true);

    show (nameField, {}, emptyName);
    show (bankField, {}, emptyBank);
    show (authorField, {}, emptyAuthor);
    show (descriptionField, {}, emptyDescription);

    colourChanged();
}

PresetInfoComponent::~PresetInfoComponent()
{
    cancelPendingUpdate();
}

void PresetInfoComponent::show (juce::TextEditor& field, const juce::String& text, const juce::String& emptyText)
{
    field.setText (text.isEmpty() ? emptyText : text, false);

    // A name too long for the field shows its beginning.
    field.setCaretPosition (0);
}

void PresetInfoComponent::setPresetName (const juce::String& text)
{
    show (nameField, text, emptyName);
    triggerAsyncUpdate();
}

void PresetInfoComponent::setBankName (const juce::String& text)
{
    show (bankField, text, emptyBank);
    triggerAsyncUpdate();
}

void PresetInfoComponent::setAuthor (const juce::String& text)
{
    show (authorField, text, emptyAuthor);
    triggerAsyncUpdate();
}

void PresetInfoComponent::setDescription (const juce::String& text)
{
    show (descriptionField, text, emptyDescription);
}

void PresetInfoComponent::showFile (const juce::File& file, const PresetFileManager* manager)
{
    if (file == juce::File())
    {
        clear();
        return;
    }

    setPresetName (file.getFileNameWithoutExtension());
    setBankName (file.getParentDirectory().getFileName());

    const bool valid = manager != nullptr && manager->isValidPreset (file);
    setAuthor (valid ? manager->getAuthorOfFile (file) : juce::String());
    setDescription (valid ? manager->getDescriptionOfFile (file) : juce::String());
}

void PresetInfoComponent::clear()
{
    setPresetName ({});
    setBankName ({});
    setAuthor ({});
    setDescription ({});
}

void PresetInfoComponent::setTextHeight (float newHeight)
{
    textHeight = newHeight;
    const juce::Font font (newHeight);

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        label->setFont (font);

    for (auto* field : { &nameField, &bankField, &authorField, &descriptionField })
        field->applyFontToAllText (font);
}

void PresetInfoComponent::resized()
{
    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
        lf->layoutPresetInfoComponent (*this, nameLabel, nameField, bankLabel, bankField, authorLabel, authorField,
                                       descriptionLabel, descriptionField);
}

void PresetInfoComponent::paint (juce::Graphics& g)
{
    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
        lf->drawPresetInfoBackground (g, *this);
}

void PresetInfoComponent::colourChanged()
{
    setOpaque (false);

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        label->setColour (juce::Label::textColourId, findColour (VantelColourIds::presetInfoLabelColourId));

    const auto textColour = findColour (VantelColourIds::presetInfoTextColourId);

    for (auto* field : { &nameField, &bankField, &authorField, &descriptionField })
    {
        field->setColour (juce::TextEditor::textColourId, textColour);
        field->applyColourToAllText (textColour, true);
    }

    repaint();
}

} // namespace vantel
