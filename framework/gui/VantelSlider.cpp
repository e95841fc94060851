#include "framework/gui/VantelSlider.h"

#include "framework/core/Param.h"

#include <cmath>

namespace vantel
{

VantelSlider::VantelSlider (Param* paramToShow) : param (paramToShow)
{
}

juce::String VantelSlider::getTextFromValue (double x)
{
    const int r = juce::roundToInt (x);

    if (param != nullptr)
    {
        const auto name = param->getValueText (r);

        if (name.isNotEmpty())
            return name;
    }

    const auto suffix = getTextValueSuffix().isNotEmpty() ? " " + getTextValueSuffix() : juce::String();

    if (param == nullptr || param->getType() != paramTypeInt)
    {
        const int d = decimalPlaces >= 0 ? decimalPlaces : getNumDecimalPlacesToDisplay();

        if (d > 0)
            return formatWithDecimals (x, d) + suffix;
    }

    return juce::String (r) + suffix;
}

int VantelSlider::findNearestThumb (float p) const
{
    const auto style = getSliderStyle();
    const bool twoValue = style == TwoValueHorizontal || style == TwoValueVertical;
    const bool threeValue = style == ThreeValueHorizontal || style == ThreeValueVertical;

    if (! (twoValue || threeValue))
        return 0;

    const float a = std::abs (getPositionOfValue (getMinValue()) - 0.1f - p);
    const float b = std::abs (getPositionOfValue (getMaxValue()) + 0.1f - p);

    if (twoValue)
        return a >= b ? 2 : 1;

    const float c = std::abs (getPositionOfValue (getValue()) - p);

    if (a <= c && a <= b)
        return 1;

    return b <= c ? 2 : 0;
}

void VantelSlider::mouseMove (const juce::MouseEvent& e)
{
    juce::Slider::mouseMove (e);

    if (isEnabled())
    {
        const auto style = getSliderStyle();
        const bool vertical = style == LinearVertical || style == LinearBarVertical
                           || style == TwoValueVertical || style == ThreeValueVertical;
        const int nearest = findNearestThumb (vertical ? e.position.y : e.position.x);

        if (nearest != hoveredThumb)
        {
            hoveredThumb = nearest;

            if (nearest == 1)
                setTooltip (minThumbTooltip);
            else if (nearest == 2)
                setTooltip (maxThumbTooltip);

            repaint();
        }
    }

    removePopupShadow();
}

void VantelSlider::mouseDown (const juce::MouseEvent& e)
{
    juce::Slider::mouseDown (e);
    removePopupShadow();
}

void VantelSlider::removePopupShadow()
{
    if (auto* popup = getCurrentPopupDisplay())
    {
        if (popup->getComponentEffect() != nullptr)
        {
            popup->setComponentEffect (nullptr);
            popup->repaint();
        }
    }
}

} // namespace vantel
