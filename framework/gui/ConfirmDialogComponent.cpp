/*
 * Shows a centred message with a cancel button and a confirm button and tells listeners which one
 * was clicked. Layout is left to a VantelLookAndFeel, and colours come from the framework's colour
 * IDs.
 */
#include "framework/gui/ConfirmDialogComponent.h"

#include "framework/gui/VantelColourIds.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

ConfirmDialogComponent::ConfirmDialogComponent (const juce::String& message, const juce::String& cancelText,
                                                const juce::String& confirmText)
    : messageLabel ({}, message),
      cancelButton (cancelText),
      confirmButton (confirmText)
{
    // The label gets its own LookAndFeel_V3 member, which the destructor clears from the label
    // again.
    messageLabel.setLookAndFeel (&labelLookAndFeel);
    messageLabel.setJustificationType (juce::Justification::centred);

    for (auto* c : std::initializer_list<juce::Component*> { &messageLabel, &cancelButton, &confirmButton })
        addAndMakeVisible (c);

    cancelButton.addListener (this);
    confirmButton.addListener (this);
    // The initial colours and opacity go through the same path as later colour changes.
    colourChanged();
}

ConfirmDialogComponent::~ConfirmDialogComponent()
{
    cancelButton.removeListener (this);
    confirmButton.removeListener (this);
    messageLabel.setLookAndFeel (nullptr);
}

void ConfirmDialogComponent::buttonClicked (juce::Button* b)
{
    // Any button other than cancel, in practice confirm, reports cancelled as false.
    const bool cancelled = (b == &cancelButton);
    listeners.call ([&] (Listener& l) { l.confirmDialogClosed (this, cancelled); });
}

void ConfirmDialogComponent::resized()
{
    // Without a VantelLookAndFeel no layout happens, and the children keep their current bounds.
    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
        lf->layoutConfirmDialogComponent (*this, messageLabel, cancelButton, confirmButton);
}

void ConfirmDialogComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (VantelColourIds::confirmDialogBackgroundColourId));
}

void ConfirmDialogComponent::colourChanged()
{
    // The component is opaque only when the background alpha is 255; any translucent background
    // lets the parent paint beneath it.
    setOpaque (findColour (VantelColourIds::confirmDialogBackgroundColourId).getAlpha() == 255);
    messageLabel.setColour (juce::Label::textColourId, findColour (VantelColourIds::confirmDialogTextColourId));
    repaint();
}

} // namespace vantel
