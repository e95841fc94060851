/*
 * Wraps a read-only, multi-line TextEditor in a component that paints its own rounded background
 * and border. The editor is inset by one pixel so the border stays visible. Colours come from the
 * framework's colour IDs and are applied again on every colourChanged.
 */
#include "framework/gui/DisplayTextComponent.h"

#include "framework/gui/VantelColourIds.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

DisplayTextComponent::DisplayTextComponent() : editor ({}, 0)
{
    addAndMakeVisible (editor);
    editor.setReadOnly (true);
    editor.setMultiLine (true);
    editor.setFont (juce::Font ("arial", 12.0f, juce::Font::plain));
    editor.setCaretVisible (false);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    colourChanged();
    // The component is not opaque because its rounded corners leave the parent showing.
    setOpaque (false);
}

void DisplayTextComponent::setText (const juce::String& text)
{
    editor.setText (text, false);
}

void DisplayTextComponent::colourChanged()
{
    editor.setColour (juce::TextEditor::backgroundColourId, findColour (VantelColourIds::displayTextBackgroundColourId));
    editor.setColour (juce::TextEditor::textColourId, findColour (VantelColourIds::displayTextColourId));
    // setColour only affects text added later, so the existing text is recoloured as well.
    editor.applyColourToAllText (findColour (VantelColourIds::displayTextColourId));
}

void DisplayTextComponent::resized()
{
    // jmax keeps the sizes non-negative: a component 1 pixel wide gives the editor a width of 0.
    editor.setBounds (1, 1, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2));
}

void DisplayTextComponent::paint (juce::Graphics& g)
{
    // The half-pixel inset centres a 1-pixel stroke on the pixel grid inside the bounds.
    const auto inner = juce::Rectangle<float> (0.5f, 0.5f, juce::jmax (0.0f, (float) getWidth() - 1.0f),
                                               juce::jmax (0.0f, (float) getHeight() - 1.0f));

    g.setColour (findColour (VantelColourIds::displayTextBackgroundColourId));
    g.fillRoundedRectangle (inner, 2.0f);

    g.setColour (findColour (juce::TextEditor::outlineColourId));

    // A VantelLookAndFeel draws an inset border over the full bounds; otherwise a plain 1-pixel
    // rounded outline is drawn on the inner rectangle.
    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
        lf->drawInsetRoundedRectangle (g, getLocalBounds().toFloat(), 2.0f);
    else
        g.drawRoundedRectangle (inner, 2.0f, 1.0f);
}

} // namespace vantel
