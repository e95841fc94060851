#pragma once

#include "framework/gui/Fader.h"

class MovraEditor;
class MovraProcessor;

/** The five modulation-depth knobs: drive, crush, downsample, filter frequency and resonance.
    The knobs follow their parameters through the editor's refresh; the panel only lays them out.
*/
class ModDepthComp : public juce::Component
{
public:
    ModDepthComp (MovraProcessor&, MovraEditor&);
    ~ModDepthComp() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int numDepths = 5;

    vantel::Fader* getFader (int index) const noexcept      { return juce::isPositiveAndBelow (index, numDepths) ? faders[index] : nullptr; }
    juce::Label* getLabel (int index) noexcept              { return juce::isPositiveAndBelow (index, numDepths) ? &labels[index] : nullptr; }

private:
    // driveDepthFader, crushDepthFader, downsampDepthFader, freqDepthFader and resDepthFader,
    // each with its label.
    vantel::Fader* faders[numDepths] {};
    juce::Label labels[numDepths];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModDepthComp)
};
