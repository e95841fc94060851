#pragma once

#include "framework/gui/ButtonsDropDownList.h"
#include "framework/gui/Fader.h"
#include "framework/gui/TabWidget.h"
#include "product/editor/MovraTransparentButtonLookAndFeel.h"

#include <memory>

class MovraEditor;
class MovraProcessor;

/** The LFO panel: the free/sync switch, the rate knob (free rate in Hz, or a note division in
    sync mode) and the waveform tabs. In sync mode a click on the knob, but not a drag, opens a
    menu of the 33 divisions in three columns.
*/
class MovraLfoControlsComponent : public juce::Component,
                                  public juce::Timer,
                                  public vantel::ButtonsDropDownList::Listener
{
public:
    MovraLfoControlsComponent (MovraProcessor&, MovraEditor&);
    ~MovraLfoControlsComponent() override;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void buttonsDropDownListSelectionChanged (vantel::ButtonsDropDownList*, int index) override;

    /** A division button: its text is the fraction followed by "d" when dotted or "t" when a
        triplet; clicking toggles it. */
    juce::TextButton* makeDivisionButton (int numerator, int denominator, bool dotted, bool triplet);

    vantel::Fader* getFreeRateFader() const noexcept            { return freeRateFader; }
    vantel::Fader* getSyncedPeriodFader() const noexcept        { return syncedPeriodFader; }
    vantel::ButtonsDropDownList& getDivisionList() noexcept     { return *divisionList; }
    vantel::TabWidget* getSyncTabs() const noexcept             { return syncTabs; }
    vantel::TabWidget* getWaveformTabs() const noexcept         { return waveformTabs; }
    juce::Label& getRateLabel() noexcept                        { return rateLabel; }

private:
    juce::Array<juce::Button*> makeDivisionButtons();

    // Declared first: it outlives the division buttons and the list that use it.
    MovraTransparentButtonLookAndFeel transparentButtonLookAndFeel;
    MovraProcessor* processor;
    MovraEditor* editor;
    vantel::Param* lfoSyncOrFree;
    vantel::Param* lfoSyncedPeriod;
    vantel::Fader* freeRateFader = nullptr;
    vantel::Fader* syncedPeriodFader = nullptr;
    std::unique_ptr<vantel::ButtonsDropDownList> divisionList;
    juce::Label rateLabel { "rateLabel", juce::translate ("rate") };
    vantel::TabWidget* syncTabs = nullptr;
    vantel::TabWidget* waveformTabs = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraLfoControlsComponent)
};
