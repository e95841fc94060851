#include "framework/gui/VantelFlatLookAndFeel.h"

#include "framework/gui/GenericComponentAnimator.h"
#include "framework/gui/MarkedNameText.h"
#include "framework/gui/PluginWidget.h"
#include "framework/gui/TooltipDisplayComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace vantel
{

namespace
{
    using juce::roundToInt;
    using Style = juce::Slider::SliderStyle;

    // The animator's hover level for an animated component, else the mouse state passed in.
    float hoverLevel (const juce::Component& c, bool isMouseOver)
    {
        return getMouseOverAmount (c, (isMouseOver && ! isDisabledOrParentDisabled (c)) ? 1.0f : 0.0f);
    }

    bool isHorizontal (Style s)
    {
        return s == juce::Slider::LinearHorizontal || s == juce::Slider::LinearBar
            || s == juce::Slider::TwoValueHorizontal || s == juce::Slider::ThreeValueHorizontal;
    }

    bool isVertical (Style s)
    {
        return s == juce::Slider::LinearVertical || s == juce::Slider::LinearBarVertical
            || s == juce::Slider::TwoValueVertical || s == juce::Slider::ThreeValueVertical;
    }

    bool isRotary (Style s)
    {
        return s == juce::Slider::Rotary || s == juce::Slider::RotaryHorizontalDrag
            || s == juce::Slider::RotaryVerticalDrag || s == juce::Slider::RotaryHorizontalVerticalDrag;
    }

    bool isBar (Style s)
    {
        return s == juce::Slider::LinearBar || s == juce::Slider::LinearBarVertical;
    }

    bool isMultiValue (Style s)
    {
        return s == juce::Slider::TwoValueHorizontal || s == juce::Slider::TwoValueVertical
            || s == juce::Slider::ThreeValueHorizontal || s == juce::Slider::ThreeValueVertical;
    }

    // Pixel-centre offset of a size: the middle pixel's centre.
    float centreOffset (int n)
    {
        return (n % 2 != 0) ? (float) n / 2.0f : (float) n / 2.0f - 0.5f;
    }

    bool anySourceOver (const juce::Component& c, bool includeChildren)
    {
        for (auto& source : juce::Desktop::getInstance().getMouseSources())
        {
            auto* under = source.getComponentUnderMouse();

            if (under == nullptr || ! (source.isDragging() || ! source.isTouch()))
                continue;

            if (under == &c || (includeChildren && c.isParentOf (under)))
                return true;
        }

        return false;
    }

    // The hover of a slider that has no animator of its own.
    float defaultSliderHover (const juce::Slider& slider)
    {
        return (! isDisabledOrParentDisabled (slider) && anySourceOver (slider, false)) ? 1.0f : 0.0f;
    }

    juce::Colour tableColour (const juce::LookAndFeel& lf, int colourId)
    {
        return lf.isColourSpecified (colourId) ? lf.findColour (colourId) : juce::Colours::black;
    }

    void fillSpan (juce::Graphics& g, juce::Rectangle<int> track, bool horizontal, int from, int to)
    {
        if (to <= from)
            return;

        if (horizontal)
            g.fillRect (juce::Rectangle<int> (from, track.getY(), to - from, track.getHeight()));
        else
            g.fillRect (juce::Rectangle<int> (track.getX(), from, track.getWidth(), to - from));
    }
}

//==============================================================================
const std::vector<std::pair<int, juce::uint32>>& VantelFlatLookAndFeel::getFlatColourTable()
{
    static const std::vector<std::pair<int, juce::uint32>> table {
        { juce::Label::textColourId, 0xffd3d3d3 },
        { juce::CaretComponent::caretColourId, 0xffd3d3d3 },
        { juce::TextButton::buttonColourId, 0x00000000 },
        { juce::TextButton::buttonOnColourId, 0x00000000 },
        { juce::TextButton::textColourOffId, 0xff808080 },
        { juce::TextButton::textColourOnId, 0xffaa8800 },
        { juce::ToggleButton::textColourId, 0xff000000 },
        { VantelColourIds::dropDownPopupButtonColourId, 0x00000000 },
        { VantelColourIds::dropDownPopupTextColourId, 0xff808080 },
        { FilledPathButton::backgroundDownColourId, 0x00000000 },
        { FilledPathButton::backgroundColourId, 0x00000000 },
        { FilledPathButton::backgroundOverColourId, 0x00000000 },
        { FilledPathButton::fillOnColourId, 0xffaa8800 },
        { FilledPathButton::fillColourId, 0xff555555 },
        { FilledPathButton::fillOverColourId, juce::Colour (0xff555555).brighter (0.1f).getARGB() },
        { VantelColourIds::sliderThumbColourId, 0xff333333 },
        { VantelColourIds::sliderTrackColourId, 0xff1a1a1a },
        { VantelColourIds::tickBoxColourId, 0xff121212 },
        { VantelColourIds::accentColourId, 0xff94b3d4 },
        { VantelColourIds::frozenColourId, 0xff0088ee },
        { VantelColourIds::iconDownColourId, 0xffff0000 },
        { juce::PopupMenu::highlightedTextColourId, 0xffff0000 },
        { VantelColourIds::tooltipDisplayTextColourId, 0xff808080 },
        { VantelColourIds::tooltipDisplayDefaultTextColourId, 0xff8b0000 },
        { juce::PopupMenu::backgroundColourId, 0xff191919 },
    };

    return table;
}

VantelFlatLookAndFeel::VantelFlatLookAndFeel()
{
    for (auto& [colourId, argb] : getFlatColourTable())
        setColour (colourId, juce::Colour (argb));
}

void VantelFlatLookAndFeel::setMenuColour (juce::Colour c)
{
    for (auto colourId : { (int) juce::PopupMenu::backgroundColourId, (int) juce::PopupMenu::highlightedBackgroundColourId,
                           (int) juce::PopupMenu::headerTextColourId })
        setColour (colourId, c);

    setColour (juce::PopupMenu::textColourId, c.contrasting (0.8f));
    setColour (VantelColourIds::popupMenuSectionHeaderColourId, c.contrasting (0.8f));
}

void VantelFlatLookAndFeel::setAccentColour (juce::Colour c)
{
    for (auto colourId : { (int) juce::PopupMenu::highlightedTextColourId, (int) VantelColourIds::accentColourId,
                           (int) juce::TextButton::textColourOnId, (int) VantelColourIds::iconDownColourId,
                           (int) VantelColourIds::barActiveColourId })
        setColour (colourId, c);
}

bool VantelFlatLookAndFeel::isFrozen (const juce::Component& control) const
{
    // Only the nearest parameter-bound widget (the control itself or one around it) decides.
    auto* widget = dynamic_cast<const PluginWidget*> (&control);

    if (widget == nullptr)
        widget = control.findParentComponentOfClass<PluginWidget>();

    return widget != nullptr && widget->isParamFrozen();
}

//==============================================================================
void VantelFlatLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                           bool vertical, int thumbStart, int thumbSize, bool isMouseOver,
                                           bool isMouseDown)
{
    g.setColour (bar.findColour (juce::ScrollBar::backgroundColourId));
    g.fillRect (x, y, width, height);

    if (thumbSize <= 0)
        return;

    const int i = roundToInt (0.25f * (float) (vertical ? width : height));
    auto thumb = vertical ? juce::Rectangle<int> (x + i, thumbStart + i, width - 2 * i, thumbSize - 2 * i)
                          : juce::Rectangle<int> (thumbStart + i, y + i, thumbSize - 2 * i, height - 2 * i);

    auto colour = bar.findColour (juce::ScrollBar::thumbColourId);

    if (isMouseOver || isMouseDown)
        colour = colour.withMultipliedAlpha (3.0f * (0.9f + 0.1f * hoverLevel (bar, isMouseOver)));

    const auto area = thumb.toFloat();
    g.setColour (colour);
    g.fillRoundedRectangle (area, 0.5f * (vertical ? area.getWidth() : area.getHeight()));
}

void VantelFlatLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool isMouseOver, bool isButtonDown)
{
    auto* animated = dynamic_cast<GenericComponentAnimator*> (&button);
    const bool animating = animated != nullptr && animated->animator.isAnimating();

    if (! anySourceOver (button, false) && ! animating)
        return;

    const auto c = button.findColour (juce::TextButton::buttonColourId);

    if (c.isTransparent())
        return;

    const float height = (float) button.getHeight();
    const float corner = juce::jmin (3.0f, 0.25f * height);
    const float m = hoverLevel (button, isMouseOver);
    const auto area = button.getLocalBounds().toFloat();

    g.setColour (c.contrasting (isButtonDown ? 0.01f : 0.02f).withAlpha (m));
    g.fillRoundedRectangle (area, corner);

    g.setColour (c.contrasting (isButtonDown ? 0.13f : 0.18f).withAlpha (m));
    drawInsetRoundedRectangle (g, area, corner);
}

juce::Font VantelFlatLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    // The header's preset name keeps its size: a long name is shortened instead.
    if (dynamic_cast<PluginHeaderComponent::PresetNameButton*> (&button) != nullptr)
        return regularFont.withHeight (juce::jmax (8.0f, 0.8f * (float) buttonHeight));

    const int fitting = getFittingFontHeight (regularFont.withHeight ((float) buttonHeight), button.getWidth(),
                                              buttonHeight, button.getButtonText());
    const auto height = juce::jmax (8.0f, 0.8f * (float) fitting);

    // Other names shrink to fit, but no further than stays readable; then they are shortened.
    if (MarkedNameText::isShownBy (button))
        return regularFont.withHeight (juce::jmax (height, 0.6f * (float) buttonHeight));

    return regularFont.withHeight (height);
}

void VantelFlatLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isMouseOver,
                                            bool isButtonDown)
{
    juce::Colour colour;

    if (button.getToggleState() || isButtonDown)
        colour = button.findColour (juce::TextButton::textColourOnId);
    else
        colour = button.findColour (juce::TextButton::textColourOffId).brighter (isMouseOver ? 0.4f : 0.0f);

    if (isDisabledOrParentDisabled (button))
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);
    const auto font = getTextButtonFont (button, button.getHeight());

    if (MarkedNameText::isShownBy (button))
    {
        // A shortened name fills the width: keep it off the button's rounded ends.
        const auto area = button.getLocalBounds().toFloat().reduced (0.25f * font.getHeight(), 0.0f);
        MarkedNameText::draw (g, button.getButtonText(), font, area, juce::Justification::centred);
        return;
    }

    g.setFont (font);
    g.drawFittedText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 2, 1.0f);
}

void VantelFlatLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w,
                                         float h, bool ticked, bool, bool isMouseOver, bool isButtonDown)
{
    drawAnimatedTickBox (g, component, { x, y, w, h }, *this, isMouseOver, ticked, isButtonDown);
}

void VantelFlatLookAndFeel::drawAnimatedTickBox (juce::Graphics& g, juce::Component& component,
                                                 juce::Rectangle<float> area, const juce::LookAndFeel& colourSource,
                                                 bool isMouseOver, bool ticked, bool isButtonDown)
{
    const bool disabled = isDisabledOrParentDisabled (component);
    const bool frozen = isFrozen (component);
    const float a = disabled ? 0.5f : 1.0f;

    const auto track = tableColour (colourSource, VantelColourIds::sliderTrackColourId).withAlpha (a);
    const auto face = tableColour (colourSource, VantelColourIds::tickBoxColourId).withAlpha (a);
    const auto ring = tableColour (colourSource, VantelColourIds::sliderThumbColourId);
    const auto frozenColour = tableColour (colourSource, VantelColourIds::frozenColourId).withAlpha (a);
    auto tick = frozen ? frozenColour : tableColour (colourSource, VantelColourIds::accentColourId).withAlpha (a);

    const float w = area.getWidth(), h = area.getHeight(), k = w / 4.0f;

    auto inset = [&] (float by)
    {
        return juce::Rectangle<float> (area.getX() + by, area.getY() + by,
                                       juce::jmax (0.0f, w - 2.0f * by), juce::jmax (0.0f, h - 2.0f * by));
    };

    g.setColour (frozen ? frozenColour : track);
    g.fillRoundedRectangle (inset (w / 16.0f), k);

    g.setColour (ring);
    g.fillRoundedRectangle (inset (w / 8.0f), k);

    const auto faceArea = inset (w / 4.0f);
    g.setColour (isMouseOver ? track : face);
    g.fillRoundedRectangle (faceArea, k);

    const float s = getTickAmount (component, ticked, isButtonDown);

    if (s <= 0.0f)
        return;

    if (isMouseOver && ! disabled)
        tick = tick.brighter (0.4f);

    const auto centre = faceArea.getCentre();
    g.setColour (tick);
    g.fillRoundedRectangle (faceArea.withSizeKeepingCentre (faceArea.getWidth() * s, faceArea.getHeight() * s)
                                    .withCentre (centre),
                            k);
}

float VantelFlatLookAndFeel::getTickAmount (juce::Component& component, bool ticked, bool isButtonDown)
{
    const bool pressed = ! isDisabledOrParentDisabled (component) && isButtonDown;
    float level = getMouseUpAmount (component, pressed ? 0.0f : 1.0f);

    if (auto* button = dynamic_cast<juce::Button*> (&component); button != nullptr && button->getTriggeredOnMouseDown())
        level = getMouseDownAmount (component, pressed ? 1.0f : 0.0f);

    if (ticked)
        return level;

    // An unticked box only shows a tick that is still shrinking or already growing.
    return level > 0.8f ? 0.0f : 1.0f - level;
}

