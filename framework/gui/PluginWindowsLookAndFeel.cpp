#include "framework/gui/PluginWindowsLookAndFeel.h"

#include <cmath>

namespace vantel
{

namespace
{
    using juce::roundToInt;

    const juce::Colour lightGrey (0xffd3d3d3);
    const juce::Colour outlineGrey = juce::Colour (0xff808080).darker (0.15f);

    // A rectangle whose chosen corners are quarter curves of radii rx and ry, drawn as cubics
    // with their control points 0.45 of the radius from the corner.
    juce::Path roundedCorners (juce::Rectangle<float> r, float rx, float ry, bool topLeft, bool topRight,
                               bool bottomRight, bool bottomLeft)
    {
        const float l = r.getX(), t = r.getY(), rt = r.getRight(), b = r.getBottom();
        const float cx = 0.45f * rx, cy = 0.45f * ry;
        juce::Path p;

        if (topLeft)
        {
            p.startNewSubPath (l, t + ry);
            p.cubicTo (l, t + cy, l + cx, t, l + rx, t);
        }
        else
        {
            p.startNewSubPath (l, t);
        }

        if (topRight)
        {
            p.lineTo (rt - rx, t);
            p.cubicTo (rt - cx, t, rt, t + cy, rt, t + ry);
        }
        else
        {
            p.lineTo (rt, t);
        }

        if (bottomRight)
        {
            p.lineTo (rt, b - ry);
            p.cubicTo (rt, b - cy, rt - cx, b, rt - rx, b);
        }
        else
        {
            p.lineTo (rt, b);
        }

        if (bottomLeft)
        {
            p.lineTo (l + rx, b);
            p.cubicTo (l + cx, b, l, b - cy, l, b - ry);
        }
        else
        {
            p.lineTo (l, b);
        }

        p.closeSubPath();
        return p;
    }

    juce::Path triangle (float x1, float y1, float x2, float y2, float x3, float y3)
    {
        juce::Path p;
        p.addTriangle (x1, y1, x2, y2, x3, y3);
        return p;
    }
}

//==============================================================================
PluginWindowsLookAndFeel::PluginWindowsLookAndFeel()
{
    const auto e = findColour (VantelColourIds::accentColourId);
    const juce::Colour grey (0xff555555);

    auto set = [this] (std::initializer_list<int> colourIds, juce::Colour c)
    {
        for (auto colourId : colourIds)
            setColour (colourId, c);
    };

    set ({ juce::Label::textColourId }, juce::Colours::black);
    set ({ juce::TextButton::textColourOffId, juce::TextButton::textColourOnId }, juce::Colours::white);
    set ({ juce::TextButton::buttonColourId }, grey.darker (0.4f));
    set ({ juce::TextEditor::outlineColourId, juce::ListBox::outlineColourId }, lightGrey.darker (0.15f));
    set ({ juce::TextEditor::focusedOutlineColourId, juce::TextEditor::highlightColourId,
           juce::TreeView::selectedItemBackgroundColourId, juce::DirectoryContentsDisplayComponent::highlightColourId,
           juce::PopupMenu::highlightedBackgroundColourId, VantelColourIds::presetsTableSelectedRowColourId },
         e);
    set ({ juce::TextEditor::backgroundColourId, juce::TreeView::backgroundColourId,
           juce::PopupMenu::backgroundColourId },
         lightGrey.brighter (0.5f));
    set ({ VantelColourIds::presetsTableBackgroundColourId, VantelColourIds::presetPanelBackgroundColourId }, lightGrey);
    set ({ juce::ListBox::backgroundColourId }, juce::Colour (0x00ffffff));
    set ({ VantelColourIds::presetsTableHighlightedCellColourId }, e.brighter (0.3f));
    set ({ juce::PopupMenu::textColourId }, grey.darker (1.0f));
    set ({ juce::PopupMenu::highlightedTextColourId, juce::ComboBox::arrowColourId }, juce::Colours::black);
    set ({ juce::CaretComponent::caretColourId }, juce::Colour (0xff808080));
    set ({ FilledPathButton::fillOnColourId }, e.darker (0.4f));
    set ({ juce::HyperlinkButton::textColourId }, juce::Colour (0xff0000ff));
}

//==============================================================================
void PluginWindowsLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                     const juce::Colour& colour, bool isMouseOver,
                                                     bool isButtonDown)
{
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    const float r = (float) roundToInt (0.2f * h);

    auto c = colour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);

    if (isDisabledOrParentDisabled (button))
        c = c.withMultipliedAlpha (0.5f);

    if (isButtonDown)
        c = c.contrasting (0.2f);
    else if (isMouseOver)
        c = c.contrasting (0.05f);

    // Corners that meet a neighbouring button stay square.
    const bool left = ! button.isConnectedOnLeft(), right = ! button.isConnectedOnRight();

    juce::Path p;
    p.addRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), r, r,
                           left, right, left, right);
    g.setColour (c);
    g.fillPath (p);
}

