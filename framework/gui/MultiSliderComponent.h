#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantel
{

/** A row of equal-width sliders edited by drawing across them with the mouse.

    A press sets the slider under the mouse from the mouse's height; dragging across the row sets
    every slider the stroke passes, those skipped by a fast stroke on the straight line between
    the two mouse positions. Each slider touched is one drag gesture for the listeners.
*/
class MultiSliderComponent : public juce::Component
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void multiSliderValueChanged (MultiSliderComponent*, int index) = 0;
        virtual void multiSliderDragStarted (MultiSliderComponent*, int index) = 0;
        virtual void multiSliderDragEnded (MultiSliderComponent*, int index) = 0;
    };

    //==============================================================================
    MultiSliderComponent (int numSliders, double minimum = 0.0, double maximum = 1.0);
    ~MultiSliderComponent() override;

    int getNumSliders() const noexcept                  { return sliders.size(); }
    juce::Slider* getSlider (int index) const noexcept  { return sliders[index]; }

    double getMinimum() const noexcept                  { return minimum; }
    double getMaximum() const noexcept                  { return maximum; }

    /** The slider being drawn, or -1. */
    int getCurrentIndex() const noexcept                { return currentIndex; }

    /** The slider under an x position of this component. */
    int getIndexAt (float x) const noexcept;

    /** The value that a mouse at that height gives. */
    double getValueForY (float y) const noexcept;

    void addListener (Listener* listener)               { listeners.add (listener); }
    void removeListener (Listener* listener)            { listeners.remove (listener); }

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;
    void lookAndFeelChanged() override;

    //==============================================================================
    /** Layout and drawing that MultiSliderComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void drawMultiSlider (juce::Graphics&, MultiSliderComponent& slider) = 0;
        virtual int getMultiSliderSpacing (MultiSliderComponent& slider) = 0;
        virtual int getMultiSliderBarThickness (MultiSliderComponent& slider) = 0;
        virtual int getMultiSliderOutlineThickness (MultiSliderComponent& slider) = 0;
    };

private:
    /** Tells the listeners drag-started when made and drag-ended when deleted. */
    struct DragGesture
    {
        DragGesture (MultiSliderComponent& owner, int index);
        ~DragGesture();

        MultiSliderComponent& owner;
        const int index;
    };

    void setSliderFromY (int index, float y);
    void moveGestureTo (int index);

    juce::ListenerList<Listener> listeners;
    juce::OwnedArray<juce::Slider> sliders;
    const double minimum, maximum;
    std::unique_ptr<DragGesture> gesture;
    int currentIndex = -1;
    float lastY = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSliderComponent)
};

} // namespace vantel
