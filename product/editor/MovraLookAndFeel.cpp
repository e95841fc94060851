#include "product/editor/MovraLookAndFeel.h"

#include "framework/gui/PluginWidget.h"
#include "framework/gui/VantelSlider.h"
#include "product/editor/MovraColourIds.h"
#include "product/editor/MovraModulationDepthSource.h"

#include <cmath>

namespace
{
    using juce::roundToInt;
    using vantel::VantelColourIds;

    bool isVerticalStyle (juce::Slider::SliderStyle s)
    {
        return s == juce::Slider::LinearVertical || s == juce::Slider::LinearBarVertical
            || s == juce::Slider::TwoValueVertical || s == juce::Slider::ThreeValueVertical;
    }

    /** The modulated control around a slider, with its depth clamped to 0..1. */
    struct Modulation
    {
        const juce::Component* control = nullptr;
        float depth = 0.0f;

        bool isActive() const noexcept     { return control != nullptr && depth > 0.0f; }

        juce::Colour getRingColour() const
        {
            return control->findColour (MovraColourIds::modulationRingColourId);
        }
    };

    Modulation findModulation (const juce::Slider& slider)
    {
        for (auto* c = slider.getParentComponent(); c != nullptr; c = c->getParentComponent())
        {
            if (auto* source = dynamic_cast<const MovraModulationDepthSource*> (c))
            {
                const float depth = source->getModulationDepth();

                // A depth that is not a number shows no modulation.
                return { c, depth > 0.0f ? juce::jmin (1.0f, depth) : 0.0f };
            }
        }

        return {};
    }

    // The first mouse source over the slider (or one of its children) that presses or is not a
    // touch decides whether a VantelSlider's thumb is under it.
    bool isThumbHighlighted (const juce::Slider& slider, int thumbIndex)
    {
        if (vantel::isDisabledOrParentDisabled (slider))
            return false;

        for (auto& source : juce::Desktop::getInstance().getMouseSources())
        {
            auto* under = source.getComponentUnderMouse();

            if (under == nullptr || ! (source.isDragging() || ! source.isTouch()))
                continue;

            if (under == &slider || slider.isParentOf (under))
            {
                auto* vantelSlider = dynamic_cast<const vantel::VantelSlider*> (&slider);
                return vantelSlider != nullptr && vantelSlider->getHoveredThumb() == thumbIndex;
            }
        }

        return false;
    }

    void fillPieSegment (juce::Graphics& g, juce::Rectangle<float> knob, float from, float to, float inner,
                         juce::Colour colour)
    {
        if (! (to > from) || knob.isEmpty())
            return;

        juce::Path segment;
        segment.addPieSegment (knob, from, to, inner);
        g.setColour (colour);
        g.fillPath (segment);
    }
}

//==============================================================================
const std::vector<std::pair<int, juce::uint32>>& MovraLookAndFeel::getPalette()
{
    static const std::vector<std::pair<int, juce::uint32>> palette {
        { VantelColourIds::sliderThumbColourId, 0xff151515 },
        { VantelColourIds::sliderTrackColourId, 0xff444444 },
        { VantelColourIds::tickBoxColourId, 0xff303030 },
        { VantelColourIds::accentColourId, 0xffc69858 },
        { VantelColourIds::frozenColourId, 0xff0088ee },
        { juce::PopupMenu::backgroundColourId, 0xff171717 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff191919 },
        { juce::PopupMenu::headerTextColourId, 0xff191919 },
        { juce::PopupMenu::textColourId, 0xffaeaeae },
        { juce::PopupMenu::highlightedTextColourId, 0xffc69858 },
        { juce::Label::textColourId, 0xffbfbfbf },
        { juce::Label::backgroundColourId, 0x00000000 },
        { juce::Label::backgroundWhenEditingColourId, 0x00000000 },
        { juce::Slider::textBoxTextColourId, 0xff888888 },
        { juce::Slider::textBoxHighlightColourId, 0xffaaaaaa },
        { juce::TextButton::textColourOnId, 0xffc69858 },
        { juce::TextButton::textColourOffId, 0xff888888 },
        { VantelColourIds::dropDownPopupTextColourId, 0xff888888 },
        { VantelColourIds::spareColourId, 0xff808080 },
        { juce::ToggleButton::textColourId, 0xffbfbfbf },
        { juce::TextButton::buttonColourId, 0x00000000 },
        { juce::TextButton::buttonOnColourId, 0x00000000 },
        { MovraColourIds::panelBackgroundColourId, 0xff151515 },
        { MovraColourIds::panelLineColourId, 0xff202020 },
        { VantelColourIds::tooltipDisplayBackgroundColourId, 0xff0f0f0f },
        { vantel::FilledPathButton::fillOnColourId, 0xffc69858 },
        { vantel::FilledPathButton::fillColourId, 0xff444444 },
        { vantel::FilledPathButton::fillOverColourId, 0xff808080 },
        { VantelColourIds::iconDownColourId, 0xffb91b18 },
    };

    return palette;
}

