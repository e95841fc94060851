#include "framework/gui/VantelLookAndFeel_DocumentWindowButton.h"

namespace vantel
{

VantelLookAndFeel_DocumentWindowButton::VantelLookAndFeel_DocumentWindowButton (const juce::String& name,
                                                                                juce::Colour c,
                                                                                const juce::Path& normal,
                                                                                const juce::Path& toggled)
    : juce::Button (name), colour (c), normalShape (normal), toggledShape (toggled)
{
}

juce::Button* VantelLookAndFeel_DocumentWindowButton::create (int buttonType)
{
    constexpr float thickness = 0.2f;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        juce::Path shape;
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        return new VantelLookAndFeel_DocumentWindowButton ("close", juce::Colour (0xffdd11ee), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        juce::Path shape;
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return new VantelLookAndFeel_DocumentWindowButton ("minimise", juce::Colour (0xffaa8811), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        juce::Path shape;
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        juce::Path outline;
        outline.startNewSubPath (45.0f, 100.0f);
        outline.lineTo (0.0f, 100.0f);
        outline.lineTo (0.0f, 0.0f);
        outline.lineTo (100.0f, 0.0f);
        outline.lineTo (100.0f, 45.0f);
        outline.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);

        juce::Path toggled;
        juce::PathStrokeType (30.0f).createStrokedPath (toggled, outline);
        return new VantelLookAndFeel_DocumentWindowButton ("maximise", juce::Colour (0xff119911), shape, toggled);
    }

    return nullptr;
}

void VantelLookAndFeel_DocumentWindowButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    auto background = juce::Colour (0xff808080);

    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        background = window->findColour (juce::ResizableWindow::backgroundColourId);

    const int d = 2 * juce::roundToInt (0.65f * juce::jmin ((float) getWidth() / 2.0f, (float) getHeight() / 2.0f));
    const juce::Rectangle<float> square ((float) getWidth() / 2.0f - (float) d / 2.0f,
                                         (float) getHeight() / 2.0f - (float) d / 2.0f, (float) d, (float) d);

    if (isMouseOver)
    {
        const float divisor = isButtonDown ? 1.2f : 1.0f;
        const juce::Colour indianRed (0xffcd5c5c);
        g.setColour (juce::Colour ((juce::uint8) (indianRed.getRed() / divisor),
                                   (juce::uint8) (indianRed.getGreen() / divisor),
                                   (juce::uint8) (indianRed.getBlue() / divisor), (juce::uint8) 255));
    }
    else
    {
        g.setColour (background.brighter (0.2f));
    }

    g.fillRect (square);

    const bool disabled = ! isEnabled() || (getParentComponent() != nullptr && ! getParentComponent()->isEnabled());
    auto iconColour = isMouseOver ? juce::Colours::white : juce::Colour (0xff3c3c3c);

    if (disabled && ! isMouseOver)
        iconColour = iconColour.withAlpha ((juce::uint8) 0x99);

    g.setColour (iconColour);

    const auto& shape = getToggleState() ? toggledShape : normalShape;
    const auto iconArea = square.withSizeKeepingCentre (0.55f * (float) d, 0.55f * (float) d);
    g.fillPath (shape, shape.getTransformToScaleToFit (iconArea, true));
}

} // namespace vantel
