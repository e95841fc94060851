#include "framework/gui/VantelLookAndFeel.h"

#include "framework/gui/VantelLookAndFeelHelpers.h"

namespace vantel
{

namespace
{
    using juce::roundToInt;
    using namespace VantelLookAndFeelHelpers;

    // A size as a fraction of the enclosing editor's height, never below minimum; fallback
    // outside an editor.
    float editorRelativeSize (const juce::Component& component, float fraction, float minimum, float fallback)
    {
        if (auto* editor = findEditor (component))
            return juce::jmax (minimum, (float) editor->getHeight() * fraction);

        return fallback;
    }
}

//==============================================================================
// Widgets

int VantelLookAndFeel::getButtonsListBoxRowHeight (ButtonsListBox& listBox)
{
    return listBox.getRowHeight();
}

void VantelLookAndFeel::drawMidiLearnOverlay (juce::Graphics& g, juce::Component& widget, bool isMouseOver,
                                              bool learnPopupOpen)
{
    g.setColour (findColour ((isMouseOver || learnPopupOpen) ? VantelColourIds::midiLearnOverlayActiveColourId
                                                             : VantelColourIds::midiLearnOverlayColourId));

    const int W = widget.getWidth();
    const int H = widget.getHeight();
    const int a = roundToInt (0.1f * (float) W);
    const int b = roundToInt (0.1f * (float) H);

    g.fillRect (0, 0, a, 1);
    g.fillRect (0, 0, 1, b);
    g.fillRect (W - a, 0, a, 1);
    g.fillRect (W - 1, 0, 1, b);
    g.fillRect (0, H - b, 1, b);
    g.fillRect (0, H - 1, a, 1);
    g.fillRect (W - 1, H - b, 1, b);
    g.fillRect (W - a, H - 1, a, 1);
}

int VantelLookAndFeel::getMidiCCLearnComponentWidth (juce::Component& widget)
{
    if (auto* editor = findEditor (widget))
        return juce::jmax (80, roundToInt (0.1f * (float) editor->getWidth()));

    return 80;
}

int VantelLookAndFeel::getMidiCCLearnComponentHeight (juce::Component& widget)
{
    if (auto* editor = findEditor (widget))
        return juce::jmax (20, roundToInt (0.025f * (float) editor->getWidth()));

    return 20;
}

void VantelLookAndFeel::layoutMidiCCLearnComponent (MidiCCLearnComponent& component, juce::Label& label,
                                                    juce::Button& clearButton, const juce::String&)
{
    const int W = component.getWidth();
    const int H = component.getHeight();

    label.setBounds (0, 0, W, H);
    label.setFont (label.getFont().withHeight ((float) H));

    const int c = roundToInt (0.125f * (float) W);
    clearButton.setBounds (W - roundToInt (1.5f * (float) c), roundToInt ((float) (H - c + 1) / 2.0f), c, c);
}

void VantelLookAndFeel::drawFilledPathButton (juce::Graphics& g, FilledPathButton& button, bool isMouseOver,
                                              bool isButtonDown, const juce::BorderSize<int>& margins)
{
    const bool disabled = isDisabledOrParentDisabled (button);
    if (disabled)
        isMouseOver = false;

    const int W = button.getWidth();
    const int H = button.getHeight();
    const int ix = juce::jmax (W / 4, juce::jmin (roundToInt (0.3f * (float) W), 3));
    const int iy = juce::jmax (H / 4, juce::jmin (roundToInt (0.3f * (float) H), 3));

    auto area = juce::Rectangle<float> ((float) (ix + margins.getLeft()), (float) (iy + margins.getTop()),
                                        (float) (juce::jmax (0, W - 2 * ix) - margins.getRight() - margins.getLeft()),
                                        (float) (juce::jmax (0, H - 2 * iy) - margins.getBottom() - margins.getTop()));

    if (button.getComponentEffect() != nullptr)
        area = area.reduced (juce::jmin (2.0f, area.getWidth() * 0.5f), juce::jmin (2.0f, area.getHeight() * 0.5f));

    if (button.getToggleState())
        area = area.reduced (0.04f * area.getWidth(), 0.04f * area.getHeight());

    const juce::Path* path = &button.getNormalPath();
    int colourId = FilledPathButton::fillColourId;

    if (button.getToggleState() || isButtonDown)
    {
        path = &button.getOnPath();
        colourId = FilledPathButton::fillOnColourId;
    }
    else if (isMouseOver)
    {
        path = &button.getOverPath();
        colourId = FilledPathButton::fillOverColourId;
    }

    auto colour = button.findColour (colourId);
    if (disabled)
        colour = colour.withMultipliedAlpha (0.5f);

    if (path->isEmpty() || area.isEmpty())
        return;

    g.setColour (colour);
    g.fillPath (*path, path->getTransformToScaleToFit (area, true));
}

juce::Font VantelLookAndFeel::getPopupBubbleFont (juce::Component& owner)
{
    return monoFont.withHeight (editorRelativeSize (owner, 1.0f / 35.0f, 11.0f, 20.0f));
}

int VantelLookAndFeel::getPopupBubblePlacements()
{
    return juce::BubbleComponent::above | juce::BubbleComponent::below
         | juce::BubbleComponent::left | juce::BubbleComponent::right;
}

//==============================================================================
// Function editor, multi-slider and draggable items

void VantelLookAndFeel::drawFunctionBackground (juce::Graphics& g, FunctionComponent&)
{
    g.fillAll (findColour (VantelColourIds::functionBackgroundColourId));
}

int VantelLookAndFeel::getFunctionPointSize (FunctionComponent& editor)
{
    return roundToInt (0.012f * (float) editor.getWidth());
}

void VantelLookAndFeel::drawFunctionPoint (juce::Graphics& g, FunctionComponent& editor, juce::Point<float> position,
                                           bool isSelected, bool isUnderMouse)
{
    const float size = (float) getFunctionPointSize (editor);
    const auto centre = editor.toComponent (position);

    g.setColour (findColour (VantelColourIds::functionBackgroundColourId));
    g.fillEllipse (juce::Rectangle<float> (2.0f * (size + 1.0f), 2.0f * (size + 1.0f)).withCentre (centre));

    auto colour = findColour (isSelected ? VantelColourIds::functionSelectedPointColourId
                                         : VantelColourIds::functionPointColourId);
    if (isUnderMouse)
        colour = colour.brighter (0.4f);
    if (isDisabledOrParentDisabled (editor))
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> (2.0f * size, 2.0f * size).withCentre (centre));
}

