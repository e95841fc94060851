#pragma once

/** A control that shows a modulation depth on its knob, such as the effect's modulated knobs.

    MovraLookAndFeel looks for it among the ancestors of the slider it draws (by a dynamic cast
    from juce::Component, so the control must also be a juce::Component): while the depth is
    above 0 the knob's value arc ends in a segment of the control's
    MovraColourIds::modulationRingColourId, and its centre disc takes that colour.
*/
class MovraModulationDepthSource
{
public:
    virtual ~MovraModulationDepthSource() = default;

    /** The depth from 0 (no modulation) to 1. Read on the message thread while painting. */
    virtual float getModulationDepth() const = 0;
};
