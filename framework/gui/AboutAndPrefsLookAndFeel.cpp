/*
 * Draws the tabbed about-and-preferences window: a background of two stacked rounded halves, tab
 * buttons through the base class's styled drawing with a lightly darkened back tab and no left
 * edge, and two outline lines along the tab bar.
 */
#include "framework/gui/AboutAndPrefsLookAndFeel.h"

namespace vantel
{

AboutAndPrefsLookAndFeel::AboutAndPrefsLookAndFeel()
{
    // The popup highlight takes the accent colour when this look-and-feel has one set, and black
    // otherwise.
    setColour (juce::PopupMenu::highlightedBackgroundColourId,
               isColourSpecified (VantelColourIds::accentColourId) ? findColour (VantelColourIds::accentColourId)
                                                                   : juce::Colours::black);
}

void AboutAndPrefsLookAndFeel::fillResizableWindowBackground (juce::Graphics& g, int w, int h,
                                                              const juce::BorderSize<int>&,
                                                              juce::ResizableWindow& window)
{
    const auto background = window.findColour (juce::ResizableWindow::backgroundColourId);
    const float W = (float) w, half = 0.5f * (float) h;

    // The upper half is 15% darker than the window background. Both halves have 4-pixel corners,
    // so the seam in the middle also gets rounded corners.
    g.setColour (background.darker (0.15f));
    g.fillRoundedRectangle (0.0f, 0.0f, W, half, 4.0f);

    g.setColour (background);
    g.fillRoundedRectangle (0.0f, half, W, half, 4.0f);
}

void AboutAndPrefsLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                              bool isMouseDown)
{
    // Tabs do not overlap here: each draws its right line only, which its neighbour shares.
    TabStyle style;
    style.backTabDarkening = 0.1f;
    style.drawLeftEdge = false;
    drawStyledTabButton (button, g, isMouseOver, isMouseDown, style);
}

void AboutAndPrefsLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w,
                                                             int h)
{
    const float t = getLineThickness();
    const float W = (float) w, H = (float) h;
    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId));

    // A vertical bar gets lines on its left and right edges, a horizontal bar on its top and
    // bottom, each getLineThickness() thick.
    if (bar.isVertical())
    {
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, t, H));
        g.fillRect (juce::Rectangle<float> (W - t, 0.0f, t, H));
    }
    else
    {
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, W, t));
        g.fillRect (juce::Rectangle<float> (0.0f, H - t, W, t));
    }
}

} // namespace vantel
