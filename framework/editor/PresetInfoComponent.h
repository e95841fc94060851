#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

class PresetFileManager;

/** The panel that shows the name, bank, author and description of one preset in read-only
    fields; an empty value shows "-" (an empty description shows nothing).
*/
class PresetInfoComponent : public juce::Component,
                            private juce::AsyncUpdater
{
public:
    PresetInfoComponent();
    ~PresetInfoComponent() override;

    void setPresetName (const juce::String& text);
    void setBankName (const juce::String& text);
    void setAuthor (const juce::String& text);
    void setDescription (const juce::String& text);

    /** Shows a preset file: name and bank from its path, author and description from the file
        when the manager accepts it as a preset. */
    void showFile (const juce::File& file, const PresetFileManager* manager);

    /** Shows the empty texts in all four fields. */
    void clear();

    /** The height of the panel's texts, set by the presets browser's layout (-1 until set). */
    void setTextHeight (float newHeight);
    float getTextHeight() const noexcept                { return textHeight; }

    juce::TextEditor& getNameField() noexcept           { return nameField; }
    juce::TextEditor& getBankField() noexcept           { return bankField; }
    juce::TextEditor& getAuthorField() noexcept         { return authorField; }
    juce::TextEditor& getDescriptionField() noexcept    { return descriptionField; }
    juce::Label& getNameLabel() noexcept                { return nameLabel; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;

    //==============================================================================
    /** Layout and drawing that PresetInfoComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void drawPresetInfoBackground (juce::Graphics&, PresetInfoComponent& panel) = 0;
        virtual void layoutPresetInfoComponent (PresetInfoComponent& panel, juce::Label& nameLabel, juce::TextEditor& nameField,
                                                juce::Label& bankLabel, juce::TextEditor& bankField, juce::Label& authorLabel,
                                                juce::TextEditor& authorField, juce::Label& descriptionLabel,
                                                juce::Component& descriptionField) = 0;
    };

private:
    void handleAsyncUpdate() override   { resized(); }
    static void show (juce::TextEditor& field, const juce::String& text, const juce::String& emptyText);

    const juce::String emptyName { "-" }, emptyBank { "-" }, emptyAuthor { "-" }, emptyDescription;
    juce::Label nameLabel, bankLabel, authorLabel, descriptionLabel;
    juce::TextEditor nameField, bankField, authorField, descriptionField;
    float textHeight = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetInfoComponent)
};

} // namespace vantel
