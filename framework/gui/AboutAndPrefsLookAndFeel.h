#pragma once

#include "framework/gui/PluginWindowsLookAndFeel.h"

namespace vantel
{

//==============================================================================
/** The look-and-feel of the tabbed about-and-preferences window: a background split into a
    darker upper and a lighter lower half, and tabs that do not overlap, neighbours sharing one
    line.
*/
class AboutAndPrefsLookAndFeel : public PluginWindowsLookAndFeel
{
public:
    AboutAndPrefsLookAndFeel();
    ~AboutAndPrefsLookAndFeel() override = default;

    void fillResizableWindowBackground (juce::Graphics&, int w, int h, const juce::BorderSize<int>&,
                                        juce::ResizableWindow&) override;

    int getTabButtonOverlap (int) override   { return 0; }
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutAndPrefsLookAndFeel)
};

} // namespace vantel
