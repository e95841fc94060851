#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace vantel
{

class PluginWidget;

/** The value tooltip of a widget built around a slider: while the widget's value bubble is on,
    its tooltip shows the parameter's latest value as the slider writes it. A change made on the
    message thread shows at once; one made on another thread is kept and shown at the widget's
    next refresh, on the message thread, which owns the slider and the tooltip. */
class SliderValueTooltip
{
public:
    explicit SliderValueTooltip (PluginWidget& owner) : widget (owner) {}

    /** From the widget's paramValueChanged, on any thread. */
    void valueChanged (double value, juce::Slider& slider);

    /** From the widget's refresh, on the message thread: shows a value another thread kept. */
    void showPendingValue (juce::Slider& slider);

private:
    PluginWidget& widget;
    std::atomic<double> pendingValue { 0.0 };
    std::atomic<bool> pending { false };

    JUCE_DECLARE_NON_COPYABLE (SliderValueTooltip)
};

} // namespace vantel
