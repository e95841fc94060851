#include "framework/editor/CreateBankComponent.h"

#include "framework/editor/SavePresetComponent.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

CreateBankComponent::CreateBankComponent (SavePresetComponent* ownerToUse)
    : createButton (juce::translate ("create bank")),
      cancelButton (juce::translate ("cancel")),
      owner (ownerToUse)
{
    nameField.addListener (this);
    createButton.setEnabled (false);
    createButton.addListener (this);
    cancelButton.addListener (this);

    addAndMakeVisible (nameField);
    addAndMakeVisible (createButton);
    addAndMakeVisible (cancelButton);
    lookAndFeelChanged();
}

CreateBankComponent::~CreateBankComponent()
{
    nameField.removeListener (this);
    createButton.removeListener (this);
    cancelButton.removeListener (this);
}

void CreateBankComponent::buttonClicked (juce::Button* button)
{
    if (owner == nullptr)
        return;

    if (button == &createButton)
    {
        if (nameField.getText().isNotEmpty())
            owner->createNewBank (nameField.getText());
        else
            owner->hideCreateBankPanel();
    }
    else if (button == &cancelButton)
    {
        owner->hideCreateBankPanel();
    }
}

void CreateBankComponent::textEditorTextChanged (juce::TextEditor&)
{
    createButton.setEnabled (nameField.getText().isNotEmpty());
}

void CreateBankComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    buttonClicked (&createButton);
}

void CreateBankComponent::lookAndFeelChanged()
{
    const auto accent = findColour (VantelColourIds::accentColourId);
    nameField.setTextToShowWhenEmpty (juce::translate ("new bank name"), accent.darker (0.2f));
    nameField.setColour (juce::TextEditor::outlineColourId, accent.darker (0.4f));
    resized();
}

void CreateBankComponent::resized()
{
    const int W = getWidth();
    const int H = getHeight();
    const int m = juce::roundToInt (0.13f * (float) H);
    const int b = juce::roundToInt (0.685f * (float) H);
    const int t = (H - b) / 2;
    const int r = juce::jmax (0, H - 2 * t);
    const int span = juce::jmax (0, W - 2 * m);

    const int cancelWidth = juce::jmin (span, getLookAndFeel().getTextButtonWidthToFitText (cancelButton, b));
    cancelButton.setBounds (m + span - cancelWidth, t, cancelWidth, r);

    const int createWidth = juce::jmin (span, getLookAndFeel().getTextButtonWidthToFitText (createButton, b));
    createButton.setBounds (cancelButton.getX() - m - createWidth, t, createWidth, r);

    nameField.setBounds (m, t, juce::jmax (0, createButton.getX() - m - m), r);

    // The hint shows whole in every language: a long translation makes the field's font smaller.
    juce::Font font (0.9f * (float) r);
    const auto hintWidth = font.getStringWidthFloat (nameField.getTextToShowWhenEmpty());
    const auto room = (float) (nameField.getWidth() - nameField.getBorder().getLeftAndRight() - nameField.getLeftIndent() - 2);

    if (room > 0.0f && hintWidth > room)
        font.setHeight (font.getHeight() * room / hintWidth);

    nameField.applyFontToAllText (font);
}

void CreateBankComponent::paint (juce::Graphics& g)
{
    auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel());

    if (lf == nullptr)
        return;

    const float W = (float) getWidth();
    const float H = (float) getHeight();
    const juce::Colour base (0xffd3d3d3);

    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 1.0f, W, juce::jmax (0.0f, H - 1.0f),
                               juce::jmin (W / 2.0f, 4.0f), juce::jlimit (0.0f, 4.0f, (H - 1.0f) / 2.0f),
                               false, false, true, true);
    g.setColour (base.darker (0.1f));
    g.fillPath (shape);

    g.setColour (base.darker (0.3f));
    lf->drawHorizontalSeparator (g, 0, 0.0f, W, true);
}

} // namespace vantel
