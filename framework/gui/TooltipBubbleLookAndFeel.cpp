/*
 * Draws a value bubble as a filled rounded box with a one-pixel outline, ignoring the tip point so
 * no arrow appears.
 */
#include "framework/gui/TooltipBubbleLookAndFeel.h"

namespace vantel
{

void TooltipBubbleLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble,
                                           const juce::Point<float>&, const juce::Rectangle<float>& body)
{
    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillRoundedRectangle (body, 3.0f);

    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    // The half-pixel inset keeps the one-pixel stroke inside the body, and jmax stops a body under
    // a pixel wide from giving a negative size.
    g.drawRoundedRectangle (body.getX() + 0.5f, body.getY() + 0.5f, juce::jmax (0.0f, body.getWidth() - 1.0f),
                            juce::jmax (0.0f, body.getHeight() - 1.0f), 3.0f, 1.0f);
}

} // namespace vantel
