/*
 * Checks each vector icon's path: it must start at the origin and span exactly its expected width
 * and height. Filled white and scaled to fit a 64 x 64 image, it must mark a visible share of
 * pixels. A second test checks the link icon drawn at a given height.
 */
#include <gtest/gtest.h>

#include "framework/gui/VectorIcons.h"
#include "framework/gui/support/GuiTestSupport.h"

using vantel::VectorIcons;

TEST (VectorIcons, EveryStreamLoadsIntoAPathOfItsExtent)
{
    // Each case pairs a loader with the extent its path should have, in the path's own units.
    struct Case { const char* name; juce::Path (*load)(); float w, h; };

    // link goes through a lambda because it also takes a size (as the second test shows), so it is
    // not itself a no-argument loader.
    const Case cases[] = {
        { "lfoSine", VectorIcons::lfoSine, 30, 20 },          { "lfoTriangle", VectorIcons::lfoTriangle, 30, 20 },
        { "lfoRandom", VectorIcons::lfoRandom, 30, 20 },      { "lfoSquare", VectorIcons::lfoSquare, 30, 20 },
        { "logo", VectorIcons::logo, 360, 85 },                { "search", VectorIcons::search, 70, 70 },
        { "randomise", VectorIcons::randomise, 548, 583 },     { "dragHandle", VectorIcons::dragHandle, 33, 33 },
        { "copy", VectorIcons::copy, 207, 256 },               { "midi", VectorIcons::midi, 419, 418 },
        { "stateB", VectorIcons::stateB, 45, 64 },             { "stateA", VectorIcons::stateA, 64, 64 },
        { "redo", VectorIcons::redo, 384, 409 },               { "undo", VectorIcons::undo, 384, 409 },
        { "arrow", VectorIcons::arrow, 10, 17 },               { "link", [] { return VectorIcons::link(); }, 22, 17 },
        { "freezer", VectorIcons::freezer, 40, 40 },           { "preferences", VectorIcons::preferences, 55, 55 },
        { "clear", VectorIcons::clear, 13, 13 },               { "filterLowPass", VectorIcons::filterLowPass, 25, 15 },
        { "filterHighPass", VectorIcons::filterHighPass, 25, 15 },
    };

    for (auto& c : cases)
    {
        const auto path = c.load();
        const auto bounds = path.getBounds();
        EXPECT_NEAR (bounds.getX(), 0.0f, 1.0e-3f) << c.name;
        EXPECT_NEAR (bounds.getY(), 0.0f, 1.0e-3f) << c.name;
        EXPECT_NEAR (bounds.getWidth(), c.w, 1.0e-3f) << c.name;
        EXPECT_NEAR (bounds.getHeight(), c.h, 1.0e-3f) << c.name;

        // Each icon covers a visible share of a 64 x 64 rendering.
        juce::Image image (juce::Image::ARGB, 64, 64, true);
        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            // The fit keeps proportions: randomise, 548 x 583, fills 64 pixels high and about 60
            // wide.
            g.fillPath (path, path.getTransformToScaleToFit (0.0f, 0.0f, 64.0f, 64.0f, true));
        }
        // Antialiased edge pixels count as covered, as does any pixel not exactly transparent
        // black.
        const int covered = vantel::test::countPixelsDifferentFrom (image, juce::Colours::transparentBlack);
        EXPECT_GT (covered, 40) << c.name;
        // 64 * 64 * 9 / 10 is 3686 in integer arithmetic.
        EXPECT_LT (covered, 64 * 64 * 9 / 10) << c.name;
    }
}

TEST (VectorIcons, ScaledLinkFitsTwiceItsHeightCentred)
{
    // At height 10 the path is about 12.94 wide and centred at x = 10, so it sits inside a box 20
    // wide.
    const auto bounds = VectorIcons::link (10.0f).getBounds();
    EXPECT_NEAR (bounds.getHeight(), 10.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getWidth(), 10.0f * 22.0f / 17.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getCentreX(), 10.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getY(), 0.0f, 1.0e-3f);
}
