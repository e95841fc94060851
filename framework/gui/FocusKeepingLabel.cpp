#include "framework/gui/FocusKeepingLabel.h"

namespace vantel
{

FocusKeepingLabel::FocusKeepingLabel (const juce::String& componentName, const juce::String& labelText)
    : juce::Label (componentName, labelText)
{
}

juce::TextEditor* FocusKeepingLabel::createEditorComponent()
{
    auto* editor = new FocusKeepingTextEditor (getName());
    editor->applyFontToAllText (getLookAndFeel().getLabelFont (*this));
    copyAllExplicitColoursTo (*editor);

    const std::pair<int, int> editingColours[] = {
        { textWhenEditingColourId, juce::TextEditor::textColourId },
        { backgroundWhenEditingColourId, juce::TextEditor::backgroundColourId },
        { outlineWhenEditingColourId, juce::TextEditor::focusedOutlineColourId }
    };

    for (auto [labelColourId, editorColourId] : editingColours)
        if (isColourSpecified (labelColourId) || getLookAndFeel().isColourSpecified (labelColourId))
            editor->setColour (editorColourId, findColour (labelColourId));

    return editor;
}

} // namespace vantel
