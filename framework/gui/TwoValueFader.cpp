/*
 * Binds a two-thumb slider to a pair of parameters, with the min thumb on minParamID and the max
 * thumb on maxParamID; range, step, decimals and skew come from the min parameter. updateFromParam
 * sets both thumbs without notification and refreshes the optional editable value labels, and the
 * value tooltip follows each reported value. A drag opens a gesture on the dragged thumb's
 * parameter from sliderDragStarted to sliderDragEnded, and values are written as they change. A
 * value typed into a label moves a thumb asynchronously, and sliderValueChanged gives that write
 * its own transaction and gestures on both parameters.
 */
#include "framework/gui/TwoValueFader.h"

#include "framework/core/PluginProcessor.h"
#include "framework/gui/VantelSlider.h"

#include <cmath>

namespace vantel
{

TwoValueFader::TwoValueFader (PluginProcessor& p, const juce::String& minParamID, const juce::String& maxParamID,
                              juce::Slider::SliderStyle style, bool withLabels)
    : PluginWidget (p, minParamID),
      undoManager (&p.getUndoManager()),
      minParam (getParam()),
      maxParam (p.getParamById (maxParamID)),
      withValueLabels (withLabels)
{
    jassert (maxParam != nullptr);
    params.add (maxParam);

    slider = std::make_unique<VantelSlider> (minParam);
    // Any style other than TwoValueVertical becomes TwoValueHorizontal.
    slider->setSliderStyle (style == juce::Slider::TwoValueVertical ? style : juce::Slider::TwoValueHorizontal);
    slider->setName (minParamID + "Slider");
    slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    if (minParam != nullptr)
    {
        slider->setTextValueSuffix (minParam->getUnit());
        slider->setRange ((double) (float) minParam->getMinimum(), (double) (float) minParam->getMaximum(),
                          (double) (float) minParam->getStep());

        if (minParam->getStep() > 0.0)
        {
            // The decimal count comes from the step: 0.01 gives 100, log10 gives 2, so two
            // decimals; a step of 2 or more rounds to 0 and shows none.
            const int nearest = juce::roundToInt (1.0f / (float) minParam->getStep());
            const int d = nearest == 0 ? 0 : (int) std::log10 ((float) nearest);
            static_cast<VantelSlider*> (slider.get())->setDecimalPlaces (d);
            slider->setNumDecimalPlacesToDisplay (juce::jmax (0, d));
        }

        slider->setSkewFactor (minParam->getSkew(), false);
    }

    addAndMakeVisible (*slider);
    // Nested events are included, so hovering any part of the slider reaches the widget's mouse
    // handlers.
    slider->addMouseListener (this, true);

    if (withValueLabels)
        createLabels();

    slider->addListener (this);

    for (auto* param : { minParam, maxParam })
        if (param != nullptr)
            param->addListener (this);
}

TwoValueFader::~TwoValueFader()
{
    // The gesture that is open is that of the thumb being dragged.
    if (gestureOpen)
        processor.endParamChangeGesture (paramOfThumb (draggedThumb));

    for (auto* param : { minParam, maxParam })
        if (param != nullptr)
            param->removeListener (this);

    slider->removeListener (this);
    slider->removeMouseListener (this);
    // The labels are deleted before the slider whose look-and-feel made them.
    valueLabels.clear();
    slider.reset();
}

//==============================================================================
void TwoValueFader::createLabels()
{
    juce::StringArray texts, tooltips;

    // Texts and tooltips survive when the labels are rebuilt for a new look-and-feel; the first
    // time, the empty arrays give empty strings.
    for (auto* label : valueLabels)
    {
        texts.add (label->getText());
        tooltips.add (label->getTooltip());
    }

    valueLabels.clear();

    for (int i = 0; i < 2; ++i)
    {
        auto* label = valueLabels.add (slider->getLookAndFeel().createSliderTextBox (*slider));
        label->setText (texts[i], juce::dontSendNotification);
        label->setTooltip (tooltips[i]);
        label->setWantsKeyboardFocus (false);
        // Edits start on a single or double click, and losing focus keeps the typed text.
        label->setEditable (true, true, false);
        label->setJustificationType (i == 0 ? juce::Justification::topLeft : juce::Justification::topRight);
        label->addListener (this);
        label->addMouseListener (this, false);
        addAndMakeVisible (label);
    }

    // This places the new labels.
    resized();
}

void TwoValueFader::refreshLabelTexts()
{
    if (valueLabels.size() != 2)
        return;

    valueLabels[0]->setText (slider->getTextFromValue (slider->getMinValue()), juce::dontSendNotification);
    valueLabels[1]->setText (slider->getTextFromValue (slider->getMaxValue()), juce::dontSendNotification);
}

//==============================================================================
void TwoValueFader::updateFromParam()
{
    if (minParam != nullptr && maxParam != nullptr)
        slider->setMinAndMaxValues (minParam->getValue(), maxParam->getValue(), juce::dontSendNotification);

    refreshLabelTexts();
    // This shows a value that another thread reported to the tooltip.
    valueTooltip.showPendingValue (*slider);
}

void TwoValueFader::paramValueChanged (Param*, double value, double, int)
{
    valueTooltip.valueChanged (value, *slider);
}

void TwoValueFader::setTooltip (const juce::String& text)
{
    PluginWidget::setTooltip (text);
    slider->setTooltip (text);
}

void TwoValueFader::resized()
{
    const int w = getWidth(), h = getHeight();

    if (valueLabels.size() != 2)
    {
        slider->setBounds (getLocalBounds());
        return;
    }

    // For example, with h = 60 and w = 120 the slider spans y 6 to 36, and labels 24 high and 40
    // wide start at y 30.
    const int s = juce::jmin (h, juce::roundToInt (0.5f * (float) h));
    slider->setBounds (0, juce::roundToInt (0.1f * (float) h), w, s);

    const int labelHeight = juce::roundToInt (0.4f * (float) h);
    const int firstWidth = juce::jmin (w, juce::roundToInt (0.33f * (float) w));
    // Capping at the width left over keeps the two labels from overlapping on a narrow widget.
    const int secondWidth = juce::jmin (w - firstWidth, juce::roundToInt (0.33f * (float) w));

    valueLabels[0]->setBounds (0, s, firstWidth, labelHeight);
    valueLabels[1]->setBounds (w - secondWidth, s, secondWidth, labelHeight);
}

void TwoValueFader::lookAndFeelChanged()
{
    PluginWidget::lookAndFeelChanged();

    // Labels come from the look-and-feel's text box, so a new look-and-feel rebuilds them.
    if (withValueLabels && slider != nullptr)
        createLabels();
}

//==============================================================================
void TwoValueFader::sliderDragStarted (juce::Slider*)
{
    gestureOpen = true;
    undoManager->beginNewTransaction();
    // Thumb 2 is the max thumb; any other report counts as thumb 1, and the destructor and
    // sliderDragEnded end the gesture on the same thumb.
    draggedThumb = slider->getThumbBeingDragged() == 2 ? 2 : 1;
    processor.beginParamChangeGesture (paramOfThumb (draggedThumb));
}

void TwoValueFader::sliderValueChanged (juce::Slider*)
{
    // The slider reports its thumbs' moves asynchronously, possibly after the drag ended (which
    // then applied them): a report that changes nothing does nothing.
    if (! changesAParam())
    {
        refreshLabelTexts();
        return;
    }

    // A typed value changes the slider outside a drag: it gets a transaction and gestures of its own.
    const bool ownGesture = ! gestureOpen;

    // Both parameters get gestures because a typed value may move either thumb.
    if (ownGesture)
    {
        undoManager->beginNewTransaction();
        processor.beginParamChangeGesture (minParam);
        processor.beginParamChangeGesture (maxParam);
    }

    applySliderValues();

    if (ownGesture)
    {
        processor.endParamChangeGesture (minParam);
        processor.endParamChangeGesture (maxParam);
    }
}

bool TwoValueFader::changesAParam() const
{
    auto differs = [] (const Param* param, double value)
    {
        const double step = param->getStep();
        // Differences within a quarter step count as none: with step 0.1, a slider at 0.52 and a
        // parameter at 0.5 differ by 0.02, under 0.025. Without a step, any difference counts.
        return std::abs (value - param->getValue()) > (step > 0.0 ? 0.25 * step : 0.0);
    };

    return differs (minParam, slider->getMinValue()) || differs (maxParam, slider->getMaxValue());
}

void TwoValueFader::applySliderValues()
{
    setParamValueFromGesture (minParam, slider->getMinValue(), undoManager);
    setParamValueFromGesture (maxParam, slider->getMaxValue(), undoManager);
    refreshLabelTexts();
}

void TwoValueFader::sliderDragEnded (juce::Slider*)
{
    // The last moves of the drag belong inside its gesture, even when their report is still pending.
    if (changesAParam())
        applySliderValues();

    // This is cleared first, so a report still pending afterwards opens a gesture of its own.
    gestureOpen = false;
    processor.endParamChangeGesture (paramOfThumb (draggedThumb));
}

void TwoValueFader::labelTextChanged (juce::Label* label)
{
    const int index = valueLabels.indexOf (label);

    if (index < 0)
        return;

    // Text without a number is no value: the label shows the value again.
    if (! label->getText().containsAnyOf ("0123456789"))
    {
        refreshLabelTexts();
        return;
    }

    // The typed value is parsed with the slider's text conversion and snapped to its step.
    const double v = slider->snapValue (slider->getValueFromText (label->getText()), juce::Slider::notDragging);

    // The async notification lands in sliderValueChanged outside a drag. A value equal to the
    // thumb's only refreshes the label, restoring its formatting.
    if (index == 0 && v != slider->getMinValue())
        slider->setMinValue (v, juce::sendNotificationAsync);
    else if (index == 1 && v != slider->getMaxValue())
        slider->setMaxValue (v, juce::sendNotificationAsync);
    else
        refreshLabelTexts();
}

} // namespace vantel
