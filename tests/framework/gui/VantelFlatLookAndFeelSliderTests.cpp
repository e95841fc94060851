#include <gtest/gtest.h>

#include "framework/gui/VantelFlatLookAndFeel.h"
#include "framework/gui/support/GuiTestSupport.h"

#include <memory>

using vantel::VantelColourIds;
using vantel::VantelFlatLookAndFeel;
using Style = juce::Slider::SliderStyle;

namespace
{
    struct SliderFixture : public ::testing::Test
    {
        void TearDown() override   { slider.setLookAndFeel (nullptr); }

        void make (Style style, juce::Slider::TextEntryBoxPosition position, int w, int h)
        {
            slider.setSliderStyle (style);
            slider.setTextBoxStyle (position, false, 10, 10);
            slider.setLookAndFeel (&lf);
            slider.setBounds (0, 0, w, h);
        }

        juce::Image renderBackground (float sliderPos)
        {
            juce::Image image (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
            juce::Graphics g (image);
            g.fillAll (juce::Colours::white);
            lf.drawLinearSliderBackground (g, 0, 0, slider.getWidth(), slider.getHeight(), sliderPos, 0.0f, 0.0f,
                                           slider.getSliderStyle(), slider);
            return image;
        }

        juce::Label* valueBox()
        {
            for (auto* child : slider.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return label;

            return nullptr;
        }

        VantelFlatLookAndFeel lf;
        juce::Slider slider;
    };
}

TEST_F (SliderFixture, ThumbRadiusIsAlwaysOdd)
{
    struct Case { Style style; int w, h, radius; };
    const Case cases[] = {
        { juce::Slider::LinearVertical, 40, 200, 5 },
        { juce::Slider::LinearHorizontal, 120, 30, 7 },
        { juce::Slider::LinearHorizontal, 200, 50, 11 },
        { juce::Slider::RotaryVerticalDrag, 51, 51, 11 },
    };

    for (auto& c : cases)
    {
        make (c.style, juce::Slider::NoTextBox, c.w, c.h);
        EXPECT_EQ (lf.getSliderThumbRadius (slider), c.radius) << c.w << "x" << c.h;
    }
}

TEST_F (SliderFixture, LayoutTable)
{
    struct Case
    {
        Style style;
        juce::Slider::TextEntryBoxPosition position;
        int w, h;
        juce::Rectangle<int> sliderBounds, boxBounds;
    };

    const Case cases[] = {
        // Horizontal: box 0.35 w by 0.5 h; the slider sits below the box height, inset by the radius (7).
        { juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft, 120, 30, { 7, 15, 106, 15 }, { 0, 0, 42, 15 } },
        { juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, 120, 30, { 7, 15, 106, 15 }, { 78, 0, 42, 15 } },
        { juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow, 120, 30, { 7, 0, 106, 15 }, { 39, 15, 42, 15 } },
        // Vertical: box w by 0.15 h, radius 5.
        { juce::Slider::LinearVertical, juce::Slider::TextBoxBelow, 40, 200, { 0, 5, 40, 160 }, { 0, 170, 40, 30 } },
        { juce::Slider::LinearVertical, juce::Slider::TextBoxAbove, 40, 200, { 0, 35, 40, 160 }, { 0, 0, 40, 30 } },
        // Rotary: the box lies centred over the knob whatever its position.
        { juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 100, 80, { 0, 0, 100, 80 }, { 10, 30, 80, 20 } },
        { juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxLeft, 100, 80, { 0, 0, 100, 80 }, { 10, 30, 80, 20 } },
        // Bars: the box covers the whole slider.
        { juce::Slider::LinearBar, juce::Slider::TextBoxLeft, 100, 20, { 1, 1, 98, 18 }, { 0, 0, 100, 20 } },
        // Two values without a box still leave the box height free at the bottom.
        { juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox, 120, 30, { 7, 0, 106, 15 }, {} },
    };

    for (auto& c : cases)
    {
        make (c.style, c.position, c.w, c.h);
        const auto layout = lf.getSliderLayout (slider);
        EXPECT_EQ (layout.sliderBounds, c.sliderBounds) << (int) c.style << " / " << (int) c.position;

        if (c.position != juce::Slider::NoTextBox)
        {
            EXPECT_EQ (layout.textBoxBounds, c.boxBounds) << (int) c.style << " / " << (int) c.position;
        }
    }
}

TEST_F (SliderFixture, HorizontalTrackSegments)
{
    make (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox, 120, 31);
    slider.setRange (0.0, 1.0);
    slider.setDoubleClickReturnValue (true, 0.75);

    const auto track = lf.findColour (VantelColourIds::sliderTrackColourId);
    const auto value = lf.findColour (VantelColourIds::accentColourId);

    // Thickness 1 at the middle row (31 high: row 15).
    auto plain = renderBackground (60.0f);
    EXPECT_EQ (plain.getPixelAt (30, 15), value);
    EXPECT_EQ (plain.getPixelAt (90, 15), track);
    EXPECT_EQ (plain.getPixelAt (30, 14), juce::Colours::white);

    slider.getProperties().set ("thumbOnly", true);
    auto thumbOnly = renderBackground (120.0f);
    EXPECT_EQ (thumbOnly.getPixelAt (30, 15), track);
    EXPECT_EQ (thumbOnly.getPixelAt (110, 15), track);
    slider.getProperties().remove ("thumbOnly");

    slider.getProperties().set ("reversed", true);
    auto reversed = renderBackground (60.0f);
    EXPECT_EQ (reversed.getPixelAt (30, 15), track);
    EXPECT_EQ (reversed.getPixelAt (90, 15), value);
    slider.getProperties().remove ("reversed");

    // Centred: the value runs from the thumb to the double-click value's position.
    slider.getProperties().set ("centered", true);
    auto centred = renderBackground (40.0f);
    EXPECT_EQ (centred.getPixelAt (20, 15), track);
    EXPECT_EQ (centred.getPixelAt (60, 15), value);
    EXPECT_EQ (centred.getPixelAt (100, 15), track);
}

TEST_F (SliderFixture, DisabledTrackIsHalfAlpha)
{
    make (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox, 120, 31);
    slider.setEnabled (false);

    juce::Image image (juce::Image::ARGB, 120, 31, true);
    {
        juce::Graphics g (image);
        lf.drawLinearSliderBackground (g, 0, 0, 120, 31, 60.0f, 0.0f, 0.0f, slider.getSliderStyle(), slider);
    }
    EXPECT_EQ (image.getPixelAt (30, 15).getAlpha(), 128);
    EXPECT_EQ (image.getPixelAt (90, 15).getAlpha(), 128);
}

TEST_F (SliderFixture, RotaryKnobFillsItsRingAndDrawsTheThumb)
{
    make (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, 51, 51);

    juce::Image image (juce::Image::ARGB, 51, 51, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        lf.drawRotarySlider (g, 0, 0, 51, 51, 0.5f, -2.0f, 2.0f, slider);
    }

    // No hover: S = 50, R = 22.5 around (25.5, 25.5); the thumb at 12 o'clock reaches above the ring.
    const auto bounds = vantel::test::boundsOfPixelsDifferentFrom (image, juce::Colours::white);
    EXPECT_NEAR (bounds.getWidth(), 45, 1);
    EXPECT_LE (bounds.getY(), 2);

    // The value arc runs from the start angle to the pointer; the track continues past it.
    const auto value = lf.findColour (VantelColourIds::accentColourId);
    const auto track = lf.findColour (VantelColourIds::sliderTrackColourId);
    auto closerTo = [] (juce::Colour pixel, juce::Colour a, juce::Colour b)
    {
        auto distance = [pixel] (juce::Colour c)
        {
            return std::abs (pixel.getRed() - c.getRed()) + std::abs (pixel.getGreen() - c.getGreen())
                 + std::abs (pixel.getBlue() - c.getBlue());
        };
        return distance (a) < distance (b) / 4;
    };

    EXPECT_TRUE (closerTo (image.getPixelAt (3, 26), value, track));    // left side: inside the value arc
    EXPECT_TRUE (closerTo (image.getPixelAt (47, 26), track, value));   // right side: past the pointer
}

TEST_F (SliderFixture, ValueBoxOfARotarySliderTurnsTheKnobWithTheWheel)
{
    struct Case { Style style; bool moves; };

    for (auto c : { Case { juce::Slider::RotaryVerticalDrag, true }, Case { juce::Slider::LinearHorizontal, false } })
    {
        make (c.style, juce::Slider::TextBoxBelow, 120, 80);
        slider.setRange (0.0, 1.0);
        slider.setValue (0.5);

        auto* box = valueBox();
        ASSERT_NE (dynamic_cast<VantelFlatLookAndFeel::SliderLabelComp*> (box), nullptr);

        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 0.5f;
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::MouseEvent e (source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, box, box,
                                  juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 0, false);
        box->mouseWheelMove (e, wheel);

        EXPECT_EQ (slider.getValue() != 0.5, c.moves) << (int) c.style;
    }
}

TEST_F (SliderFixture, ValueBoxCopiesTheSlidersColoursAndUsesTheMonoFont)
{
    make (juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft, 120, 30);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::yellow);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::red);

    std::unique_ptr<juce::Label> box (lf.createSliderTextBox (slider));
    EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colours::yellow);
    EXPECT_EQ (box->findColour (juce::TextEditor::textColourId), juce::Colours::yellow);
    EXPECT_EQ (box->findColour (juce::Label::outlineColourId), juce::Colours::red);
    EXPECT_EQ (box->getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (box->getBorderSize(), juce::BorderSize<int> (0));
    EXPECT_EQ (box->getFont().getTypefaceName(), lf.getMonoFont().getTypefaceName());
}