MovraLookAndFeel::MovraLookAndFeel()
{
    setupColours();
}

void MovraLookAndFeel::setupColours()
{
    for (const auto& [colourId, argb] : getPalette())
        setColour (colourId, juce::Colour (argb));
}

//==============================================================================
void MovraLookAndFeel::drawSliderThumb (juce::Graphics& g, juce::Rectangle<float> area, juce::Slider& slider,
                                        int thumbIndex)
{
    const float a = vantel::isDisabledOrParentDisabled (slider) ? 0.4f : 1.0f;
    auto centre = slider.findColour (VantelColourIds::accentColourId).withAlpha (a);

    if (isFrozen (slider))
        centre = slider.findColour (VantelColourIds::frozenColourId).withAlpha (a);
    else if (const auto modulation = findModulation (slider); modulation.isActive())
        centre = modulation.getRingColour().withAlpha (a);

    const float R = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f;

    g.setColour (slider.findColour (VantelColourIds::sliderThumbColourId));
    g.fillEllipse (area.reduced (0.17f * R));

    if (isThumbHighlighted (slider, thumbIndex))
        centre = centre.brighter (0.4f);

    g.setColour (centre);
    g.fillEllipse (area.reduced (0.45f * R));
}

void MovraLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                         float startAngle, float endAngle, juce::Slider& slider)
{
    const float t = vantel::isDisabledOrParentDisabled (slider) ? 0.4f : 1.0f;
    const auto track = slider.findColour (VantelColourIds::sliderTrackColourId).withAlpha (t);
    const auto value = slider.findColour (isFrozen (slider) ? VantelColourIds::frozenColourId
                                                            : VantelColourIds::accentColourId).withAlpha (t);

    const float angle = startAngle + sliderPos * (endAngle - startAngle);
    const float S = vantel::getMouseOverAmount (slider, 1.0f) + (float) juce::jmin (width, height) - 1.0f;
    const float R = 0.45f * S;
    const float ring = 0.026f * S;

    const juce::Point<float> centre ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f);
    const auto knob = juce::Rectangle<float> (2.0f * R, 2.0f * R).withCentre (centre);
    const float inner = R > 0.0f ? (R - ring) / R : 0.0f;

    fillPieSegment (g, knob, startAngle, endAngle, inner, track);

    if (const auto modulation = findModulation (slider); modulation.isActive())
    {
        const float split = startAngle + (angle - startAngle) * (1.0f - modulation.depth);
        fillPieSegment (g, knob, split, angle, inner, modulation.getRingColour().withAlpha (t));
        fillPieSegment (g, knob, startAngle, split, inner, value);
    }
    else
    {
        fillPieSegment (g, knob, startAngle, angle, inner, value);
    }

    const float d = R - ring / 2.0f;

    const juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::rotation (angle)
                        .translated (centre.x + d * std::sin (angle), centre.y - d * std::cos (angle)));
    MovraLookAndFeel::drawSliderThumb (g, { -3.0f * ring, -3.0f * ring, 6.0f * ring, 6.0f * ring }, slider, 0);
}

juce::Slider::SliderLayout MovraLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    const auto style = slider.getSliderStyle();

    if (! isVerticalStyle (style))
        return VantelFlatLookAndFeel::getSliderLayout (slider);

    const int w = slider.getWidth(), h = slider.getHeight();
    const int e = roundToInt (0.12f * (float) h);
    const int m = juce::jmin (h, e);
    const auto position = slider.getTextBoxPosition();
    const bool bar = style == juce::Slider::LinearBarVertical;

    juce::Slider::SliderLayout layout;

    if (position != juce::Slider::NoTextBox)
    {
        if (bar)
            layout.textBoxBounds = { 0, 0, w, h };
        else if (position == juce::Slider::TextBoxBelow)
            layout.textBoxBounds = { 0, h - e, w, e };
        else
            layout.textBoxBounds = { 0, 0, w, e };
    }

    if (bar)
    {
        layout.sliderBounds = { 1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2) };
        return layout;
    }

    juce::Rectangle<int> bounds (0, 0, w, h);

    if (position == juce::Slider::TextBoxBelow)
        bounds = { 0, 0, w, h - m };
    else if (position != juce::Slider::NoTextBox)
        bounds = { 0, m, w, h - m };

    const int r = getSliderThumbRadius (slider);
    layout.sliderBounds = { bounds.getX() + r, bounds.getY() + r,
                            juce::jmax (0, bounds.getWidth() - 2 * r), juce::jmax (0, bounds.getHeight() - 2 * r) };
    return layout;
}

