#pragma once

#include "framework/gui/AnimatedComponent.h"

namespace vantel
{

/** A text button with a mouse animator (attached by its owner). */
class AnimatedTextButton : public AnimatedComponent<juce::TextButton>
{
public:
    explicit AnimatedTextButton (const juce::String& name) : AnimatedComponent<juce::TextButton> (name) {}
};

} // namespace vantel
