/*
 * Pixel tests of MovraLookAndFeel and MovraTransparentButtonLookAndFeel. Each test draws a
 * control, or calls one drawing method, into an image filled with an opaque black background. It
 * then reads back a pixel, the strongest ink in a region or the bounds of changed pixels, and
 * compares these with expected colours and sizes. Helpers turn an angle along the knob's
 * 300-degree sweep and a radius into a pixel, blend a colour over the background, and attach a
 * look-and-feel for one paint. The tests cover the palette on common controls, tick boxes, button
 * backgrounds, knob arcs and modulation, slider layouts, fonts that scale with the editor, and the
 * corner resizer.
 */
#include "framework/editor/EditorTestSupport.h"
#include "framework/gui/ButtonsDropDownList.h"
#include "framework/gui/Fader.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/TooltipDisplayComponent.h"
#include "product/editor/LookAndFeelReferences.h"
#include "product/editor/MovraColourIds.h"
#include "product/editor/MovraLookAndFeel.h"
#include "product/editor/MovraModulationDepthSource.h"
#include "product/editor/MovraTransparentButtonLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using vantel::VantelColourIds;
using vantel::test::strongestInkIn;

namespace
{
    // Opaque, so every pixel a drawing leaves alone compares exactly equal to it. Blends over it
    // are easy to predict.
    constexpr juce::uint32 background = 0xff000000;
    constexpr juce::uint32 movraAccent = 0xffc69858;

    juce::Image blankMovraImage (int w, int h)
    {
        // The image is cleared first, then filled completely with the background.
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics (image).fillAll (juce::Colour (background));
        return image;
    }

    // Each channel of a within tolerance of b's.
    ::testing::AssertionResult coloursNear (juce::Colour a, juce::Colour b, int tolerance = 2)
    {
        // Only red, green and blue are compared, because every test image is opaque. Example: with
        // the default tolerance 2, red 100 against 102 passes and 100 against 103 fails.
        const bool ok = std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
                     && std::abs (a.getBlue() - b.getBlue()) <= tolerance;

        if (ok)
            return ::testing::AssertionSuccess();

        // The failure names both colours so a mismatch can be read straight from the test log.
        return ::testing::AssertionFailure() << a.toDisplayString (true) << " is not " << b.toDisplayString (true);
    }

    constexpr int knobSize = 400;
    constexpr float degrees = juce::MathConstants<float>::pi / 180.0f;
    // The sweep runs from -150 to +150 degrees around 12 o'clock, 300 degrees in all.
    constexpr float startAngle = -150.0f * degrees, endAngle = 150.0f * degrees;

    // Hover 1 for a slider without an animator: S = 400, R = 180, ring = 10.4; the thumb's
    // centre lies in the middle of the ring.
    constexpr float thumbRadius = 180.0f - 5.2f;

    juce::Image drawKnob (MovraLookAndFeel& lf, juce::Slider& slider, float position)
    {
        auto image = blankMovraImage (knobSize, knobSize);
        juce::Graphics g (image);
        // Draws at the image's origin with the full knob size. The slider is passed so that the
        // look-and-feel can look at its state, its parents and its colours.
        lf.drawRotarySlider (g, 0, 0, knobSize, knobSize, position, startAngle, endAngle, slider);
        return image;
    }

    // The pixel at a distance from the knob's centre, at an angle measured from the start of
    // the sweep.
    juce::Colour knobPixel (const juce::Image& image, float degreesFromStart, float radius)
    {
        const float a = startAngle + degreesFromStart * degrees;
        const float c = (float) knobSize / 2.0f;
        // Angles run clockwise from 12 o'clock: x grows with sin and y falls with cos. Example:
        // 150 degrees from the start gives an angle of 0, so at radius 174.8 the pixel is (200,
        // round(25.2)) = (200, 25), straight above the centre.
        return image.getPixelAt (juce::roundToInt (c + radius * std::sin (a)), juce::roundToInt (c - radius * std::cos (a)));
    }

    // The pixel in the middle of the ring; at the value's angle it is the centre of the thumb.
    juce::Colour ringPixel (const juce::Image& image, float degreesFromStart)
    {
        return knobPixel (image, degreesFromStart, thumbRadius);
    }

    // A colour drawn with alpha over the black background.
    juce::Colour overBackground (juce::uint32 argb, float alpha)
    {
        // Over opaque black, the result is about alpha times each channel of the colour. At alpha
        // 0.4 each channel falls to roughly 40 %.
        return juce::Colour (background).overlaidWith (juce::Colour (argb).withAlpha (alpha));
    }
}

//==============================================================================
namespace
{
    juce::Image paintWith (juce::LookAndFeel& lf, juce::Component& component)
    {
        // Attached only for this paint and detached afterwards, so each call leaves the component
        // without a look-and-feel of its own, as it found it.
        component.setLookAndFeel (&lf);
        auto image = blankMovraImage (component.getWidth(), component.getHeight());
        {
            juce::Graphics g (image);
            component.paintEntireComponent (g, true);
        }
        component.setLookAndFeel (nullptr);
        return image;
    }

