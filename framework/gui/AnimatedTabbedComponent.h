#pragma once

#include "framework/gui/AnimatedComponent.h"

namespace vantel
{

/** A tabbed component whose tab buttons fade their hover in and out (120 ms). */
class AnimatedTabbedComponent : public juce::TabbedComponent
{
public:
    using juce::TabbedComponent::TabbedComponent;

protected:
    juce::TabBarButton* createTabButton (const juce::String& tabName, int tabIndex) override
    {
        juce::ignoreUnused (tabIndex);
        auto* button = new AnimatedComponent<juce::TabBarButton> (tabName, getTabbedButtonBar());
        button->setWantsKeyboardFocus (false);
        button->animator.setComponent (button, 120);
        return button;
    }
};

} // namespace vantel
