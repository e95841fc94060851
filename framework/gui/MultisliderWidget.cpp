#include "framework/gui/MultisliderWidget.h"

#include "framework/core/PluginProcessor.h"
#include "framework/gui/PopupBubbleComponent.h"

#include <cmath>

namespace vantel
{

MultisliderWidget::MultisliderWidget (PluginProcessor& p, const juce::StringArray& paramIDs,
                                      double minimum, double maximum)
    : PluginWidget (p, paramIDs[0]),
      undoManager (&p.getUndoManager()),
      multiSlider (juce::jmax (1, paramIDs.size()), minimum, maximum)
{
    for (auto& id : paramIDs)
        sliderParams.add (p.getParamById (id));

    for (int i = 0; i < sliderParams.size(); ++i)
    {
        if (auto* param = sliderParams.getUnchecked (i))
        {
            auto* slider = multiSlider.getSlider (i);
            slider->setTextValueSuffix (param->getUnit().isEmpty() ? juce::String() : " " + param->getUnit());

            if (param->getStep() > 0.0)
            {
                const int nearest = juce::roundToInt (1.0f / (float) param->getStep());
                slider->setNumDecimalPlacesToDisplay (nearest == 0 ? 0 : juce::jmax (0, (int) std::log10 ((float) nearest)));
            }
        }
    }

    addAndMakeVisible (multiSlider);
    multiSlider.addListener (this);

    for (auto* param : sliderParams)
        if (param != nullptr)
            param->addListener (this);
}

MultisliderWidget::~MultisliderWidget()
{
    for (auto* param : sliderParams)
        if (param != nullptr)
            param->removeListener (this);

    multiSlider.removeListener (this);

    if (gestureIndex >= 0)
        processor.endParamChangeGesture (sliderParams[gestureIndex]);

    bubble.reset();
}

//==============================================================================
juce::String MultisliderWidget::getSliderText (int index) const
{
    auto* slider = multiSlider.getSlider (index);
    return slider->getTextFromValue (slider->getValue());
}

void MultisliderWidget::updateFromParam()
{
    for (int i = 0; i < sliderParams.size(); ++i)
    {
        if (auto* param = sliderParams.getUnchecked (i))
        {
            const double value = juce::jlimit (multiSlider.getMinimum(), multiSlider.getMaximum(), param->getValue());
            multiSlider.getSlider (i)->setValue (value, juce::sendNotificationAsync);
        }
    }

    multiSlider.repaint();
}

void MultisliderWidget::resized()
{
    multiSlider.setBounds (getLocalBounds());
}

//==============================================================================
void MultisliderWidget::multiSliderDragStarted (MultiSliderComponent*, int index)
{
    auto* param = sliderParams[index];

    if (param == nullptr)
        return;

    undoManager->beginNewTransaction();
    processor.beginParamChangeGesture (param);
    gestureIndex = index;

    bubble = std::make_unique<PopupBubbleComponent> (multiSlider.getSlider (index));
    bubble->addToDesktop (0);
    bubble->setVisible (true);
    bubble->setText (getSliderText (index));
}

void MultisliderWidget::multiSliderValueChanged (MultiSliderComponent*, int index)
{
    if (auto* param = sliderParams[index])
        setParamValueFromGesture (param, multiSlider.getSlider (index)->getValue(), undoManager);

    if (bubble != nullptr)
        bubble->setText (getSliderText (index));
}

void MultisliderWidget::multiSliderDragEnded (MultiSliderComponent*, int index)
{
    bubble.reset();

    if (auto* param = sliderParams[index])
        processor.endParamChangeGesture (param);

    if (gestureIndex == index)
        gestureIndex = -1;
}

} // namespace vantel