    juce::Image menuItem (MovraLookAndFeel& lf, bool ticked)
    {
        auto image = blankMovraImage (600, 100);
        juce::Graphics g (image);
        lf.drawPopupMenuBackground (g, 600, 100);
        // An active item that is not a separator and has a submenu. The ticked flag sets both the
        // highlight and the tick, so the "chosen" row is highlighted and ticked at once.
        lf.drawPopupMenuItem (g, { 0, 0, 600, 100 }, false, true, ticked, ticked, true, "Drive", {}, nullptr, nullptr);
        return image;
    }

    juce::Colour textButtonInk (MovraLookAndFeel& lf, bool on)
    {
        juce::TextButton button ("Save");
        // Large enough that the glyphs have fully inked pixels, which show the text colour itself.
        button.setSize (300, 100);
        button.setToggleState (on, juce::dontSendNotification);
        return strongestInkIn (paintWith (lf, button), { 0, 0, 300, 100 });
    }

    juce::Colour filledPathButtonPixel (MovraLookAndFeel& lf, bool on, bool over)
    {
        juce::Path square;
        square.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
        vantel::FilledPathButton button ("", square);
        button.setSize (100, 100);
        button.setToggleState (on, juce::dontSendNotification);
        button.setLookAndFeel (&lf);

        auto image = blankMovraImage (100, 100);
        {
            juce::Graphics g (image);
            // Calls the drawing method directly, with the hover flag given and the button not
            // down, so no mouse is needed.
            lf.drawFilledPathButton (g, button, over, false, {});
        }
        button.setLookAndFeel (nullptr);
        // Only the centre pixel is read as the icon's colour.
        return image.getPixelAt (50, 50);
    }
}

// What the palette shows on the controls the look-and-feel draws, read back from their images
// (text drawn large, so that its fully inked pixels show the text colour itself).
TEST (MovraLookAndFeelPalette, ControlsShowTheProductColours)
{
    struct Case
    {
        const char* what;
        std::function<juce::Colour (MovraLookAndFeel&)> shown;
        juce::uint32 expected;
    };

    // Each case draws with the look under test and reads one colour back. Menu samples at x = 590
    // lie to the right of the item's text. Text cases search a region that holds the text with
    // strongestInkIn.
    const Case cases[] = {
        { "menu background", [] (MovraLookAndFeel& lf) { return menuItem (lf, false).getPixelAt (590, 5); }, 0xff171717 },
        { "menu text", [] (MovraLookAndFeel& lf) { return strongestInkIn (menuItem (lf, false), { 100, 0, 500, 100 }); }, 0xffaeaeae },
        { "chosen menu row", [] (MovraLookAndFeel& lf) { return menuItem (lf, true).getPixelAt (590, 50); }, 0xff191919 },
        { "chosen menu row's text", [] (MovraLookAndFeel& lf) { return strongestInkIn (menuItem (lf, true), { 100, 2, 480, 96 }); }, 0xffc69858 },
        { "label text", [] (MovraLookAndFeel& lf)
          {
              juce::Label label ({}, "Drive");
              label.setSize (300, 100);
              return strongestInkIn (paintWith (lf, label), { 0, 0, 300, 100 });
          }, 0xffbfbfbf },
        { "label background", [] (MovraLookAndFeel& lf)
          {
              juce::Label label ({}, "Drive");
              label.setSize (300, 100);
              return paintWith (lf, label).getPixelAt (298, 2);
          }, background },
        { "value box text", [] (MovraLookAndFeel& lf)
          {
              juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
              // A 300 x 100 box gives large text, so the box's ink shows its text colour.
              slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 300, 100);
              slider.setSize (300, 200);
              slider.setLookAndFeel (&lf);
              // The layout is asked for after the look-and-feel is attached, so its box bounds
              // match those used when painting.
              const auto box = lf.getSliderLayout (slider).textBoxBounds;
              return strongestInkIn (paintWith (lf, slider), box);
          }, 0xff888888 },
        { "value box selection while typing", [] (MovraLookAndFeel& lf)
          {
              juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
              slider.setLookAndFeel (&lf);
              // The slider's first child is taken as its value box. If it is not a Label, the case
              // gets a default Colour and fails instead of crashing.
              const auto* box = dynamic_cast<juce::Label*> (slider.getChildComponent (0));
              const auto colour = box != nullptr ? box->findColour (juce::TextEditor::highlightColourId) : juce::Colour();
              slider.setLookAndFeel (nullptr);
              return colour;
          }, 0xffaaaaaa },
        { "text button text, off", [] (MovraLookAndFeel& lf) { return textButtonInk (lf, false); }, 0xff888888 },
        { "text button text, on", [] (MovraLookAndFeel& lf) { return textButtonInk (lf, true); }, 0xffc69858 },
        { "text button face, on", [] (MovraLookAndFeel& lf)
          {
              juce::TextButton button ("Save");
              button.setSize (300, 100);
              button.setToggleState (true, juce::dontSendNotification);
              // (4, 50) lies inside the face at its left edge. A button that is on still shows the
              // background there.
              return paintWith (lf, button).getPixelAt (4, 50);
          }, background },
        { "toggle text", [] (MovraLookAndFeel& lf)
          {
              juce::ToggleButton toggle ("Link");
              toggle.setSize (300, 100);
              // The region starts at x = 80, past the tick box on the left, so only the label's
              // ink counts.
              return strongestInkIn (paintWith (lf, toggle), { 80, 0, 220, 100 });
          }, 0xffbfbfbf },
        { "icon button", [] (MovraLookAndFeel& lf) { return filledPathButtonPixel (lf, false, false); }, 0xff444444 },
        { "icon button under the mouse", [] (MovraLookAndFeel& lf) { return filledPathButtonPixel (lf, false, true); }, 0xff808080 },
        { "icon button, on", [] (MovraLookAndFeel& lf) { return filledPathButtonPixel (lf, true, false); }, 0xffc69858 },
        { "tooltip display", [] (MovraLookAndFeel& lf)
          {
              vantel::TooltipDisplayComponent tips;
              tips.setSize (300, 30);
              return paintWith (lf, tips).getPixelAt (298, 15);
          }, 0xff0f0f0f },
        { "knob centre's ring", [] (MovraLookAndFeel& lf)
          {
              // The thumb at 240 degrees: its dark ring lies 17 to 26 px from its centre.
              juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
              slider.setSize (knobSize, knobSize);
              slider.setLookAndFeel (&lf);
              const auto image = drawKnob (lf, slider, 0.8f);
              slider.setLookAndFeel (nullptr);
              // 21.5 px is the middle of the 17 to 26 px ring, so the sample lands 174.8 - 21.5 =
              // 153.3 px from the knob's centre.
              return knobPixel (image, 240.0f, thumbRadius - 21.5f);
          }, 0xff151515 },
    };

    MovraLookAndFeel lf;
    MovraTransparentButtonLookAndFeel transparent;

    // The transparent look is used through its MovraLookAndFeel base, so the whole table must hold
    // for it as well.
    for (auto* look : { &lf, (MovraLookAndFeel*) &transparent })
    {
        // The menu's text is as large as an editor 3000 px wide makes it.
        look->referenceWidth = 3000;

        for (const auto& c : cases)
            EXPECT_EQ (c.shown (*look).getARGB(), c.expected)
                << c.what << (look == &lf ? "" : " (transparent buttons)") << ": " << std::hex << c.shown (*look).getARGB();
    }

    // The ring colour belongs to the knobs that draw one, not to the palette.
    EXPECT_FALSE (lf.isColourSpecified (MovraColourIds::modulationRingColourId));
}

