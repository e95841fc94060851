#pragma once

#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

//==============================================================================
/** The look-and-feel of a widget's value bubble: a plain rounded box, without an arrow. The
    widget copies its bubble and tooltip colours into it.
*/
class TooltipBubbleLookAndFeel : public VantelLookAndFeel
{
public:
    TooltipBubbleLookAndFeel() = default;
    ~TooltipBubbleLookAndFeel() override = default;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipBubbleLookAndFeel)
};

} // namespace vantel
