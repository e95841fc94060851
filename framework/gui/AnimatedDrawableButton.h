#pragma once

#include "framework/gui/AnimatedComponent.h"

namespace vantel
{

/** An image-fitted drawable button with a mouse animator. Right-button presses and presses with
    both ctrl and alt held are ignored.
*/
class AnimatedDrawableButton : public AnimatedComponent<juce::DrawableButton>
{
public:
    explicit AnimatedDrawableButton (const juce::String& name)
        : AnimatedComponent<juce::DrawableButton> (name, juce::DrawableButton::ImageFitted)
    {
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.mods.isRightButtonDown() || (e.mods.isCtrlDown() && e.mods.isAltDown()))
            return;

        juce::DrawableButton::mouseDown (e);
    }
};

} // namespace vantel