//==============================================================================
namespace
{
    struct TickBoxFixture : public ::testing::Test
    {
        // Calls drawToggleButton directly, so hover can be chosen without a mouse and the button
        // is never down.
        juce::Image drawToggle (juce::ToggleButton& button, bool isMouseOver)
        {
            auto image = blankMovraImage (button.getWidth(), button.getHeight());
            juce::Graphics g (image);
            lf.drawToggleButton (g, button, isMouseOver, false);
            return image;
        }

        MovraLookAndFeel lf;
    };
}

TEST_F (TickBoxFixture, ColourFollowsTickHoverAndEnablement)
{
    struct Case { bool ticked, over, enabled; juce::Colour expected; };
    // Each expected colour is read at (50, 30), the centre of a 100 x 60 button, where the disc is
    // drawn.
    const Case cases[] = {
        { false, false, true, juce::Colour (0xff303030) },
        { false, true, true, juce::Colour (0xff5b5b5b) },     // the over fill darkened by 0.4
        { true, false, true, juce::Colour (movraAccent) },
        { true, true, true, juce::Colour (0xffd6b587) },      // the accent brightened by 0.4
        { true, false, false, overBackground (movraAccent, 0.4f) },
        { true, true, false, overBackground (movraAccent, 0.4f) }, // no highlight while disabled
        { false, false, false, overBackground (0xff303030, 0.4f) },
    };

    for (const auto& c : cases)
    {
        juce::ToggleButton button;
        button.setLookAndFeel (&lf);
        button.setSize (100, 60);
        button.setToggleState (c.ticked, juce::dontSendNotification);
        // A disabled button draws at alpha 0.4 and ignores hover, as the last three cases show.
        button.setEnabled (c.enabled);

        const auto image = drawToggle (button, c.over);
        // On failure the three flags are printed as ticked, over, enabled.
        EXPECT_TRUE (coloursNear (image.getPixelAt (50, 30), c.expected)) << c.ticked << c.over << c.enabled;
        button.setLookAndFeel (nullptr);
    }
}

