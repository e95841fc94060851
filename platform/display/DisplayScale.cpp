#include "DisplayScale.h"

#include <atomic>

namespace vantel
{

namespace
{
    std::atomic<DisplayScale*> replacementScale { nullptr };
}

DisplayScale& DisplayScale::getCurrent()
{
    if (auto* replacement = replacementScale.load())
        return *replacement;

    static DesktopDisplayScale desktopScale;
    return desktopScale;
}

DisplayScale::ScopedOverride::ScopedOverride (DisplayScale& replacement)
    : previous (replacementScale.exchange (&replacement))
{
}

DisplayScale::ScopedOverride::~ScopedOverride()
{
    replacementScale.store (previous);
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
