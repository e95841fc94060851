#pragma once

#include "ControlledKnob.h"

#include "framework/gui/TabWidget.h"
#include "framework/gui/Toggle.h"

#include <atomic>

class MovraEditor;
class MovraProcessor;

/** The filter panel: the on/off title toggle, the low-pass/high-pass tabs, and the cutoff and
    resonance knobs of the chosen type.

    Parameter listeners may run on any thread: they only raise atomic flags that the panel's
    40 ms timer reads.
*/
class FilterComp : public juce::Component,
                   public juce::Timer,
                   public vantel::Param::Listener
{
public:
    FilterComp (MovraProcessor&, MovraEditor&);
    ~FilterComp() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void paramChanged (vantel::Param*, double value, double normalisedValue, int source) override;

    /** While learning, the controls stay disabled whether or not the filter runs. */
    void setMidiLearnMode (bool learning);

    vantel::Toggle* getTitleToggle() const noexcept         { return titleToggle; }
    vantel::TabWidget* getTypeTabs() const noexcept         { return typeTabs; }
    ControlledKnob* getLowpassFreqKnob() const noexcept     { return lowpassFreqKnob; }
    ControlledKnob* getLowpassResKnob() const noexcept      { return lowpassResKnob; }
    ControlledKnob* getHipassFreqKnob() const noexcept      { return hipassFreqKnob; }
    ControlledKnob* getHipassResKnob() const noexcept       { return hipassResKnob; }
    juce::Label& getFreqLabel() noexcept                    { return freqLabel; }
    juce::Label& getResLabel() noexcept                     { return resLabel; }

private:
    ControlledKnob* addKnob (MovraEditor&, const juce::String& paramID, const juce::String& tooltip, int decimals);
    void updateEnablement();
    void updateRings();

    vantel::Param* bypassFilter;
    vantel::Param* filterType;
    vantel::Param* filterFreqModDepth;
    vantel::Param* filterResModDepth;
    std::atomic<bool> enableDirty { false }, ringsDirty { false };
    bool learning = false;
    juce::Label freqLabel, resLabel;
    vantel::Toggle* titleToggle = nullptr;
    vantel::TabWidget* typeTabs = nullptr;
    ControlledKnob* lowpassFreqKnob = nullptr;
    ControlledKnob* lowpassResKnob = nullptr;
    ControlledKnob* hipassFreqKnob = nullptr;
    ControlledKnob* hipassResKnob = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterComp)
};