TEST_F (TickBoxFixture, ToggleWithoutTextDrawsACentredDisc)
{
    juce::ToggleButton button;
    button.setLookAndFeel (&lf);

    // One wide and one tall size, so the smaller side is the height in the first and the width in
    // the second.
    for (const auto& size : { juce::Point<int> (100, 60), juce::Point<int> (40, 120) })
    {
        button.setSize (size.x, size.y);
        const auto image = drawToggle (button, false);
        const auto bounds = vantel::test::boundsOfPixelsDifferentFrom (image, juce::Colour (background));

        // The box takes 85 % of the smaller side; the disc inside it three quarters of the box.
        const float disc = 0.75f * 0.85f * (float) juce::jmin (size.x, size.y);
        // Example: 100 x 60 gives 0.75 x 0.85 x 60 = 38.25 px, and 40 x 120 gives 25.5 px, each
        // within 2 px.
        EXPECT_NEAR ((float) bounds.getWidth(), disc, 2.0f);
        EXPECT_NEAR ((float) bounds.getHeight(), disc, 2.0f);
        EXPECT_NEAR (bounds.toFloat().getCentreX(), (float) size.x / 2.0f, 1.0f);
        EXPECT_NEAR (bounds.toFloat().getCentreY(), (float) size.y / 2.0f, 1.0f);

        // Round, not square: the corners of its bounds stay empty.
        EXPECT_EQ (image.getPixelAt (bounds.getX() + 1, bounds.getY() + 1).getARGB(), background);
        // The right and bottom edges are exclusive, hence -2 to stay just inside the bounds'
        // lower-right corner.
        EXPECT_EQ (image.getPixelAt (bounds.getRight() - 2, bounds.getBottom() - 2).getARGB(), background);
    }

    button.setLookAndFeel (nullptr);
}

TEST_F (TickBoxFixture, ToggleWithTextPutsTheBoxLeftAndTheTextBesideIt)
{
    juce::ToggleButton button ("Sync");
    button.setLookAndFeel (&lf);
    button.setSize (160, 40);
    button.setToggleState (true, juce::dontSendNotification);
    const auto image = drawToggle (button, false);

    // t = 20, box side 22 at (0, 9); the text starts at x = 29.
    EXPECT_TRUE (coloursNear (image.getPixelAt (11, 20), juce::Colour (movraAccent)));
    // Clipped to x < 28 so that only the box is measured, not the text that starts at 29.
    const auto box = vantel::test::boundsOfPixelsDifferentFrom (image.getClippedImage ({ 0, 0, 28, 40 }),
                                                                juce::Colour (background));
    EXPECT_NEAR (box.toFloat().getCentreY(), 20.0f, 1.0f);
    // The disc takes three quarters of the 22 px box, that is 16.5 px.
    EXPECT_NEAR ((float) box.getWidth(), 0.75f * 22.0f, 1.5f);

    const auto text = image.getClippedImage ({ 29, 0, 131, 40 });
    // More than 60 changed pixels to the right of the box show that the label was drawn.
    EXPECT_GT (vantel::test::countPixelsDifferentFrom (text, juce::Colour (background)), 60);

    button.setLookAndFeel (nullptr);
}

TEST_F (TickBoxFixture, FrozenParameterTicksInTheFrozenColour)
{
    auto processor = movra_test::makeTestProcessor();
    vantel::Fader widget (*processor, "gain");
    widget.setLookAndFeel (&lf);
    juce::ToggleButton button;
    // The toggle sits inside a Fader for the "gain" parameter, so its tick colour can depend on
    // that parameter's state.
    widget.addAndMakeVisible (button);
    button.setSize (60, 60);
    button.setToggleState (true, juce::dontSendNotification);

    EXPECT_TRUE (coloursNear (drawToggle (button, false).getPixelAt (30, 30), juce::Colour (movraAccent)));

    // Freezing the enclosing fader's parameter turns the tick into the frozen colour, without
    // changing the toggle itself.
    widget.getParam()->setFrozen (true);
    EXPECT_TRUE (coloursNear (drawToggle (button, false).getPixelAt (30, 30), juce::Colour (0xff0088ee)));
    widget.removeChildComponent (&button);
    widget.setLookAndFeel (nullptr);
}

//==============================================================================
namespace
{
    juce::Image drawBackground (juce::LookAndFeel& lf, juce::TextButton& button, juce::Colour colour,
                                bool over = false, bool down = false)
    {
        auto image = blankMovraImage (button.getWidth(), button.getHeight());
        juce::Graphics g (image);
        // Only the background is drawn, with the given colour, hover and down flags. No text is
        // drawn.
        lf.drawButtonBackground (g, button, colour, over, down);
        return image;
    }
}

