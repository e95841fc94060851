#include "framework/gui/FilledPathButton.h"

#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

FilledPathButton::FilledPathButton (const juce::String& name, const juce::Path& path)
    : FilledPathButton (name, path, path, path)
{
}

FilledPathButton::FilledPathButton (const juce::String& name, const juce::Path& normal, const juce::Path& over,
                                    const juce::Path& on)
    : juce::Button (name), normalPath (normal), overPath (over), onPath (on)
{
}

void FilledPathButton::setPaths (const juce::Path& normal, const juce::Path& over, const juce::Path& on)
{
    if (&normal != &normalPath) normalPath = normal;
    if (&over != &overPath)     overPath = over;
    if (&on != &onPath)         onPath = on;

    repaint();
}

void FilledPathButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel());

    if (lf == nullptr)
        return;

    const auto background = findColour (isButtonDown ? backgroundDownColourId
                                                     : (isMouseOver ? backgroundOverColourId : backgroundColourId));

    lf->drawButtonBackground (g, *this, background, isMouseOver, isButtonDown);
    lf->drawFilledPathButton (g, *this, isMouseOver, isButtonDown, margins);
}

} // namespace vantel