void VantelFlatLookAndFeel::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool isMouseOver,
                                                bool isButtonDown)
{
    const bool on = button.getToggleState();
    const auto background = button.findColour ((on || isButtonDown) ? juce::DrawableButton::backgroundOnColourId
                                                                     : juce::DrawableButton::backgroundColourId);
    drawButtonBackground (g, button, background, isMouseOver, isButtonDown);

    if (button.getStyle() != juce::DrawableButton::ImageAboveTextLabel)
        return;

    const int height = button.getHeight();
    const int t = juce::jmin (16, roundToInt (0.25f * (float) height));

    if (t < 1)
        return;

    auto colour = button.findColour (on ? juce::DrawableButton::textColourOnId : juce::DrawableButton::textColourId);

    if (isDisabledOrParentDisabled (button))
        colour = colour.withMultipliedAlpha (0.4f);

    g.setFont (g.getCurrentFont().withHeight ((float) t));
    g.setColour (colour);
    g.drawFittedText (button.getButtonText(), 2, height - t - 1, button.getWidth() - 4, t,
                      juce::Justification::centred, 1);
}

//==============================================================================
juce::Font VantelFlatLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto& props = label.getProperties();
    const float scale = props.contains ("fontScale") ? (float) props["fontScale"] : 1.0f;
    float H = (float) label.getHeight();

    if (label.findParentComponentOfClass<juce::Slider>() != nullptr)
    {
        if ((bool) props["vertical"])
            H = (float) label.getWidth();

        return label.getFont().withHeight (0.7f * H * scale);
    }

    if (label.findParentComponentOfClass<TooltipDisplayComponent>() != nullptr)
        return label.getFont().withHeight (0.6f * H * scale);

    const auto& base = (bool) props["bold"] ? boldFont : regularFont;
    return base.withHeight (0.7f * H * scale);
}

void VantelFlatLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    const bool disabled = isDisabledOrParentDisabled (label);

    if (! label.isBeingEdited())
    {
        const float a = disabled ? 0.4f : 1.0f;
        const auto font = getLabelFont (label);
        const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        // A table's cells hold one line: a long name is shortened there, not shrunk onto two.
        const bool inTable = label.findParentComponentOfClass<juce::TableListBox>() != nullptr;
        const int lines = inTable ? 1 : juce::jmax (2, (int) std::floor ((float) area.getHeight() / font.getHeight()));

        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (a));
        g.setFont (font);
        g.drawFittedText (label.getText(), area, label.getJustificationType(), lines, 1.0f);

        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (a));
        g.drawRect (label.getLocalBounds());
    }
    else if (! disabled)
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
        g.drawRect (label.getLocalBounds());
    }
}

//==============================================================================
void VantelFlatLookAndFeel::drawSliderThumb (juce::Graphics& g, juce::Rectangle<float> area, juce::Slider& slider,
                                             int /*thumbIndex*/)
{
    const float a = isDisabledOrParentDisabled (slider) ? 0.5f : 1.0f;
    const auto ring = slider.findColour (VantelColourIds::sliderThumbColourId);
    const auto value = slider.findColour (isFrozen (slider) ? VantelColourIds::frozenColourId
                                                            : VantelColourIds::accentColourId).withAlpha (a);

    const float R = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f;

    g.setColour (ring);
    g.fillEllipse (area.reduced (0.17f * R));

    g.setColour (value);
    g.fillEllipse (area.reduced (0.45f * R));
}

void VantelFlatLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                              float startAngle, float endAngle, juce::Slider& slider)
{
    const float t = isDisabledOrParentDisabled (slider) ? 0.5f : 1.0f;
    const auto track = slider.findColour (VantelColourIds::sliderTrackColourId).withAlpha (t);
    const auto value = slider.findColour (isFrozen (slider) ? VantelColourIds::frozenColourId
                                                            : VantelColourIds::accentColourId).withAlpha (t);

    const float angle = startAngle + sliderPos * (endAngle - startAngle);
    const float S = getMouseOverAmount (slider, defaultSliderHover (slider)) + (float) juce::jmin (width, height) - 1.0f;
    const float R = 0.45f * S;
    const float ring = 0.026f * S;

    const juce::Point<float> centre ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f);
    const auto knob = juce::Rectangle<float> (2.0f * R, 2.0f * R).withCentre (centre);
    const float inner = R > 0.0f ? (R - ring) / R : 0.0f;

    juce::Path trackPath;
    trackPath.addPieSegment (knob, startAngle, endAngle, inner);
    g.setColour (track);
    g.fillPath (trackPath);

    juce::Path valuePath;
    valuePath.addPieSegment (knob, startAngle, angle, inner);
    g.setColour (value);
    g.fillPath (valuePath);

    const float d = R - ring / 2.0f;
    const float u = (float) roundToInt (3.0f * ring);

    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::rotation (angle)
                        .translated (centre.x + d * std::sin (angle), centre.y - d * std::cos (angle)));
    drawSliderThumb (g, { -u, -u, 2.0f * u, 2.0f * u }, slider, 0);
}

void VantelFlatLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                                   float sliderPos, float minSliderPos, float maxSliderPos,
                                                   Style style, juce::Slider& slider)
{
    const float r = (float) getSliderThumbRadius (slider);
    const float hover = getMouseOverAmount (slider, defaultSliderHover (slider));
    const bool vertical = isVertical (style);

    auto drawAt = [&] (float position, int index)
    {
        const float q = r * (1.0f + 0.1f * hover);
        const float cx = vertical ? (float) x + centreOffset (width) : position;
        const float cy = vertical ? position : (float) y + centreOffset (height);
        drawSliderThumb (g, { cx - q, cy - q, 2.0f * q, 2.0f * q }, slider, index);
    };

    if (style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearVertical)
    {
        drawAt (sliderPos, 0);
    }
    else if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical)
    {
        drawAt (minSliderPos, 1);
        drawAt (maxSliderPos, 2);
    }
}

int VantelFlatLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    const float f = isVertical (slider.getSliderStyle()) ? 0.1f : 0.2f;
    int r = roundToInt (juce::jmin ((float) slider.getWidth() * f, (float) slider.getHeight() * f));

    if (r % 2 == 0)
        ++r;

    return r;
}

void VantelFlatLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                        float sliderPos, float minSliderPos, float maxSliderPos,
                                                        Style style, juce::Slider& slider)
{
    int th = (int) (0.22f * (float) getSliderThumbRadius (slider));

    if (th % 2 == 0)
        ++th;

    const float half = (float) th / 2.0f;
    const float a = isDisabledOrParentDisabled (slider) ? 0.5f : 1.0f;
    const auto trackColour = slider.findColour (VantelColourIds::sliderTrackColourId).withAlpha (a);
    const auto valueColour = slider.findColour (isFrozen (slider) ? VantelColourIds::frozenColourId
                                                                  : VantelColourIds::accentColourId).withAlpha (a);

    const bool horizontal = isHorizontal (style);
    const auto T = (horizontal ? juce::Rectangle<float> ((float) x - half, (float) y + centreOffset (height) - half,
                                                         (float) (width + th), (float) th)
                               : juce::Rectangle<float> ((float) x + centreOffset (width) - half, (float) y - half,
                                                         (float) th, (float) (height + th)))
                       .getSmallestIntegerContainer();

    const int start = horizontal ? T.getX() : T.getY();
    const int end = horizontal ? T.getRight() : T.getBottom();
    const int p = roundToInt (sliderPos);

    auto span = [&] (juce::Colour colour, int from, int to)
    {
        g.setColour (colour);
        fillSpan (g, T, horizontal, from, to);
    };

    if (isMultiValue (style))
    {
        const int lo = juce::jmin (roundToInt (minSliderPos), roundToInt (maxSliderPos));
        const int hi = juce::jmax (roundToInt (minSliderPos), roundToInt (maxSliderPos));
        span (trackColour, start, lo);
        span (trackColour, hi, end);
        span (valueColour, lo, juce::jmax (hi, start));
        return;
    }

    if (! horizontal)
    {
        span (trackColour, start, p);
        span (valueColour, p, end);
        return;
    }

    const auto& props = slider.getProperties();

    if ((bool) props["centered"])
    {
        span (trackColour, start, end);
        const int e = T.getX() + (int) ((double) T.getWidth()
                                        * slider.valueToProportionOfLength (slider.getDoubleClickReturnValue()));
        span (valueColour, juce::jmin (p, e), juce::jmax (p, e));
    }
    else if ((bool) props["reversed"])
    {
        span (trackColour, start, p);
        span (valueColour, p, end);
    }
    else if ((bool) props["thumbOnly"])
    {
        span (trackColour, start, end);
    }
    else
    {
        span (trackColour, p, end);
        span (valueColour, start, p);
    }
}

