#pragma once

#include "framework/gui/PluginWidget.h"
#include "framework/gui/SliderValueTooltip.h"

#include <memory>

namespace vantel
{

/** A slider bound to a parameter. Each drag is one undo transaction inside one host gesture. */
class Fader : public PluginWidget,
              public juce::Slider::Listener
{
public:
    Fader (PluginProcessor&, const juce::String& paramID,
           juce::Slider::SliderStyle style = juce::Slider::LinearVertical);
    ~Fader() override;

    /** Installs the slider (a VantelSlider; null makes one) and sets it up for the parameter. */
    void setSlider (Param*, juce::Slider*);
    juce::Slider* getSlider() const noexcept        { return slider.get(); }

    void setNumDecimalPlaces (int places);

    //==============================================================================
    void updateFromParam() override;
    /** With the value bubble on, the tooltip shows the new value; a change made on another
        thread reaches the tooltip on the message thread, at the widget's next refresh. */
    void paramValueChanged (Param*, double value, double normalisedValue, int source) override;
    void setTooltip (const juce::String&) override;
    void resized() override;
    void enablementChanged() override;

    void sliderDragStarted (juce::Slider*) override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

private:
    bool savedClicksAllowed = true, savedChildClicksAllowed = true;
    std::unique_ptr<juce::Slider> slider;
    juce::UndoManager* undoManager;
    bool gestureOpen = false;
    SliderValueTooltip valueTooltip { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fader)
};

} // namespace vantel
