#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A read-only, multi-line text view on a rounded background. */
class DisplayTextComponent : public juce::Component
{
public:
    DisplayTextComponent();

    /** Replaces the whole text without sending a change notification. */
    void setText (const juce::String& text);

    void colourChanged() override;
    void resized() override;
    void paint (juce::Graphics&) override;

    juce::TextEditor editor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayTextComponent)
};

} // namespace vantel
