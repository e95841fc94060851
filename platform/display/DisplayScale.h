#pragma once

#include "platform/PlatformLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The scale factor of the display that shows a screen area, and the user area (the area
    without task bars) of the display that holds a point.

    The framework asks the current instance, which reads the desktop's displays unless a test has
    installed a replacement.
*/
class DisplayScale : public PlatformLayer<DisplayScale>
{
public:
    virtual ~DisplayScale() = default;

    /** The scale of the display holding most of the area; 1 when there is no display. */
    virtual double getScaleForArea (juce::Rectangle<int> screenArea) = 0;

    /** The user area of the display nearest to the point; empty when there is no display. */
    virtual juce::Rectangle<int> getUserAreaForPoint (juce::Point<int> screenPoint) = 0;
};

template <> DisplayScale& PlatformLayer<DisplayScale>::getPlatformInstance();

/** The desktop's displays as the application framework reports them. */
class DesktopDisplayScale : public DisplayScale
{
public:
    double getScaleForArea (juce::Rectangle<int> screenArea) override;
    juce::Rectangle<int> getUserAreaForPoint (juce::Point<int> screenPoint) override;
};

} // namespace vantel
