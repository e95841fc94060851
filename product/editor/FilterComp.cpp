/*
 * Builds the filter panel from the processor's parameters and registers each widget with the
 * editor. Listeners on the bypass, type and two modulation-depth parameters only set atomic dirty
 * flags, and a 40 ms timer clears them and does the work. Enablement disables the controls while
 * the filter is bypassed or MIDI learn is on, and shows only the knob pair of the selected type.
 * The ring update copies each depth parameter's normalised value onto both knobs it drives.
 * Widgets are created with new and deleted by the base editor, so this panel keeps plain pointers.
 */
#include "FilterComp.h"

#include "MovraEditor.h"
#include "MovraColourIds.h"
#include "MovraEditorHelpers.h"

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/VectorIcons.h"
#include "product/engine/MovraProcessor.h"

FilterComp::FilterComp (MovraProcessor& p, MovraEditor& editor)
    : bypassFilter (p.getParamById ("bypassFilter")),
      filterType (p.getParamById ("filterType")),
      filterFreqModDepth (p.getParamById ("filterFreqModDepth")),
      filterResModDepth (p.getParamById ("filterResModDepth")),
      freqLabel ({}, juce::translate ("freq")),
      resLabel ({}, juce::translate ("res"))
{
    setOpaque (true);

    auto* titleButton = new vantel::AnimatedComponent<juce::ToggleButton> (juce::translate ("F i l t e r"));
    titleButton->animator.setComponent (titleButton, 120);
    titleButton->setTriggeredOnMouseDown (true);

    // Inverted: on while the filter runs.
    titleToggle = new vantel::Toggle (p, "bypassFilter", titleButton, true);
    editor.registerWidget (titleToggle);
    addAndMakeVisible (titleToggle);
    titleToggle->setOnTooltip (juce::translate ("Bypass the filter"));
    titleToggle->setOffTooltip (juce::translate ("Turn on the filter"));

    typeTabs = new vantel::TabWidget (p, "filterType");
    editor.registerWidget (typeTabs);
    addAndMakeVisible (typeTabs);
    typeTabs->setTabTooltip (0, juce::translate ("Set the filter type to low-pass"));
    typeTabs->setTabTooltip (1, juce::translate ("Set the filter type to high-pass"));
    typeTabs->setNumRows (2);
    // release passes the raw button pointer into addTabButton, and the unique_ptr no longer
    // deletes it.
    typeTabs->addTabButton (0, makeIconButton (editor.getTransparentButtonLookAndFeel(), vantel::VectorIcons::filterLowPass(), 2).release());
    typeTabs->addTabButton (1, makeIconButton (editor.getTransparentButtonLookAndFeel(), vantel::VectorIcons::filterHighPass(), 2).release());

    const auto cutoff = juce::translate ("Adjust the filter's cutoff frequency");
    const auto resonance = juce::translate ("Adjust the filter's resonance");
    // Each filter type gets its own knob pair with the same tooltips, frequency knobs with 0
    // decimals and resonance knobs with 2; resized stacks the pairs and updateEnablement shows
    // one.
    lowpassFreqKnob = addKnob (editor, "lowpassFreq", cutoff, 0);
    lowpassResKnob = addKnob (editor, "lowpassRes", resonance, 2);
    hipassFreqKnob = addKnob (editor, "hipassFreq", cutoff, 0);
    hipassResKnob = addKnob (editor, "hipassRes", resonance, 2);

    for (auto* label : { &freqLabel, &resLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    for (auto* param : { bypassFilter, filterType, filterFreqModDepth, filterResModDepth })
        if (param != nullptr)
            param->addListener (this);

    // Each tick costs only two atomic exchanges when nothing has changed.
    startTimer (40);
}

FilterComp::~FilterComp()
{
    // Stops the ticks first so no update touches the knobs while the panel is torn down.
    stopTimer();

    for (auto* param : { bypassFilter, filterType, filterFreqModDepth, filterResModDepth })
        if (param != nullptr)
            param->removeListener (this);
}

// Creates a ControlledKnob for paramID on the editor's processor and registers it with the editor,
// which deletes it later. It then adds the knob as a visible child and applies the shared fader
// setup with a text box on the right.
ControlledKnob* FilterComp::addKnob (MovraEditor& editor, const juce::String& paramID,
                                     const juce::String& tooltip, int decimals)
{
    auto* knob = new ControlledKnob (editor.getMovraProcessor(), paramID);
    editor.registerWidget (knob);
    addAndMakeVisible (knob);
    knob->setTooltip (tooltip);
    configureFader (*knob, decimals, juce::Slider::TextBoxRight);
    return knob;
}

//==============================================================================
void FilterComp::paramChanged (vantel::Param* param, double, double, int)
{
    // Only sets flags, as this may run on any thread; changes to any other parameter are ignored.
    if (param == bypassFilter || param == filterType)
        enableDirty = true;
    else if (param == filterFreqModDepth || param == filterResModDepth)
        ringsDirty = true;
}

void FilterComp::timerCallback()
{
    // exchange reads and clears in one step, so a change that lands while the update runs sets the
    // flag again and is applied on the next tick instead of being lost.
    if (enableDirty.exchange (false))
        updateEnablement();

    if (ringsDirty.exchange (false))
        updateRings();
}

void FilterComp::updateEnablement()
{
    if (bypassFilter == nullptr || filterType == nullptr)
        return;

    // The bypass parameter counts as off at 0.5 or below, so a value of 0 keeps the controls
    // enabled unless MIDI learn is on.
    const bool active = bypassFilter->getValue() <= 0.5 && ! learning;

    for (juce::Component* c : { (juce::Component*) typeTabs, (juce::Component*) lowpassFreqKnob,
                                (juce::Component*) lowpassResKnob, (juce::Component*) hipassFreqKnob,
                                (juce::Component*) hipassResKnob, (juce::Component*) &freqLabel,
                                (juce::Component*) &resLabel })
        c->setEnabled (active);

    // Only an exact 0 selects low-pass; every other type value shows the high-pass pair.
    const bool lowPass = filterType->getValue() == 0.0;
    lowpassFreqKnob->setVisible (lowPass);
    lowpassResKnob->setVisible (lowPass);
    hipassFreqKnob->setVisible (! lowPass);
    hipassResKnob->setVisible (! lowPass);
}

void FilterComp::updateRings()
{
    // Depths are applied as normalised 0 to 1 values, and a knob repaints only when its value
    // really changed.
    const auto setDepth = [] (ControlledKnob* knob, vantel::Param* depth)
    {
        if (knob == nullptr || depth == nullptr)
            return;

        const auto d = (float) depth->getNormalisedValue();

        if (d != knob->modulationDepth)
        {
            knob->modulationDepth = d;
            knob->repaint();
        }
    };

    // Both frequency knobs share one depth parameter and both resonance knobs share the other, so
    // the hidden pair is already current after a type switch.
    setDepth (lowpassFreqKnob, filterFreqModDepth);
    setDepth (hipassFreqKnob, filterFreqModDepth);
    setDepth (lowpassResKnob, filterResModDepth);
    setDepth (hipassResKnob, filterResModDepth);
}

void FilterComp::setMidiLearnMode (bool shouldLearn)
{
    // Applied at once instead of waiting for the timer.
    learning = shouldLearn;
    updateEnablement();
}

//==============================================================================
void FilterComp::paint (juce::Graphics& g)
{
    g.fillAll (findColour (MovraColourIds::panelBackgroundColourId, true));
}

void FilterComp::resized()
{
    using namespace MovraLayout;

    const int w = getWidth(), h = getHeight();
    // a is 0.28 of the height and sets the title row; with a height of 100 it is 28, and the knobs
    // start below that row.
    const int a = truncate (0.28 * h);

    titleToggle->setBounds (a / 3, 0, truncate (2.5 * a), a);
    // The tabs take about a fifth of the width, starting 1.5 a down and ending half an a above the
    // bottom.
    typeTabs->setBounds (truncate (0.25 * a), truncate (1.5 * a), roundEven (0.2 * w), h - 2 * a);

    const int x0 = typeTabs->getRight() + truncate (0.035 * w);
    // The second knob column starts 1.1 e in and ends at 2.1 e, so two columns with a small gap
    // fill the width right of the tabs.
    const int e = truncate ((w - x0) / 2.1);
    const int lt = truncate (e / 3.3);

    // Low-pass and high-pass knobs of the same role share one rectangle, since only one pair is
    // visible at a time.
    lowpassFreqKnob->setBounds (x0, a, e, h - a);
    hipassFreqKnob->setBounds (x0, a, e, h - a);
    lowpassResKnob->setBounds (x0 + truncate (1.1 * e), a, e, h - a);
    hipassResKnob->setBounds (x0 + truncate (1.1 * e), a, e, h - a);

    // Labels follow the low-pass knobs, which share rectangles with the high-pass ones, and cover
    // the bottom lt pixels of each knob.
    freqLabel.setBounds (lowpassFreqKnob->getX(), lowpassFreqKnob->getBottom() - lt, lowpassFreqKnob->getWidth(), lt);
    resLabel.setBounds (lowpassResKnob->getX(), lowpassResKnob->getBottom() - lt, lowpassResKnob->getWidth(), lt);
}
