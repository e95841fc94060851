#pragma once

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/FilledPathButton.h"

namespace vantel
{

/** A filled-path button with a mouse animator. Right-button presses and presses with both ctrl
    and alt held are ignored.
*/
class AnimatedFilledPathButton : public AnimatedComponent<FilledPathButton>
{
public:
    AnimatedFilledPathButton (const juce::String& name, const juce::Path& path)
        : AnimatedComponent<FilledPathButton> (name, path)
    {
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.mods.isRightButtonDown() || (e.mods.isCtrlDown() && e.mods.isAltDown()))
            return;

        FilledPathButton::mouseDown (e);
    }
};

} // namespace vantel
