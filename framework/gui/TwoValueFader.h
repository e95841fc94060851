#pragma once

#include "framework/gui/PluginWidget.h"
#include "framework/gui/SliderValueTooltip.h"

#include <memory>

namespace vantel
{

/** A two-value slider bound to a pair of parameters: its minimum thumb sets the first, its
    maximum thumb the second. Two labels under the slider show the values and accept typed ones.

    Each drag is one undo transaction inside the host gesture of the thumb being dragged.
*/
class TwoValueFader : public PluginWidget,
                      public juce::Slider::Listener,
                      public juce::Label::Listener
{
public:
    TwoValueFader (PluginProcessor&, const juce::String& minParamID, const juce::String& maxParamID,
                   juce::Slider::SliderStyle style = juce::Slider::TwoValueHorizontal, bool withLabels = true);
    ~TwoValueFader() override;

    juce::Slider& getSlider() noexcept                  { return *slider; }
    juce::Label* getValueLabel (int index) const        { return valueLabels[index]; }
    Param* getMinParam() const noexcept                 { return minParam; }
    Param* getMaxParam() const noexcept                 { return maxParam; }

    /** 1 while the minimum thumb is dragged, 2 for the maximum thumb, 0 otherwise. */
    int getDraggedThumb() const noexcept                { return gestureOpen ? draggedThumb : 0; }

    //==============================================================================
    void updateFromParam() override;
    void paramValueChanged (Param*, double value, double normalisedValue, int source) override;
    void setTooltip (const juce::String&) override;
    void resized() override;
    void lookAndFeelChanged() override;

    void sliderDragStarted (juce::Slider*) override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void labelTextChanged (juce::Label*) override;

private:
    Param* paramOfThumb (int thumb) const noexcept      { return thumb == 2 ? maxParam : minParam; }
    void refreshLabelTexts();
    bool changesAParam() const;
    void applySliderValues();
    void createLabels();

    std::unique_ptr<juce::Slider> slider;
    juce::OwnedArray<juce::Label> valueLabels;
    juce::UndoManager* undoManager;
    Param* minParam;
    Param* maxParam;
    bool gestureOpen = false;
    int draggedThumb = 1;
    bool withValueLabels;
    SliderValueTooltip valueTooltip { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoValueFader)
};

} // namespace vantel
