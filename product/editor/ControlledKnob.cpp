#include "ControlledKnob.h"

#include "MovraEditorHelpers.h"

ControlledKnob::ControlledKnob (vantel::PluginProcessor& p, const juce::String& paramID)
    : vantel::Fader (p, paramID, juce::Slider::RotaryVerticalDrag)
{
    setColour (MovraPanelColourIds::modulationRingColourId, juce::Colour (defaultModulationRingColour));
}