//==============================================================================
void MovraLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                             bool isMouseOver, bool isButtonDown)
{
    auto c = vantel::isDisabledOrParentDisabled (button) ? colour.withMultipliedAlpha (0.5f) : colour;

    if (isMouseOver && ! button.getToggleState() && ! c.isTransparent())
        c = c.contrasting (isButtonDown ? 0.2f : 0.1f);

    const int width = button.getWidth(), height = button.getHeight();

    if (width <= 0 || height <= 0)
        return;

    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    juce::Path path;
    path.addRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 4.0f, 4.0f,
                              ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));

    g.setColour (c);
    g.fillPath (path);

    const float alpha = c.getFloatAlpha();
    const float v = (float) juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) / 255.0f;
    const float h = (float) height;

    // The gloss: a light edge one pixel down, then a dark outline.
    g.setColour (juce::Colours::white.withAlpha (0.4f * alpha * v * v));
    g.strokePath (path, juce::PathStrokeType (1.0f),
                  juce::AffineTransform::translation (0.0f, 1.0f).scaled (1.0f, (h - 1.6f) / h));

    g.setColour (juce::Colours::black.withAlpha (0.4f * alpha));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void MovraLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isMouseOver,
                                         bool isButtonDown)
{
    const int width = button.getWidth(), height = button.getHeight();
    const bool ticked = button.getToggleState(), enabled = button.isEnabled();
    const auto text = button.getButtonText();

    if (text.isEmpty())
    {
        const float e = 0.85f * (float) juce::jmin (width, height);
        drawTickBox (g, button, ((float) width - e) / 2.0f, ((float) height - e) / 2.0f, e, e,
                     ticked, enabled, isMouseOver, isButtonDown);
        return;
    }

    const int t = roundToInt (0.5f * (float) height);
    const float f = 1.1f * (float) t;
    drawTickBox (g, button, 0.0f, ((float) height - f) / 2.0f, f, f, ticked, enabled, isMouseOver, isButtonDown);

    auto colour = button.findColour (juce::ToggleButton::textColourId);

    if (vantel::isDisabledOrParentDisabled (button))
        colour = colour.withMultipliedAlpha (0.5f);

    const int x = (int) juce::jmin ((float) width, f + f / 3.0f);

    g.setColour (colour);
    g.setFont (regularFont.withHeight ((float) t));
    g.drawFittedText (text, x, 0, width - x - 2, height, juce::Justification::centredLeft, 10, 1.0f);
}

void MovraLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w,
                                    float h, bool ticked, bool /*isEnabled*/, bool isMouseOver,
                                    bool /*isButtonDown*/)
{
    const bool disabled = vantel::isDisabledOrParentDisabled (component);
    const float a = disabled ? 0.4f : 1.0f;
    juce::Colour colour;

    if (ticked)
    {
        colour = component.findColour (isFrozen (component) ? VantelColourIds::frozenColourId
                                                            : VantelColourIds::accentColourId).withAlpha (a);

        if (isMouseOver && ! disabled)
            colour = colour.brighter (0.4f);
    }
    else if (isMouseOver)
    {
        colour = component.findColour (vantel::FilledPathButton::fillOverColourId).withAlpha (a).darker (0.4f);
    }
    else
    {
        colour = component.findColour (VantelColourIds::tickBoxColourId).withAlpha (a);
    }

    g.setColour (colour);
    g.fillEllipse (x + w / 8.0f, y + w / 8.0f, juce::jmax (0.0f, w - w / 4.0f), juce::jmax (0.0f, h - w / 4.0f));
}

//==============================================================================
juce::Font MovraLookAndFeel::getPopupMenuFont()
{
    return regularFont.withHeight (juce::jmax (11.0f, (float) referenceWidth / 30.0f));
}

juce::Font MovraLookAndFeel::getPopupBubbleFont (juce::Component& owner)
{
    return regularFont.withHeight (vantel::getEditorRelativeSize (owner, 1.0f / 60.0f, 11.0f, 20.0f));
}

void MovraLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    const auto bar = isColourSpecified (VantelColourIds::barBackgroundColourId)
                         ? findColour (VantelColourIds::barBackgroundColourId)
                         : juce::Colours::black;

    g.setColour (bar.contrasting (0.1f).brighter ((isMouseOver || isMouseDragging) ? 0.3f : 0.2f));

    juce::Path triangle;
    triangle.addTriangle ((float) w, 0.0f, (float) w, (float) h, 0.0f, (float) h);
    g.fillPath (triangle);
}
