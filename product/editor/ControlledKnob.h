#pragma once

#include "framework/gui/Fader.h"
#include "product/editor/MovraModulationDepthSource.h"

/** A rotary knob bound to a parameter whose ring also shows how deeply the LFO modulates it. */
class ControlledKnob : public vantel::Fader,
                       public MovraModulationDepthSource
{
public:
    ControlledKnob (vantel::PluginProcessor&, const juce::String& paramID);

    float getModulationDepth() const override       { return modulationDepth; }

    /** The depth the look-and-feel draws as the modulation ring, 0 .. 1. */
    float modulationDepth = 0.5f;

    static constexpr juce::uint32 defaultModulationRingColour = 0xffbd5b06;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlledKnob)
};
