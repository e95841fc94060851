#pragma once

#include "framework/gui/AnimatedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

class Param;

/** The framework's slider: shows choice names and units of its parameter, and tracks which
    thumb of a two- or three-value slider is nearest the mouse. */
class VantelSlider : public AnimatedComponent<juce::Slider>
{
public:
    explicit VantelSlider (Param* param = nullptr);

    /** -1 uses the slider's own number of decimal places. */
    void setDecimalPlaces (int places) noexcept     { decimalPlaces = places; }
    int getDecimalPlaces() const noexcept           { return decimalPlaces; }

    /** 0 the value thumb or none, 1 the minimum thumb, 2 the maximum thumb. */
    int getHoveredThumb() const noexcept            { return hoveredThumb; }
    Param* getParam() const noexcept                { return param; }

    /** The thumb nearest to p (the mouse's y for vertical styles, else its x). */
    int findNearestThumb (float p) const;

    juce::String getTextFromValue (double value) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void removePopupShadow();

    Param* param;
    int hoveredThumb = 0;
    juce::String minThumbTooltip, maxThumbTooltip;
    int decimalPlaces = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantelSlider)
};

} // namespace vantel
