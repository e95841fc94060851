#include "framework/gui/MultiSliderComponent.h"

#include "framework/gui/VantelColourIds.h"

namespace vantel
{

MultiSliderComponent::DragGesture::DragGesture (MultiSliderComponent& o, int i)
    : owner (o), index (i)
{
    owner.listeners.call ([this] (Listener& l) { l.multiSliderDragStarted (&owner, index); });
}

MultiSliderComponent::DragGesture::~DragGesture()
{
    owner.listeners.call ([this] (Listener& l) { l.multiSliderDragEnded (&owner, index); });
}

//==============================================================================
MultiSliderComponent::MultiSliderComponent (int numSliders, double minimumValue, double maximumValue)
    : minimum (minimumValue),
      maximum (juce::jmax (minimumValue, maximumValue))
{
    for (int i = 0; i < juce::jmax (1, numSliders); ++i)
    {
        auto* slider = sliders.add (new juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox));
        slider->setName ("slider" + juce::String (i));

        if (maximum > minimum)
            slider->setRange (minimum, maximum);

        slider->setValue (minimum, juce::dontSendNotification);

        // The row is edited as a whole: the sliders only show their values.
        slider->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (slider);
    }

    colourChanged();
}

MultiSliderComponent::~MultiSliderComponent()
{
    gesture.reset();
}

//==============================================================================
int MultiSliderComponent::getIndexAt (float x) const noexcept
{
    const float w = (float) getWidth() / (float) sliders.size();

    if (w <= 0.0f)
        return 0;

    return juce::jlimit (0, sliders.size() - 1, (int) std::floor (x / w));
}

double MultiSliderComponent::getValueForY (float y) const noexcept
{
    const float h = (float) getHeight();

    if (h <= 0.0f)
        return minimum;

    return minimum + ((double) h - (double) y) / (double) h * (maximum - minimum);
}

void MultiSliderComponent::setSliderFromY (int index, float y)
{
    sliders.getUnchecked (index)->setValue (getValueForY (y), juce::sendNotificationAsync);
}

void MultiSliderComponent::moveGestureTo (int index)
{
    // The old gesture ends before the new one starts.
    gesture.reset();
    currentIndex = index;
    gesture = std::make_unique<DragGesture> (*this, index);
}

//==============================================================================
void MultiSliderComponent::mouseDown (const juce::MouseEvent& e)
{
    const int index = getIndexAt (e.position.x);
    setSliderFromY (index, e.position.y);
    moveGestureTo (index);
    lastY = e.position.y;

    listeners.call ([this, index] (Listener& l) { l.multiSliderValueChanged (this, index); });
    repaint();
}

void MultiSliderComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (currentIndex < 0)
        return;

    const int target = getIndexAt (e.position.x);
    const float y = e.position.y;

    // A fast stroke skips sliders: those between get the straight line from the last y to this one.
    if (std::abs (target - currentIndex) > 1)
    {
        const int from = currentIndex;
        const int step = target > from ? 1 : -1;
        const float span = (float) (target - from);

        for (int k = from + step; k != target; k += step)
        {
            moveGestureTo (k);
            setSliderFromY (k, lastY + (y - lastY) * (float) (k - from) / span);
            listeners.call ([this, k] (Listener& l) { l.multiSliderValueChanged (this, k); });
        }
    }

    if (target != currentIndex)
        moveGestureTo (target);

    setSliderFromY (target, y);
    listeners.call ([this, target] (Listener& l) { l.multiSliderValueChanged (this, target); });

    lastY = y;
    repaint();
}

void MultiSliderComponent::mouseUp (const juce::MouseEvent&)
{
    gesture.reset();
    currentIndex = -1;
}

//==============================================================================
void MultiSliderComponent::resized()
{
    const int n = sliders.size();
    const float w = (float) getWidth() / (float) n;

    for (int i = 0; i < n; ++i)
        sliders.getUnchecked (i)->setBounds (juce::roundToInt ((float) i * w), 0, (int) w, getHeight());
}

void MultiSliderComponent::paint (juce::Graphics& g)
{
    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        lf->drawMultiSlider (g, *this);
}

void MultiSliderComponent::colourChanged()
{
    setOpaque (findColour (VantelColourIds::multiSliderBackgroundColourId).getAlpha() == 255);

    // The sliders are the bars over this component's background.
    const auto bar = findColour (VantelColourIds::multiSliderBarColourId);

    for (auto* slider : sliders)
    {
        slider->setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        slider->setColour (juce::Slider::thumbColourId, bar);
        slider->setColour (juce::Slider::trackColourId, bar);
    }

    repaint();
}

void MultiSliderComponent::lookAndFeelChanged()
{
    colourChanged();
}

} // namespace vantel
