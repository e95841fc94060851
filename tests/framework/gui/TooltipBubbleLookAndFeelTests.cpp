#include <gtest/gtest.h>

#include "framework/gui/TooltipBubbleLookAndFeel.h"
#include "framework/gui/VantelFlatLookAndFeel.h"
#include "framework/gui/support/GuiTestSupport.h"

using vantel::TooltipBubbleLookAndFeel;

namespace
{
    const juce::Colour fill (0xff202020), bubbleOutline (0xffe0e0e0);

    juce::Image renderBubble (juce::LookAndFeel& lf, juce::Point<float> tip)
    {
        juce::BubbleMessageComponent bubble;
        bubble.setColour (juce::BubbleComponent::backgroundColourId, fill);
        bubble.setColour (juce::BubbleComponent::outlineColourId, bubbleOutline);

        juce::Image image (juce::Image::ARGB, 140, 90, true);
        {
            juce::Graphics g (image);
            lf.drawBubble (g, bubble, tip, { 10.0f, 10.0f, 100.0f, 40.0f });
        }
        return image;
    }
}

TEST (TooltipBubbleLookAndFeel, HasTheBaseColoursNotTheFlatOnes)
{
    TooltipBubbleLookAndFeel lf;
    vantel::VantelLookAndFeel base;

    for (auto& [colourId, argb] : vantel::VantelFlatLookAndFeel::getFlatColourTable())
        EXPECT_EQ (lf.findColour (colourId), base.findColour (colourId)) << std::hex << colourId;

    EXPECT_EQ (lf.getRegularFont().getTypefaceName(), base.getRegularFont().getTypefaceName());
}

TEST (TooltipBubbleLookAndFeel, BubbleIsAPlainRoundedBoxWhateverTheTip)
{
    TooltipBubbleLookAndFeel lf;
    const juce::Point<float> tips[] = { { 60.0f, 80.0f }, { 130.0f, 5.0f }, { 60.0f, 30.0f }, { -20.0f, -20.0f } };
    const auto first = renderBubble (lf, tips[0]);

    EXPECT_EQ (first.getPixelAt (60, 30), fill);
    EXPECT_EQ (first.getPixelAt (10, 30), bubbleOutline);
    EXPECT_EQ (first.getPixelAt (109, 30), bubbleOutline);
    EXPECT_LT (first.getPixelAt (10, 10).getAlpha(), 128) << "rounded corner";
    EXPECT_EQ (vantel::test::boundsOfPixelsDifferentFrom (first, juce::Colours::transparentBlack),
               juce::Rectangle<int> (10, 10, 100, 40));

    for (auto tip : tips)
    {
        const auto image = renderBubble (lf, tip);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 140; ++x)
                ASSERT_EQ (image.getPixelAt (x, y), first.getPixelAt (x, y)) << tip.x << "," << tip.y;
    }

    // The base look-and-feel points an arrow at the tip below the body.
    vantel::VantelLookAndFeel base;
    EXPECT_GT (renderBubble (base, tips[0]).getPixelAt (60, 55).getAlpha(), 0);
}