void VantelLookAndFeel::drawFunctionCurve (juce::Graphics& g, FunctionComponent& editor, const juce::Path& curve,
                                           const juce::Array<juce::Point<float>>& handles)
{
    g.setColour (findColour (VantelColourIds::functionBackgroundColourId).darker (0.4f));
    g.strokePath (curve, juce::PathStrokeType (2.5f));

    g.setColour (findColour (VantelColourIds::functionCurveColourId));
    g.strokePath (curve, juce::PathStrokeType (1.5f));

    const float size = (float) getFunctionPointSize (editor) * 0.5f + 1.0f;
    g.setColour (findColour (VantelColourIds::functionPointColourId));

    for (auto handle : handles)
        g.drawEllipse (juce::Rectangle<float> (2.0f * size, 2.0f * size).withCentre (handle), 1.0f);
}

void VantelLookAndFeel::drawMultiSlider (juce::Graphics& g, MultiSliderComponent& slider)
{
    // The slider's own colours, which also decide whether it is opaque.
    g.fillAll (slider.findColour (VantelColourIds::multiSliderBackgroundColourId));

    const auto inner = slider.getLocalBounds().toFloat().reduced (1.0f);
    const auto bar = slider.findColour (VantelColourIds::multiSliderBarColourId);

    g.setColour (bar.brighter (0.8f));
    g.drawRect (inner, 1.0f);
    g.setColour (bar);
    g.drawRect (inner, (float) getMultiSliderOutlineThickness (slider));
}

int VantelLookAndFeel::getMultiSliderSpacing (MultiSliderComponent& slider)
{
    return juce::jlimit (1, 4, slider.getWidth() / 100);
}

int VantelLookAndFeel::getMultiSliderBarThickness (MultiSliderComponent& slider)
{
    return juce::jlimit (2, 8, slider.getHeight() / 50);
}

int VantelLookAndFeel::getMultiSliderOutlineThickness (MultiSliderComponent&)
{
    return 1;
}

juce::Rectangle<int> VantelLookAndFeel::getDraggableComponentContentBounds (DraggableComponent& item)
{
    return { 0, (int) (0.06f * (float) item.getHeight()), item.getWidth(), (int) (0.94f * (float) item.getHeight()) };
}

void VantelLookAndFeel::drawDraggableComponent (juce::Graphics& g, DraggableComponent& item, bool isDragged)
{
    const auto content = getDraggableComponentContentBounds (item).toFloat();

    g.setColour (findColour (VantelColourIds::draggableComponentBackgroundColourId));
    g.fillRoundedRectangle (content, (float) (int) (0.02f * content.getHeight()));

    if (! item.isEnabled())
        return;

    // The grip: three short bars at the top of the content.
    g.setColour (findColour (isDragged ? VantelColourIds::draggableComponentHandleDraggedColourId
                                       : VantelColourIds::draggableComponentHandleColourId));
    const float gripWidth = 0.2f * content.getWidth();
    const float x = content.getCentreX() - gripWidth * 0.5f;

    for (int i = 0; i < 3; ++i)
        g.fillRect (x, content.getY() + 4.0f + 3.0f * (float) i, gripWidth, 1.0f);
}

void VantelLookAndFeel::drawDraggableComponentHighlight (juce::Graphics& g, DraggableComponent& item, bool isDragged)
{
    g.setColour (findColour (isDragged ? VantelColourIds::draggableComponentHighlightDraggedColourId
                                       : VantelColourIds::draggableComponentHighlightColourId));
    drawInsetRoundedRectangle (g, item.getLocalBounds().toFloat(), 6.0f);
}

void VantelLookAndFeel::drawDraggableComponentsSlot (juce::Graphics& g, DraggableComponentsSlot&,
                                                     const juce::Array<juce::Rectangle<int>>& cells)
{
    g.fillAll (findColour (VantelColourIds::draggableSlotBackgroundColourId));

    for (const auto& cell : cells)
    {
        g.setColour (findColour (VantelColourIds::draggableSlotCellColourId));
        g.fillRoundedRectangle (cell.toFloat(), 6.0f);
        g.setColour (findColour (VantelColourIds::draggableSlotOutlineColourId));
        drawInsetRoundedRectangle (g, cell.toFloat(), 6.0f);
    }
}

} // namespace vantel
