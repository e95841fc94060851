#pragma once

#include "framework/gui/VantelFlatLookAndFeel.h"

#include <utility>
#include <vector>

/** The effect's look: the flat look-and-feel with a dark palette and a gold accent, glossy
    rounded buttons, round tick boxes, knobs whose value arc shows their modulation depth, a
    vertical-slider layout with a small value box, and fonts sized from the editor.

    Knobs show a modulation depth when an ancestor of their slider is a
    MovraModulationDepthSource.
*/
class MovraLookAndFeel : public vantel::VantelFlatLookAndFeel
{
public:
    MovraLookAndFeel();
    ~MovraLookAndFeel() override = default;

    /** The product palette, in the order it is applied (after the framework and flat tables). */
    static const std::vector<std::pair<int, juce::uint32>>& getPalette();

    /** Applies the product palette. */
    void setupColours();

    //==============================================================================
    /** The knob centre: a dark ring and a disc in the accent, frozen or modulation colour. */
    void drawSliderThumb (juce::Graphics&, juce::Rectangle<float> area, juce::Slider&, int thumbIndex) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOver, bool isButtonDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isMouseOver, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isMouseOver, bool isButtonDown) override;

    juce::Font getPopupMenuFont() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    /** The product's function displays draw their own background. */
    void drawFunctionBackground (juce::Graphics&, vantel::FunctionComponent&) override {}

    juce::Font getPopupBubbleFont (juce::Component& owner) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraLookAndFeel)
};