juce::Slider::SliderLayout VantelFlatLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    const auto style = slider.getSliderStyle();
    const auto position = slider.getTextBoxPosition();
    juce::Slider::SliderLayout layout;

    if (isRotary (style))
    {
        layout.sliderBounds = { 0, 0, w, h };
        layout.textBoxBounds = juce::Rectangle<int> (roundToInt (0.8f * (float) w), roundToInt (0.25f * (float) h))
                                   .withCentre ({ w / 2, h / 2 });
        return layout;
    }

    const bool horizontal = isHorizontal (style);
    const int bw = horizontal ? roundToInt (0.35f * (float) w) : w;
    const int th = roundToInt ((horizontal ? 0.5f : 0.15f) * (float) h);

    if (position != juce::Slider::NoTextBox)
    {
        if (isBar (style))
            layout.textBoxBounds = { 0, 0, w, h };
        else if (position == juce::Slider::TextBoxLeft)
            layout.textBoxBounds = { 0, 0, bw, th };
        else if (position == juce::Slider::TextBoxRight)
            layout.textBoxBounds = { w - bw, 0, bw, th };
        else if (position == juce::Slider::TextBoxAbove)
            layout.textBoxBounds = { (w - bw) / 2, 0, bw, th };
        else
            layout.textBoxBounds = { (w - bw) / 2, h - th, bw, th };
    }

    auto bounds = juce::Rectangle<int> (0, 0, w, h);

    if (isBar (style))
    {
        layout.sliderBounds = { 1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2) };
        return layout;
    }

    const int boxHeight = juce::jmin (h, th);

    if (position == juce::Slider::TextBoxBelow
        || (position == juce::Slider::NoTextBox && isMultiValue (style) && horizontal))
        bounds.removeFromBottom (boxHeight);
    else if (position != juce::Slider::NoTextBox)
        bounds.removeFromTop (boxHeight);

    const int r = getSliderThumbRadius (slider);

    if (horizontal)
        bounds = bounds.withX (bounds.getX() + r).withWidth (juce::jmax (0, bounds.getWidth() - 2 * r));
    else if (isVertical (style))
        bounds = bounds.withY (bounds.getY() + r).withHeight (juce::jmax (0, bounds.getHeight() - 2 * r));

    layout.sliderBounds = bounds;
    return layout;
}

juce::Label* VantelFlatLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = new SliderLabelComp();
    const auto style = slider.getSliderStyle();

    label->setFont (monoFont.withHeight ((float) slider.getHeight()));
    label->setJustificationType (isHorizontal (style) ? juce::Justification::centredRight
                                                      : juce::Justification::centred);
    label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    label->setBorderSize ({ 0, 0, 0, 0 });

    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto background = slider.findColour (juce::Slider::textBoxBackgroundColourId);
    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);

    label->setColour (juce::Label::textColourId, text);
    label->setColour (juce::TextEditor::textColourId, text);
    label->setColour (juce::Label::backgroundColourId, isBar (style) ? juce::Colours::transparentBlack : background);
    label->setColour (juce::Label::backgroundWhenEditingColourId, background);
    label->setColour (juce::Label::outlineColourId, outline);
    label->setColour (juce::TextEditor::outlineColourId, outline);
    label->setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));
    return label;
}

//==============================================================================
juce::Slider* VantelFlatLookAndFeel::SliderLabelComp::findRotarySlider() const
{
    auto* slider = findParentComponentOfClass<juce::Slider>();
    return (slider != nullptr && isRotary (slider->getSliderStyle())) ? slider : nullptr;
}

void VantelFlatLookAndFeel::SliderLabelComp::mouseDown (const juce::MouseEvent& e)
{
    // A press before the editor opened makes the earlier click part of a double-click.
    stopTimer();

    if (auto* slider = findRotarySlider())
        slider->mouseDown (e.getEventRelativeTo (slider));
}

void VantelFlatLookAndFeel::SliderLabelComp::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* slider = findRotarySlider())
        slider->mouseDrag (e.getEventRelativeTo (slider));
}

void VantelFlatLookAndFeel::SliderLabelComp::mouseUp (const juce::MouseEvent& e)
{
    auto* slider = findRotarySlider();

    if (slider == nullptr)
    {
        juce::Label::mouseUp (e);
        return;
    }

    // The click may still become a double-click, which resets the knob instead.
    if (e.getNumberOfClicks() == 1 && clickOpensEditor (e))
        startTimer (juce::MouseEvent::getDoubleClickTimeout());

    slider->mouseUp (e.getEventRelativeTo (slider));
}

void VantelFlatLookAndFeel::SliderLabelComp::mouseDoubleClick (const juce::MouseEvent& e)
{
    stopTimer();

    if (auto* slider = findRotarySlider())
        slider->mouseDoubleClick (e.getEventRelativeTo (slider));
    else
        juce::Label::mouseDoubleClick (e);
}

