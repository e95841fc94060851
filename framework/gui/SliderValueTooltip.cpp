#include "framework/gui/SliderValueTooltip.h"

#include "framework/gui/PluginWidget.h"

namespace vantel
{

void SliderValueTooltip::valueChanged (double value, juce::Slider& slider)
{
    if (! widget.isValueBubbleEnabled())
        return;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        pending = false;
        widget.setTooltip (slider.getTextFromValue (value));
        return;
    }

    // The slider and the tooltip belong to the message thread: the refresh this change raised
    // applies the text there.
    pendingValue = value;
    pending = true;
}

void SliderValueTooltip::showPendingValue (juce::Slider& slider)
{
    if (pending.exchange (false))
        widget.setTooltip (slider.getTextFromValue (pendingValue.load()));
}

} // namespace vantel
