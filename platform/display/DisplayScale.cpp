#include "DisplayScale.h"

namespace vantel
{

template <>
DisplayScale& PlatformLayer<DisplayScale>::getPlatformInstance()
{
    static DesktopDisplayScale desktopScale;
    return desktopScale;
}

double DesktopDisplayScale::getScaleForArea (juce::Rectangle<int> screenArea)
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (screenArea))
        return display->scale;

    return 1.0;
}

juce::Rectangle<int> DesktopDisplayScale::getUserAreaForPoint (juce::Point<int> screenPoint)
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (screenPoint))
        return display->userArea;

    return {};
}

} // namespace vantel