TEST (MovraLookAndFeelButtons, GlossyRoundedBackground)
{
    MovraLookAndFeel lf;
    juce::TextButton button ("OK");
    button.setSize (80, 30);
    const juce::Colour c (0xff3050a0);

    auto image = drawBackground (lf, button, c);
    // The centre of the face shows the given colour exactly.
    EXPECT_EQ (image.getPixelAt (40, 15), c);

    // The light edge one pixel down is brighter than the face; the dark outline darker.
    EXPECT_GT (image.getPixelAt (40, 1).getBrightness(), c.getBrightness());
    EXPECT_LT (image.getPixelAt (40, 29).getBrightness(), c.getBrightness());
    // (0, 15) is on the left outline, halfway down.
    EXPECT_LT (image.getPixelAt (0, 15).getBrightness(), c.getBrightness());

    // Rounded corners, square where the button joins a neighbour.
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 0), juce::Colour (background), 4));
    button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    image = drawBackground (lf, button, c);
    // Joined on the left, both left corners are filled: the tolerance of 20 rules out a
    // near-background pixel there.
    EXPECT_FALSE (coloursNear (image.getPixelAt (0, 0), juce::Colour (background), 20));
    EXPECT_FALSE (coloursNear (image.getPixelAt (0, 29), juce::Colour (background), 20));
    // The corners on the right side stay rounded.
    EXPECT_TRUE (coloursNear (image.getPixelAt (79, 0), juce::Colour (background), 4));
    button.setConnectedEdges (0);

    // Hovered: contrasted by 0.1, or 0.2 while pressed; a button that is on keeps its colour.
    EXPECT_EQ (drawBackground (lf, button, c, true).getPixelAt (40, 15), c.contrasting (0.1f));
    EXPECT_EQ (drawBackground (lf, button, c, true, true).getPixelAt (40, 15), c.contrasting (0.2f));
    button.setToggleState (true, juce::dontSendNotification);
    // For a button that is on, hover leaves the face colour unchanged.
    EXPECT_EQ (drawBackground (lf, button, c, true).getPixelAt (40, 15), c);
    button.setToggleState (false, juce::dontSendNotification);

    // Disabled: half the alpha.
    button.setEnabled (false);
    // Half alpha over black, so roughly half of each channel.
    EXPECT_TRUE (coloursNear (drawBackground (lf, button, c).getPixelAt (40, 15), overBackground (c.getARGB(), 0.5f)));
}

TEST (MovraLookAndFeelButtons, TransparentColourAndTransparentLookDrawNothing)
{
    MovraLookAndFeel lf;
    MovraTransparentButtonLookAndFeel transparent;
    juce::TextButton button ("OK");
    button.setSize (80, 30);

    for (const bool over : { false, true })
    {
        // A fully transparent colour draws nothing, even with hover.
        const auto image = drawBackground (lf, button, juce::Colours::transparentBlack, over);
        EXPECT_EQ (vantel::test::countPixelsDifferentFrom (image, juce::Colour (background)), 0) << over;
    }

    // The transparent look draws no background, even for an opaque colour with hover.
    const auto image = drawBackground (transparent, button, juce::Colour (0xff3050a0), true);
    EXPECT_EQ (vantel::test::countPixelsDifferentFrom (image, juce::Colour (background)), 0);

    // The palette leaves text buttons transparent: a painted button shows only its text.
    button.setLookAndFeel (&lf);
    auto painted = blankMovraImage (80, 30);
    {
        juce::Graphics g (painted);
        button.paintEntireComponent (g, true);
    }
    const auto drawn = vantel::test::boundsOfPixelsDifferentFrom (painted, juce::Colour (background));
    EXPECT_FALSE (drawn.isEmpty());
    // A filled face would put ink at x = 0. Ink that starts beyond x = 10 can only be the centred
    // text.
    EXPECT_GT (drawn.getX(), 10);
    button.setLookAndFeel (nullptr);
}

//==============================================================================
namespace
{
    /** A knob with a modulation depth around a plain slider (which has no animator). */
    struct ModulatedKnob : public juce::Component,
                           public MovraModulationDepthSource
    {
        explicit ModulatedKnob (juce::LookAndFeel& lf)
        {
            // The slider is a child, so the look-and-feel and the ring colour set on this knob are
            // found through the slider's parent.
            setLookAndFeel (&lf);
            addAndMakeVisible (slider);
            // The ring colour is set on this component, not on the look-and-feel, matching the
            // palette check that it is left unspecified there.
            setColour (MovraColourIds::modulationRingColourId, juce::Colour (ringColour));
        }

        // Detached before the look-and-feel, which the caller owns, can go away.
        ~ModulatedKnob() override                   { setLookAndFeel (nullptr); }

        float getModulationDepth() const override   { return depth; }

        static constexpr juce::uint32 ringColour = 0xff3fa9f5;
        float depth = 0.5f;
        juce::Slider slider { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };
    };

}

TEST (MovraLookAndFeelKnob, ModulationDepthSplitsTheValueArc)
{
    MovraLookAndFeel lf;
    const juce::Colour value (movraAccent), ring (ModulatedKnob::ringColour), track (0xff444444);

    // Value 0.8 of a 300-degree sweep: the arc runs over the first 240 degrees, and its last
    // depth x 240 degrees are the modulation segment.
    struct Case { float depth; float split; };
    // Example: depth 0.25 takes 0.25 x 240 = 60 degrees, so the value colour runs to 180 and the
    // ring colour from 180 to 240. Depth 1 leaves no value colour at all.
    for (const auto& c : { Case { 0.0f, 240.0f }, Case { 0.25f, 180.0f }, Case { 0.5f, 120.0f }, Case { 1.0f, 0.0f } })
    {
        ModulatedKnob knob (lf);
        knob.depth = c.depth;
        knob.setSize (knobSize, knobSize);
        knob.slider.setSize (knobSize, knobSize);
        const auto image = drawKnob (lf, knob.slider, 0.8f);

        // Sample away from the split and from the thumb at 240 degrees (about 10 degrees wide).
        for (float at = 4.0f; at < 224.0f; at += 8.0f)
        {
            // Anti-aliasing blends the two colours near the split, so samples within 3 degrees of
            // it are skipped.
            if (std::abs (at - c.split) < 3.0f)
                continue;

            EXPECT_TRUE (coloursNear (ringPixel (image, at), at < c.split ? value : ring)) << c.depth << " at " << at;
        }

        // Beyond the thumb, 256 to 296 degrees, only the unlit track shows.
        for (float at = 256.0f; at < 300.0f; at += 8.0f)
            EXPECT_TRUE (coloursNear (ringPixel (image, at), track)) << c.depth << " at " << at;

        // The centre disc of the thumb: gold without modulation, else the ring colour.
        EXPECT_TRUE (coloursNear (ringPixel (image, 240.0f), c.depth > 0.0f ? ring : value)) << c.depth;
    }
}