juce::Font PluginWindowsLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return regularFont.withHeight (0.75f * (float) buttonHeight);
}

void PluginWindowsLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isMouseOver,
                                                 bool isButtonDown)
{
    const int height = button.getHeight();
    const float f = 0.75f * (float) height;
    const int b = roundToInt (0.9f * f);
    const bool disabled = isDisabledOrParentDisabled (button);

    drawTickBox (g, button, f / 3.0f, (float) roundToInt ((float) (height - b) / 2.0f), (float) b, (float) b,
                 button.getToggleState(), ! disabled, isMouseOver, isButtonDown);

    if (button.getButtonText().isEmpty())
        return;

    auto colour = button.findColour (juce::ToggleButton::textColourId);

    if (disabled)
        colour = colour.withMultipliedAlpha (0.5f);

    // The text keeps the gap it has from the box at its right end too, and a text longer than
    // that (a translation) is drawn smaller to stay on its one line, not squeezed.
    const int gap = roundToInt (f / 2.0f);
    const int l = b + gap;
    const int textWidth = juce::jmax (0, button.getWidth() - l - gap);
    auto font = regularFont.withHeight (f);
    const float naturalWidth = font.getStringWidthFloat (button.getButtonText());

    if (naturalWidth > (float) textWidth && textWidth > 0)
        font.setHeight (f * (float) textWidth / naturalWidth);

    g.setColour (colour);
    g.setFont (font);
    g.drawFittedText (button.getButtonText(), l, 0, textWidth, height, juce::Justification::centredLeft, 10);
}

void PluginWindowsLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y,
                                            float w, float h, bool ticked, bool isEnabled, bool isMouseOver,
                                            bool isButtonDown)
{
    const float i = h / 8.0f, k = h / 4.0f;
    const float a = isDisabledOrParentDisabled (component) ? 0.5f : 1.0f;
    const juce::Rectangle<float> box (x, y, w, h);

    auto accent = component.findColour (VantelColourIds::accentColourId).withAlpha (a);

    if (component.isMouseButtonDown())
        accent = accent.withMultipliedSaturation (1.5f);

    if (ticked)
    {
        auto* button = dynamic_cast<juce::Button*> (&component);
        const bool inRadioGroup = button != nullptr && button->getRadioGroupId() != 0;
        g.setColour ((isMouseOver && ! inRadioGroup) ? accent.brighter (0.2f) : accent);
    }
    else
    {
        const auto top = lightGrey.brighter (isMouseOver ? 0.8f : 0.4f).withAlpha (a);
        g.setGradientFill (juce::ColourGradient::vertical (top, y, top.darker (0.2f), y + h / 8.0f));
    }

    g.fillRoundedRectangle (box, k);

    if (! ticked && isButtonDown)
    {
        g.setColour (accent.darker (0.4f));
        g.drawRoundedRectangle (box.reduced (0.5f), k, 1.0f);
    }
    else
    {
        g.setColour (ticked ? accent.darker (0.4f) : outlineGrey.withAlpha (a));
        drawInsetRoundedRectangle (g, box, k);
    }

    const float s = getTickAmount (component, ticked, isButtonDown);

    if (s <= 0.0f)
        return;

    const juce::Rectangle<float> inner (x + i, y + i, juce::jmax (0.0f, w - 2.0f * i), juce::jmax (0.0f, h - 2.0f * i));
    const auto area = inner.withSizeKeepingCentre (inner.getWidth() * s, inner.getHeight() * s);

    if (area.isEmpty())
        return;

    const auto tick = getTickShape (1.0f);
    g.setColour (isEnabled ? juce::Colours::black : juce::Colour (0xff808080));
    g.fillPath (tick, tick.getTransformToScaleToFit (area, true));
}