bool VantelFlatLookAndFeel::SliderLabelComp::clickOpensEditor (const juce::MouseEvent& e)
{
    return isEditableOnSingleClick() && isEnabled() && contains (e.getPosition())
            && ! e.mouseWasDraggedSinceMouseDown() && ! e.mods.isPopupMenu();
}

void VantelFlatLookAndFeel::SliderLabelComp::timerCallback()
{
    stopTimer();

    if (isEnabled() && isShowing())
        showEditor();
}

void VantelFlatLookAndFeel::SliderLabelComp::mouseWheelMove (const juce::MouseEvent& e,
                                                             const juce::MouseWheelDetails& wheel)
{
    if (auto* slider = findRotarySlider())
        slider->mouseWheelMove (e.getEventRelativeTo (slider), wheel);
}

juce::TextEditor* VantelFlatLookAndFeel::SliderLabelComp::createEditorComponent()
{
    auto* editor = FocusKeepingLabel::createEditorComponent();
    const float fontHeight = getLookAndFeel().getLabelFont (*this).getHeight();

    editor->setBorder ({ 0, 0, 0, 0 });
    editor->setJustification (getJustificationType());
    editor->setIndents (4, roundToInt (((float) getHeight() - fontHeight) / 2.0f));
    return editor;
}

//==============================================================================
void VantelFlatLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                           bool isMouseDown)
{
    drawStyledTabButton (button, g, isMouseOver, isMouseDown, {});
}

void VantelFlatLookAndFeel::drawStyledTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                                 bool isMouseDown, TabStyle style)
{
    const auto activeArea = button.getActiveArea();
    auto& bar = button.getTabbedButtonBar();
    const auto o = bar.getOrientation();
    const float hover = hoverLevel (button, isMouseOver);

    const int index = button.getIndex();
    const auto bkg = index >= 0 ? bar.getTabBackgroundColour (index) : juce::Colours::transparentBlack;

    if (button.isFrontTab())
        g.setColour (bkg);
    else if (style.backTabDarkening > 0.0f)
        g.setColour (bkg.darker (style.backTabDarkening).brighter (0.2f * hover));
    else
        g.setColour (bkg.brighter (0.2f * hover));

    g.fillRect (activeArea);

    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    const float t = getLineThickness();
    auto r = activeArea.toFloat();

    if (o != juce::TabbedButtonBar::TabsAtBottom)   g.fillRect (r.removeFromTop (t));
    if (o != juce::TabbedButtonBar::TabsAtTop)      g.fillRect (r.removeFromBottom (t));
    if (o != juce::TabbedButtonBar::TabsAtRight && style.drawLeftEdge)   g.fillRect (r.removeFromLeft (t));
    if (o != juce::TabbedButtonBar::TabsAtLeft)                           g.fillRect (r.removeFromRight (t));

    const float f = isDisabledOrParentDisabled (button) ? 0.3f : ((isMouseOver || isMouseDown) ? 1.0f : 0.8f);
    auto col = bkg.contrasting (1.0f).withMultipliedAlpha (f);

    if (auto* parentBar = button.findParentComponentOfClass<juce::TabbedButtonBar>())
    {
        const auto colourId = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId
                                                  : juce::TabbedButtonBar::tabTextColourId;

        if (parentBar->isColourSpecified (colourId))
            col = parentBar->findColour (colourId);
        else if (isColourSpecified (colourId))
            col = findColour (colourId);
    }

    col = col.darker (0.5f * hover).withMultipliedAlpha (f);

    const auto area = button.getTextArea().toFloat();
    float length = area.getWidth(), depth = area.getHeight();

    if (bar.isVertical())
        std::swap (length, depth);

    juce::TextLayout textLayout;
    createTabTextLayout (button, length, depth, col, textLayout);

    juce::AffineTransform transform;

    if (o == juce::TabbedButtonBar::TabsAtLeft)
        transform = transform.rotated (juce::MathConstants<float>::pi * -0.5f).translated (area.getX(), area.getBottom());
    else if (o == juce::TabbedButtonBar::TabsAtRight)
        transform = transform.rotated (juce::MathConstants<float>::pi * 0.5f).translated (area.getRight(), area.getY());
    else
        transform = transform.translated (area.getX(), area.getY());

    g.addTransform (transform);
    textLayout.draw (g, { length, depth });
}

void VantelFlatLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    const float t = getLineThickness();
    const float W = (float) w, H = (float) h;
    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId));

    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop:      g.fillRect (juce::Rectangle<float> (0.0f, H - t, W, t)); break;
        case juce::TabbedButtonBar::TabsAtBottom:   g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, W, t)); break;
        case juce::TabbedButtonBar::TabsAtLeft:     g.fillRect (juce::Rectangle<float> (W - t, 0.0f, t, H)); break;
        case juce::TabbedButtonBar::TabsAtRight:    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, t, H)); break;
        default: break;
    }
}

//==============================================================================
void VantelFlatLookAndFeel::layoutAboutComponent (AboutComponent& page, juce::Label& titleLabel,
                                                  juce::Component& otherComponent, juce::Button&, juce::Button&,
                                                  juce::Button&, juce::Label& bottomLabel)
{
    const int W = page.getWidth(), H = page.getHeight();
    const int mx = roundToInt (0.0286f * (float) W), iw = juce::jmax (0, W - 2 * mx);
    const int my = roundToInt (0.08f * (float) H), ih = juce::jmax (0, H - 2 * my);
    const int b = juce::jmin (ih, roundToInt (0.24f * (float) H));
    const int l = juce::jmin (b, roundToInt (0.05f * (float) H));

    titleLabel.setBounds (mx, my, iw, ih - b);
    titleLabel.setFont (titleLabel.getFont().withHeight ((float) (b / 3)));

    bottomLabel.setBounds (mx, my + ih - l, iw, l);
    bottomLabel.setFont (bottomLabel.getFont().withHeight ((float) roundToInt (0.9f * (float) l)));

    otherComponent.setBounds (mx, my + ih - b, iw, juce::jmin (b - l, roundToInt (0.1f * (float) H)));
}

void VantelFlatLookAndFeel::drawFilledPathButton (juce::Graphics& g, FilledPathButton& button, bool isMouseOver,
                                                  bool isButtonDown, const juce::BorderSize<int>& margins)
{
    const bool disabled = isDisabledOrParentDisabled (button);
    if (disabled)
        isMouseOver = false;

    const int W = button.getWidth(), H = button.getHeight();
    const int mx = juce::jmin (3, roundToInt (0.1f * (float) W));
    const int my = juce::jmin (3, roundToInt (0.1f * (float) H));
    auto area = juce::Rectangle<float> ((float) (margins.getLeft() + mx), (float) (margins.getTop() + my),
                                        (float) (juce::jmax (0, W - 2 * mx) - margins.getRight() - margins.getLeft()),
                                        (float) (juce::jmax (0, H - 2 * my) - margins.getBottom() - margins.getTop()));

    const float d = hoverLevel (button, isMouseOver);

    if (d != 1.0f)
    {
        const float scale = 0.9f + 0.1f * d;
        area = area.withSizeKeepingCentre (area.getWidth() * scale, area.getHeight() * scale);
    }

    const bool on = button.getTriggeredOnMouseDown() ? button.getToggleState()
                                                     : (button.getToggleState() || isButtonDown);
    juce::Colour colour;

    if (on)
        colour = button.findColour (isFrozen (button) ? (int) VantelColourIds::frozenColourId
                                                      : (int) FilledPathButton::fillOnColourId);
    else if (d >= 0.0f && d <= 1.0f)
        colour = button.findColour (FilledPathButton::fillColourId)
                     .interpolatedWith (button.findColour (FilledPathButton::fillOverColourId), d);
    else
        colour = button.findColour (isMouseOver ? FilledPathButton::fillOverColourId : FilledPathButton::fillColourId);

    if (disabled)
        colour = colour.withMultipliedAlpha (0.5f);

    const auto& path = on ? button.getOnPath() : (isMouseOver ? button.getOverPath() : button.getNormalPath());

    if (path.isEmpty() || area.isEmpty())
        return;

    auto transform = path.getTransformToScaleToFit (area, true);
    const float turns = (float) button.getProperties().getWithDefault ("rotate", 0.0);

    if (turns != 0.0f)
    {
        const float v = (bool) button.getProperties()["animateOnMouseDown"] ? getMouseDownAmount (button, 1.0f)
                                                                            : getMouseOverAmount (button, 1.0f);
        const auto centre = area.getCentre();
        transform = transform.rotated (v * turns * juce::MathConstants<float>::twoPi, centre.x, centre.y);
    }

    g.setColour (colour);
    g.fillPath (path, transform);

    if (on)
        g.strokePath (path, juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                      transform);
}

//==============================================================================
float getEditorRelativeSize (const juce::Component& component, float fraction, float minimum, float fallback)
{
    if (auto* editor = component.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return juce::jmax (minimum, (float) editor->getHeight() * fraction);

    return fallback;
}

} // namespace vantel