TEST (MovraLookAndFeelKnob, KnobOutsideAModulatedControlAndUnsoundDepths)
{
    MovraLookAndFeel lf;
    const juce::Colour value (movraAccent);

    juce::Slider plain (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    plain.setSize (knobSize, knobSize);
    plain.setLookAndFeel (&lf);
    auto image = drawKnob (lf, plain, 0.8f);
    plain.setLookAndFeel (nullptr);
    // A slider with no modulation source around it draws its whole arc, and the thumb's centre, in
    // the value colour.
    EXPECT_TRUE (coloursNear (ringPixel (image, 200.0f), value));
    EXPECT_TRUE (coloursNear (ringPixel (image, 240.0f), value));

    // A depth beyond 1 stops at the start of the arc; one that is not a number shows none.
    ModulatedKnob knob (lf);
    knob.setSize (knobSize, knobSize);
    knob.slider.setSize (knobSize, knobSize);

    knob.depth = 7.0f;
    image = drawKnob (lf, knob.slider, 0.5f);
    // At value 0.5 the arc covers 150 degrees. A depth of 7 is held at the arc's start, so the
    // ring colour shows even at 10 degrees.
    EXPECT_TRUE (coloursNear (ringPixel (image, 10.0f), juce::Colour (ModulatedKnob::ringColour)));
    // 200 degrees is past the value, so only the track shows there.
    EXPECT_TRUE (coloursNear (ringPixel (image, 200.0f), juce::Colour (0xff444444)));

    knob.depth = std::nanf ("");
    image = drawKnob (lf, knob.slider, 0.5f);
    EXPECT_TRUE (coloursNear (ringPixel (image, 10.0f), value));
    EXPECT_TRUE (coloursNear (ringPixel (image, 150.0f), value));

    // Disabled: the arcs at alpha 0.4, over the track at alpha 0.4.
    knob.depth = 0.5f;
    // Disabling the parent also disables the slider inside it, since a child counts as enabled
    // only while its parents are.
    knob.setEnabled (false);
    image = drawKnob (lf, knob.slider, 0.8f);
    const auto dimTrack = overBackground (0xff444444, 0.4f);
    // At value 0.8 with depth 0.5 the split is at 120 degrees. So 60 degrees is in the value arc,
    // 180 in the modulation arc and 280 on the track.
    EXPECT_TRUE (coloursNear (ringPixel (image, 60.0f), dimTrack.overlaidWith (value.withAlpha (0.4f))));
    EXPECT_TRUE (coloursNear (ringPixel (image, 180.0f),
                       dimTrack.overlaidWith (juce::Colour (ModulatedKnob::ringColour).withAlpha (0.4f))));
    EXPECT_TRUE (coloursNear (ringPixel (image, 280.0f), dimTrack));
}

TEST (MovraLookAndFeelKnob, FrozenParameterShowsTheFrozenColour)
{
    MovraLookAndFeel lf;
    auto processor = movra_test::makeTestProcessor();
    vantel::Fader fader (*processor, "gain", juce::Slider::RotaryVerticalDrag);
    auto& slider = *fader.getSlider();
    slider.setSize (knobSize, knobSize);
    // The parameter is frozen before drawing, and the fader is the slider's parent, so the
    // look-and-feel can find the frozen state.
    fader.getParam()->setFrozen (true);
    fader.setLookAndFeel (&lf);

    const auto image = drawKnob (lf, slider, 0.8f);
    fader.setLookAndFeel (nullptr);
    // Both the arc and the thumb's centre take the frozen colour in place of the value colour.
    EXPECT_TRUE (coloursNear (ringPixel (image, 100.0f), juce::Colour (0xff0088ee)));
    EXPECT_TRUE (coloursNear (ringPixel (image, 240.0f), juce::Colour (0xff0088ee)));
}

//==============================================================================
TEST (MovraLookAndFeelSliders, VerticalLayoutHasASmallValueBox)
{
    using S = juce::Slider;
    struct Case
    {
        S::SliderStyle style;
        S::TextEntryBoxPosition position;
        int w, h;
        juce::Rectangle<int> box, bounds;
    };

    // Thumb radius of a vertical slider: round(0.1 x the smaller side), made odd.
    const Case cases[] = {
        { S::LinearVertical, S::TextBoxBelow, 40, 200, { 0, 176, 40, 24 }, { 5, 5, 30, 166 } },
        { S::LinearVertical, S::TextBoxAbove, 40, 200, { 0, 0, 40, 24 }, { 5, 29, 30, 166 } },
        { S::TwoValueVertical, S::TextBoxLeft, 40, 200, { 0, 0, 40, 24 }, { 5, 29, 30, 166 } },
        { S::ThreeValueVertical, S::TextBoxRight, 40, 200, { 0, 0, 40, 24 }, { 5, 29, 30, 166 } },
        { S::LinearVertical, S::NoTextBox, 40, 200, {}, { 5, 5, 30, 190 } },
        { S::LinearBarVertical, S::TextBoxBelow, 40, 200, { 0, 0, 40, 200 }, { 1, 1, 38, 198 } },
        { S::LinearBarVertical, S::NoTextBox, 40, 200, {}, { 1, 1, 38, 198 } },
        { S::LinearBarVertical, S::TextBoxBelow, 1, 1, { 0, 0, 1, 1 }, { 1, 1, 0, 0 } },
        { S::LinearVertical, S::TextBoxBelow, 40, 20, { 0, 18, 40, 2 }, { 3, 3, 34, 12 } },
        { S::LinearVertical, S::TextBoxLeft, 2, 30, { 0, 0, 2, 4 }, { 1, 5, 0, 24 } },
        { S::LinearVertical, S::TextBoxBelow, 6, 3, { 0, 3, 6, 0 }, { 1, 1, 4, 1 } },
    };

    MovraLookAndFeel lf;

    for (const auto& c : cases)
    {
        S slider (c.style, c.position);
        slider.setSize (c.w, c.h);
        const auto layout = lf.getSliderLayout (slider);
        // On failure, style, position and size are printed to name the case.
        EXPECT_EQ (layout.textBoxBounds, c.box) << c.style << " " << c.position << " " << c.w << "x" << c.h;
        EXPECT_EQ (layout.sliderBounds, c.bounds) << c.style << " " << c.position << " " << c.w << "x" << c.h;
    }

    // Other styles keep the flat layout.
    vantel::VantelFlatLookAndFeel flat;
    // For these styles both look-and-feels must give the same layout, for the text box and for the
    // slider.
    for (const auto style : { S::LinearHorizontal, S::RotaryVerticalDrag, S::TwoValueHorizontal })
    {
        S slider (style, S::TextBoxBelow);
        slider.setSize (120, 90);
        EXPECT_EQ (lf.getSliderLayout (slider).sliderBounds, flat.getSliderLayout (slider).sliderBounds) << style;
        EXPECT_EQ (lf.getSliderLayout (slider).textBoxBounds, flat.getSliderLayout (slider).textBoxBounds) << style;
    }
}

//==============================================================================
TEST (MovraLookAndFeelFonts, MenuAndBubbleFontsFollowTheEditor)
{
    MovraLookAndFeel lf;

    struct MenuCase { int editorWidth; float height; };
    // The cases follow editor width / 30, with 11 as the least. 345 / 30 = 11.5 and 750 / 30 = 25,
    // while 300 / 30 = 10 rises to 11.
    for (const auto& c : { MenuCase { 100, 11.0f }, MenuCase { 300, 11.0f }, MenuCase { 345, 11.5f },
                           MenuCase { 750, 25.0f }, MenuCase { 1000, 1000.0f / 30.0f } })
    {
        lf.referenceWidth = c.editorWidth;
        const auto font = lf.getPopupMenuFont();
        EXPECT_FLOAT_EQ (font.getHeight(), c.height) << c.editorWidth;
        EXPECT_EQ (font.getTypefacePtr(), lf.getRegularFont().getTypefacePtr());
    }

    juce::Label outside;
    // A label with no editor above it gets a bubble font 20 high.
    EXPECT_FLOAT_EQ (lf.getPopupBubbleFont (outside).getHeight(), 20.0f);
    EXPECT_EQ (lf.getPopupBubbleFont (outside).getTypefacePtr(), lf.getRegularFont().getTypefacePtr());

    vantel::test::FixedDisplay display { { 0, 0, 1920, 1050 } };
    auto processor = movra_test::makeTestProcessor();

    struct BubbleCase { int editorHeight; float height; };
    // The cases follow editor height / 60, with 11 as the least: 900 / 60 = 15, while 600 / 60 =
    // 10 rises to 11.
    for (const auto& c : { BubbleCase { 316, 11.0f }, BubbleCase { 600, 11.0f }, BubbleCase { 900, 15.0f } })
    {
        // The editor is twice as wide as it is tall. The font height follows only the height.
        vantel::test::SizedEditor editor (*processor, 2 * c.editorHeight, c.editorHeight);
        juce::Label inside;
        editor.addAndMakeVisible (inside);
        EXPECT_FLOAT_EQ (lf.getPopupBubbleFont (inside).getHeight(), c.height) << c.editorHeight;
        editor.removeChildComponent (&inside);
    }
}

TEST (MovraLookAndFeelFonts, TransparentButtonFontDependsOnWhereTheButtonIs)
{
    MovraTransparentButtonLookAndFeel lf;
    const auto regular = lf.getRegularFont().getTypefacePtr();
    const auto mono = lf.getMonoFont().getTypefacePtr();

    juce::TextButton plain ("Save");
    // Outside any special parent, the requested height of 20 is not used: the font is 11 high.
    EXPECT_FLOAT_EQ (lf.getTextButtonFont (plain, 20).getHeight(), 11.0f);
    EXPECT_EQ (lf.getTextButtonFont (plain, 20).getTypefacePtr(), regular);

    movra_test::TestProcessor processor;
    vantel::PluginHeaderComponent header (nullptr, processor);
    juce::TextButton inHeader ("Init");
    header.addAndMakeVisible (inHeader);
    // Inside a plugin header the regular font is 18 high.
    EXPECT_FLOAT_EQ (lf.getTextButtonFont (inHeader, 20).getHeight(), 18.0f);
    EXPECT_EQ (lf.getTextButtonFont (inHeader, 20).getTypefacePtr(), regular);
    header.removeChildComponent (&inHeader);

    vantel::ButtonsDropDownList list ({ new juce::TextButton ("1/8") }, nullptr, 1);
    juce::TextButton inList ("1/4");
    list.addAndMakeVisible (inList);
    EXPECT_FLOAT_EQ (lf.getTextButtonFont (inList, 20).getHeight(), 11.0f);
    // Inside a drop-down list of buttons the font switches to the mono typeface, at 11 high.
    EXPECT_EQ (lf.getTextButtonFont (inList, 20).getTypefacePtr(), mono);
    list.removeChildComponent (&inList);

    struct Item : public juce::PopupMenu::CustomComponent {
        // getIdealSize has to be overridden before the menu item can be built.
        void getIdealSize (int& w, int& h) override { w = 10; h = 10; }
    } menuItem;
    juce::TextButton inMenu ("Sine");
    menuItem.addAndMakeVisible (inMenu);
    // A button inside a popup menu item also gets the mono typeface.
    EXPECT_EQ (lf.getTextButtonFont (inMenu, 20).getTypefacePtr(), mono);
    menuItem.removeChildComponent (&inMenu);
}

// Linux has no "Verdana": with it as the default sans name, text in the default font and the
// toggle labels must still draw.
TEST (MovraLookAndFeelFonts, DefaultSansWithoutItsFaceStillDrawsText)
{
    MovraLookAndFeel lf;
    // Installed as the global default, so the plain Font below and the toggle resolve their
    // typeface through it.
    juce::LookAndFeel::setDefaultLookAndFeel (&lf);
    lf.setDefaultSansSerifTypefaceName ("Verdana");

    auto image = blankMovraImage (200, 40);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (20.0f));
        g.drawText ("Drive", 0, 0, 200, 40, juce::Justification::centred, false);
    }
    EXPECT_GT (vantel::test::countPixelsDifferentFrom (image, juce::Colour (background)), 50);

    juce::ToggleButton toggle ("Link");
    toggle.setSize (120, 30);
    image = blankMovraImage (120, 30);
    {
        juce::Graphics g (image);
        toggle.paintEntireComponent (g, true);
    }
    // The clip skips the tick box on the left, so the count covers only the label's text.
    EXPECT_GT (vantel::test::countPixelsDifferentFrom (image.getClippedImage ({ 25, 0, 95, 30 }),
                                                       juce::Colour (background)), 50);

    // Cleared before lf is destroyed at the end of the scope.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