//==============================================================================
void PluginWindowsLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                         juce::TextEditor& editor)
{
    editor.setOpaque (false);
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f);
}

void PluginWindowsLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                      juce::TextEditor& editor)
{
    if (isDisabledOrParentDisabled (editor))
        return;

    const bool focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    const auto colour = editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId
                                                   : juce::TextEditor::outlineColourId);
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);

    g.setColour (colour);
    drawInsetRoundedRectangle (g, area, 3.0f);

    if (focused && isHiResUI())
    {
        g.setColour (colour.brighter (0.4f));
        drawInsetRoundedRectangle (g, area.reduced (0.5f), 3.0f);
    }
}

//==============================================================================
void PluginWindowsLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (1, 1, box.getWidth() - box.getHeight() + 3, box.getHeight() - 3);
    label.setFont (getComboBoxFont (box));
}

void PluginWindowsLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX,
                                             int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    const float W = (float) width, H = (float) height;
    const float c = juce::jmin (4.0f, 0.2f * H);
    const bool disabled = isDisabledOrParentDisabled (box);
    const float a = disabled ? 0.5f : 1.0f;
    const bool over = box.isMouseOver (true);
    const auto accent = box.findColour (VantelColourIds::accentColourId);

    g.setColour (lightGrey.brighter (over ? 0.8f : 0.4f).withAlpha (a));
    g.fillRoundedRectangle (0.0f, 0.0f, W, H - 1.0f, c);

    if (! disabled)
    {
        g.setColour (outlineGrey.brighter (1.5f).withAlpha (a));
        drawInsetRoundedRectangle (g, { 0.0f, 0.0f, W, isHiResUI() ? H - 0.5f : H }, c);
    }

    g.setColour (outlineGrey.withAlpha (a));
    drawInsetRoundedRectangle (g, { 0.0f, 0.0f, W, H - 1.0f }, c);

    // The button column: a frame with a straight left side and rounded right corners.
    const float t = getLineThickness(), u = 0.5f * t;
    const float x0 = W - (float) buttonW + u, x1 = x0 + juce::jmax (0.0f, (float) buttonW - 2.0f * u);
    const float top = u, bottom = u + juce::jmax (0.0f, H - 1.0f - 2.0f * u);
    const float rx = juce::jmin (0.5f * (x1 - x0), c), ry = juce::jmin (0.5f * (bottom - top), c);

    g.setColour (accent.darker (0.4f).withAlpha (a));
    g.strokePath (roundedCorners ({ x0, top, x1 - x0, bottom - top }, rx, ry, false, true, true, false),
                  juce::PathStrokeType (t));

    juce::Path face;
    face.addRoundedRectangle ((float) buttonX + 0.5f, (float) buttonY + 0.5f, (float) buttonW - 1.0f,
                              (float) buttonH - 2.0f, c, c, false, true, false, true);
    g.setColour ((over ? accent.brighter (0.2f) : accent).withAlpha (a));
    g.fillPath (face);

    const float bx = (float) buttonX, by = (float) buttonY, bw = (float) buttonW, bh = (float) buttonH - 1.0f;
    auto arrows = triangle (bx + 0.5f * bw, by + 0.25f * bh, bx + 0.7f * bw, by + 0.45f * bh, bx + 0.3f * bw, by + 0.45f * bh);
    arrows.addTriangle (bx + 0.5f * bw, by + 0.75f * bh, bx + 0.7f * bw, by + 0.55f * bh, bx + 0.3f * bw, by + 0.55f * bh);

    auto arrowColour = box.findColour (juce::ComboBox::arrowColourId);

    if (disabled)
        arrowColour = arrowColour.withMultipliedAlpha (0.3f);

    g.setColour (arrowColour);
    g.fillPath (arrows);
}

