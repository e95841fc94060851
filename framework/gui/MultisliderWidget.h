#pragma once

#include "framework/gui/MultiSliderComponent.h"
#include "framework/gui/PluginWidget.h"

#include <memory>

namespace vantel
{

class PopupBubbleComponent;

/** A multi-slider bound to a list of parameters, slider i showing and setting parameter i.

    Each slider touched by a stroke is one undo transaction inside its parameter's host gesture;
    while a slider is drawn a bubble shows its value.
*/
class MultisliderWidget : public PluginWidget,
                          public MultiSliderComponent::Listener
{
public:
    /** paramIDs name one parameter per slider (at least one); minimum and maximum are the
        sliders' range. */
    MultisliderWidget (PluginProcessor&, const juce::StringArray& paramIDs, double minimum, double maximum);
    ~MultisliderWidget() override;

    MultiSliderComponent& getMultiSlider() noexcept         { return multiSlider; }
    PopupBubbleComponent* getDragBubble() const noexcept    { return bubble.get(); }
    Param* getSliderParam (int index) const noexcept        { return sliderParams[index]; }

    //==============================================================================
    void updateFromParam() override;
    void resized() override;

    void multiSliderValueChanged (MultiSliderComponent*, int index) override;
    void multiSliderDragStarted (MultiSliderComponent*, int index) override;
    void multiSliderDragEnded (MultiSliderComponent*, int index) override;

private:
    juce::String getSliderText (int index) const;

    juce::UndoManager* undoManager;
    MultiSliderComponent multiSlider;
    juce::Array<Param*> sliderParams;
    std::unique_ptr<PopupBubbleComponent> bubble;
    int gestureIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultisliderWidget)
};

} // namespace vantel