//==============================================================================
TEST (MovraLookAndFeelResizer, LowerRightTriangleBrightensUnderTheMouse)
{
    MovraLookAndFeel lf;

    auto draw = [&] (bool over, bool dragging)
    {
        auto image = blankMovraImage (20, 20);
        juce::Graphics g (image);
        lf.drawCornerResizer (g, 20, 20, over, dragging);
        return image;
    };

    const auto idle = draw (false, false);
    // The upper-left pixels stay background. Ink appears only in the lower-right triangle.
    EXPECT_EQ (idle.getPixelAt (2, 2).getARGB(), background);
    EXPECT_EQ (idle.getPixelAt (12, 3).getARGB(), background);
    EXPECT_NE (idle.getPixelAt (17, 17).getARGB(), background);
    EXPECT_NE (idle.getPixelAt (4, 18).getARGB(), background);

    const auto bar = lf.findColour (VantelColourIds::barBackgroundColourId);
    // Idle, the triangle uses the bar background, contrasted by 0.1 and brightened by 0.2.
    EXPECT_EQ (idle.getPixelAt (17, 17), bar.contrasting (0.1f).brighter (0.2f));

    // Hover, dragging or both brighten it by 0.3 instead.
    for (const auto& [over, dragging] : { std::pair { true, false }, { false, true }, { true, true } })
        EXPECT_EQ (draw (over, dragging).getPixelAt (17, 17), bar.contrasting (0.1f).brighter (0.3f));
}