//==============================================================================
void PluginWindowsLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver,
                                                  bool isMouseDragging)
{
    const float W = (float) w, H = (float) h;

    g.setColour (juce::Colour ((isMouseOver || isMouseDragging) ? 0x1a2a2a2au : 0x1a000000u));
    g.fillPath (triangle (W, 4.0f, W, H, 4.0f, H));

    g.setColour (juce::Colour (0x1a000000u));
    g.drawLine (3.5f, H, W, 3.5f, 1.0f);
}

void PluginWindowsLookAndFeel::drawResizableFrame (juce::Graphics&, int, int, const juce::BorderSize<int>&)
{
    // The window border draws the frame.
}

void PluginWindowsLookAndFeel::fillResizableWindowBackground (juce::Graphics& g, int w, int h,
                                                              const juce::BorderSize<int>&,
                                                              juce::ResizableWindow& window)
{
    g.setColour (window.findColour (juce::ResizableWindow::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 4.0f);
}

void PluginWindowsLookAndFeel::drawResizableWindowBorder (juce::Graphics& g, int w, int h,
                                                          const juce::BorderSize<int>&,
                                                          juce::ResizableWindow& window)
{
    const float W = (float) w, H = (float) h;

    g.setColour (window.findColour (juce::ResizableWindow::backgroundColourId));
    g.drawRoundedRectangle (0.5f, 0.5f, W - 1.0f, H - 1.0f, 4.0f, 1.0f);

    const float q = isHiResUI() ? 0.25f : 0.5f;
    g.setColour (juce::Colour (0xff808080));
    g.drawRoundedRectangle (q, q, W - 2.0f * q, H - 2.0f * q, 4.0f, 2.0f * q);
}

void PluginWindowsLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w,
                                                           int h, int titleSpaceX, int titleSpaceW,
                                                           const juce::Image* icon, bool drawTitleTextOnLeft)
{
    if (w * h == 0)
        return;

    const bool isActive = window.isActiveWindow();
    const auto background = window.getBackgroundColour();
    const float W = (float) w, H = (float) h;

    g.setGradientFill (juce::ColourGradient::vertical (background, 0.0f,
                                                       background.contrasting (isActive ? 0.11f : 0.05f), H));
    g.fillPath (roundedCorners ({ 0.0f, 0.0f, W, H }, juce::jmin (0.5f * W, 4.0f), juce::jmin (0.5f * H, 4.0f),
                                true, true, false, false));

    const auto font = regularFont.withHeight (0.65f * H);
    g.setFont (font);

    int textW = (int) std::ceil (font.getStringWidthFloat (window.getName()));
    int iconW = 0, iconH = 0;

    if (icon != nullptr && icon->getHeight() > 0)
    {
        iconH = (int) font.getHeight();
        iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    }

    textW = juce::jmin (titleSpaceW, textW + iconW);
    int textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textW) / 2);

    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (iconW > 0)
    {
        g.setOpacity (isActive ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
        textX += iconW;
        textW -= iconW;
    }

    if (window.isColourSpecified (juce::DocumentWindow::textColourId)
        || isColourSpecified (juce::DocumentWindow::textColourId))
        g.setColour (window.findColour (juce::DocumentWindow::textColourId));
    else
        g.setColour (background.contrasting (isActive ? 0.7f : 0.4f));

    g.drawText (window.getName(), textX, 0, textW, h, juce::Justification::centredLeft, true);
}

} // namespace vantel
