/*
 * Binds one owned button to an on/off parameter. The button shows on when the value is at or above
 * 0.5, or at or below 0.5 when inverted. A click writes 1 or 0 inside an undo transaction and a
 * change gesture. setButton swaps the button, detaching the old one's listeners before deleting
 * it.
 */
#include "framework/gui/Toggle.h"

#include "framework/core/PluginProcessor.h"

namespace vantel
{

Toggle::Toggle (PluginProcessor& p, const juce::String& paramID, juce::Button* buttonToUse, bool shouldBeInverted)
    : PluginWidget (p, paramID),
      undoManager (&p.getUndoManager())
{
    // A null button gets a default ToggleButton, so button is set after construction.
    setButton (buttonToUse, shouldBeInverted);
}

Toggle::~Toggle()
{
    releaseButton();

    if (auto* param = getParam())
        param->removeListener (this);
}

void Toggle::releaseButton()
{
    if (button != nullptr)
    {
        button->removeMouseListener (this);
        button->removeListener (this);
    }

    button.reset();
}

void Toggle::setButton (juce::Button* newButton, bool shouldBeInverted)
{
    releaseButton();
    // Every later method dereferences button, which this fallback keeps non-null.
    button.reset (newButton != nullptr ? newButton : new juce::ToggleButton());

    addAndMakeVisible (*button);
    button->setClickingTogglesState (true);
    inverted = shouldBeInverted;
    // These colours are set on any button type; they take effect where the look-and-feel reads
    // them, such as for a DrawableButton.
    button->setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    button->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);

    if (auto* param = getParam())
        param->addListener (this);

    button->addMouseListener (this, false);
    button->addListener (this);
}

void Toggle::updateFromParam()
{
    const double value = getParam()->getValue();
    // A value of exactly 0.5 shows on whether or not the toggle is inverted.
    button->setToggleState (inverted ? value <= 0.5 : value >= 0.5, juce::dontSendNotification);
    repaint();
}

void Toggle::buttonClicked (juce::Button*)
{
    auto* param = getParam();
    const bool on = button->getToggleState();

    undoManager->beginNewTransaction();
    processor.beginParamChangeGesture (param);
    // For example, an inverted toggle turned on writes 0.0.
    setParamValueFromGesture (on != inverted ? 1.0 : 0.0, undoManager);

    // The tooltip follows the new state and is set before the gesture ends; an empty one leaves
    // the current tooltip.
    const auto& text = on ? onTooltip : offTooltip;

    if (text.isNotEmpty())
        setTooltip (text);

    processor.endParamChangeGesture (param);
}

void Toggle::setTooltip (const juce::String& text)
{
    PluginWidget::setTooltip (text);
    // The button covers the whole widget, so it needs the tooltip too.
    button->setTooltip (text);
}

void Toggle::resized()
{
    button->setBounds (getLocalBounds());
}

void Toggle::colourChanged()
{
    // The button is null only between releaseButton and the reset in setButton.
    if (button != nullptr)
        button->setColour (juce::ToggleButton::textColourId, findColour (juce::ToggleButton::textColourId));
}

} // namespace vantel
