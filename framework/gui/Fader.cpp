#include "framework/gui/Fader.h"

#include "framework/core/PluginProcessor.h"
#include "framework/gui/VantelSlider.h"

#include <cmath>

namespace vantel
{

Fader::Fader (PluginProcessor& p, const juce::String& paramID, juce::Slider::SliderStyle style)
    : PluginWidget (p, paramID),
      undoManager (&p.getUndoManager())
{
    setSlider (getParam(), new VantelSlider (getParam()));
    slider->setSliderStyle (style);
}

Fader::~Fader()
{
    if (gestureOpen)
        processor.endParamChangeGesture (getParam());

    if (auto* param = getParam())
        param->removeListener (this);

    if (slider != nullptr)
    {
        slider->removeMouseListener (this);
        slider->removeListener (this);
    }

    slider.reset();
}

void Fader::setSlider (Param* param, juce::Slider* newSlider)
{
    if (slider != nullptr)
    {
        slider->removeMouseListener (this);
        slider->removeListener (this);
    }

    slider.reset (newSlider != nullptr ? newSlider : new VantelSlider (param));

    if (newSlider == nullptr)
        slider->setSliderStyle (juce::Slider::LinearVertical);

    if (param == nullptr)
        return;

    slider->setName (param->getID() + "Slider");
    slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider->setTextValueSuffix (param->getUnit());
    slider->setDoubleClickReturnValue (true, param->getDefault(), juce::ModifierKeys::altModifier);

    addAndMakeVisible (*slider);
    slider->addMouseListener (this, true);

    slider->setRange ((double) (float) param->getMinimum(), (double) (float) param->getMaximum(),
                      (double) (float) param->getStep());

    if (param->getStep() > 0.0)
    {
        const int nearest = juce::roundToInt (1.0f / (float) param->getStep());
        const int d = nearest == 0 ? 0 : (int) std::log10 ((float) nearest);
        setNumDecimalPlaces (d);
    }

    slider->setSkewFactor (param->getSkew(), false);
    slider->addListener (this);
    param->addListener (this);
}

void Fader::setNumDecimalPlaces (int places)
{
    if (auto* vantelSlider = dynamic_cast<VantelSlider*> (slider.get()))
        vantelSlider->setDecimalPlaces (places);

    slider->setNumDecimalPlacesToDisplay (juce::jmax (0, places));
    slider->updateText();
}

void Fader::updateFromParam()
{
    slider->setValue (getParam()->getValue(), juce::dontSendNotification);
    valueTooltip.showPendingValue (*slider);
}

void Fader::paramValueChanged (Param*, double value, double, int)
{
    valueTooltip.valueChanged (value, *slider);
}

void Fader::setTooltip (const juce::String& text)
{
    PluginWidget::setTooltip (text);
    slider->setTooltip (text);
}

void Fader::resized()
{
    slider->setBounds (getLocalBounds());
}

void Fader::enablementChanged()
{
    // Disabled (as in MIDI-learn mode) the slider lets clicks through to the fader itself.
    if (! isEnabled())
    {
        getInterceptsMouseClicks (savedClicksAllowed, savedChildClicksAllowed);
        slider->setInterceptsMouseClicks (false, false);
    }
    else
    {
        slider->setInterceptsMouseClicks (savedClicksAllowed, savedChildClicksAllowed);
    }
}

void Fader::sliderDragStarted (juce::Slider*)
{
    gestureOpen = true;
    undoManager->beginNewTransaction();
    processor.beginParamChangeGesture (getParam());
}

void Fader::sliderValueChanged (juce::Slider*)
{
    double v = slider->getValue();

    if (0.1 * slider->getInterval() > std::abs (v))
        v = 0.0;

    setParamValueFromGesture (v, undoManager);
}

void Fader::sliderDragEnded (juce::Slider*)
{
    gestureOpen = false;
    processor.endParamChangeGesture (getParam());
}

} // namespace vantel
