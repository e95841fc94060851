#include <gtest/gtest.h>

#include "framework/gui/AboutAndPrefsLookAndFeel.h"
#include "framework/gui/support/GuiTestSupport.h"

#include <memory>

using vantel::AboutAndPrefsLookAndFeel;
using vantel::VantelColourIds;

namespace
{
    const juce::Colour outline = juce::Colours::red;

    // The outline-coloured pixels along row y.
    int outlinePixelsInRow (const juce::Image& image, int y)
    {
        int count = 0;

        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getARGB() == outline.getARGB() ? 1 : 0;

        return count;
    }

    juce::Image renderTabs (juce::LookAndFeel& lf)
    {
        lf.setColour (juce::TabbedButtonBar::tabOutlineColourId, outline);

        juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
        bar.setLookAndFeel (&lf);
        bar.setBounds (0, 0, 300, 30);

        for (auto* name : { "About", "Preferences", "MIDI" })
            bar.addTab (name, juce::Colour (0xff336699), -1);

        bar.setCurrentTabIndex (1, false);

        juce::Image image (juce::Image::ARGB, 300, 30, true);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::white);
            bar.paintEntireComponent (g, true);
        }

        bar.setLookAndFeel (nullptr);
        return image;
    }
}

//==============================================================================
TEST (AboutAndPrefsLookAndFeel, ColoursAndOverlap)
{
    AboutAndPrefsLookAndFeel lf;

    EXPECT_EQ (lf.findColour (juce::PopupMenu::highlightedBackgroundColourId), lf.findColour (VantelColourIds::accentColourId));
    EXPECT_EQ (lf.findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xff94b3d4u);
    EXPECT_EQ (lf.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff3c3c3cu) << "the tool-window table";
    EXPECT_EQ (lf.getTabButtonOverlap (30), 0);
}

TEST (AboutAndPrefsLookAndFeel, WindowBackgroundIsSplitInTwoHalves)
{
    AboutAndPrefsLookAndFeel lf;
    const juce::Colour background (0xff6080a0);
    juce::DocumentWindow window ("About", background, 0, false);

    juce::Image image (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (image);
        lf.fillResizableWindowBackground (g, 100, 100, {}, window);
    }

    EXPECT_EQ (image.getPixelAt (50, 10), background.darker (0.15f));
    EXPECT_EQ (image.getPixelAt (50, 48), background.darker (0.15f));
    EXPECT_EQ (image.getPixelAt (50, 52), background);
    EXPECT_EQ (image.getPixelAt (50, 90), background);
}

TEST (AboutAndPrefsLookAndFeel, NeighbouringTabsShareOneLine)
{
    // One line on the right of each tab; the flat tabs, overlapping by one pixel, add one on the
    // far left.
    AboutAndPrefsLookAndFeel about;
    vantel::VantelFlatLookAndFeel flat;

    EXPECT_EQ (outlinePixelsInRow (renderTabs (about), 15), 3);
    EXPECT_EQ (outlinePixelsInRow (renderTabs (flat), 15), 4);
}

TEST (AboutAndPrefsLookAndFeel, BackTabsAreDarker)
{
    AboutAndPrefsLookAndFeel lf;
    const juce::Colour tab (0xff336699);

    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setBounds (0, 0, 300, 30);
    bar.addTab ("About", tab, -1);
    bar.addTab ("Preferences", tab, -1);
    bar.setCurrentTabIndex (1, false);

    for (int index : { 0, 1 })
    {
        auto* button = bar.getTabButton (index);
        const auto area = button->getActiveArea();

        juce::Image image (juce::Image::ARGB, button->getWidth(), button->getHeight(), true);
        {
            juce::Graphics g (image);
            lf.drawTabButton (*button, g, false, false);
        }

        EXPECT_EQ (image.getPixelAt (area.getX() + 2, area.getCentreY()), index == 1 ? tab : tab.darker (0.1f))
            << "tab " << index;
    }
}

TEST (AboutAndPrefsLookAndFeel, AreaBehindTheFrontTabHasLinesOnBothSides)
{
    AboutAndPrefsLookAndFeel lf;

    struct Case
    {
        juce::TabbedButtonBar::Orientation orientation;
        juce::Point<int> onLine[2], offLine;
    };

    const Case cases[] = {
        { juce::TabbedButtonBar::TabsAtTop,    { { 50, 0 }, { 50, 29 } }, { 0, 15 } },
        { juce::TabbedButtonBar::TabsAtBottom, { { 50, 0 }, { 50, 29 } }, { 99, 15 } },
        { juce::TabbedButtonBar::TabsAtLeft,   { { 0, 15 }, { 99, 15 } }, { 50, 0 } },
        { juce::TabbedButtonBar::TabsAtRight,  { { 0, 15 }, { 99, 15 } }, { 50, 29 } },
    };

    for (auto& c : cases)
    {
        juce::TabbedButtonBar bar (c.orientation);
        bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, outline);

        juce::Image image (juce::Image::ARGB, 100, 30, true);
        {
            juce::Graphics g (image);
            lf.drawTabAreaBehindFrontButton (bar, g, 100, 30);
        }

        for (auto p : c.onLine)
            EXPECT_EQ (image.getPixelAt (p.x, p.y), outline) << c.orientation << " at " << p.x << "," << p.y;

        EXPECT_EQ (image.getPixelAt (c.offLine.x, c.offLine.y).getAlpha(), 0) << c.orientation;
    }
}
