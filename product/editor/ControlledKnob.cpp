/*
 * Makes a vertical-drag rotary fader for one parameter and gives its modulation ring the class's
 * default colour.
 */
#include "ControlledKnob.h"

#include "MovraColourIds.h"
#include "MovraEditorHelpers.h"

ControlledKnob::ControlledKnob (vantel::PluginProcessor& p, const juce::String& paramID)
    : vantel::Fader (p, paramID, juce::Slider::RotaryVerticalDrag)
{
    setColour (MovraColourIds::modulationRingColourId, juce::Colour (defaultModulationRingColour));
}
