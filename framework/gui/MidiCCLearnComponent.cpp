#include "framework/gui/MidiCCLearnComponent.h"

#include "framework/gui/VantelColourIds.h"

namespace vantel
{

MidiCCLearnComponent::MidiCCLearnComponent (ParamsMidiMapper* mapperToUse, const juce::String& paramIDToUse)
    : mapper (mapperToUse), paramID (paramIDToUse)
{
    label.setText ("CC :  --", juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (label);

    clearButton.setEdgeIndent (3);
    addAndMakeVisible (clearButton);
    clearButton.addListener (this);

    if (auto* m = mapper.get())
        m->addListener (this);

    colourChanged();
    startTimer (40);
}

MidiCCLearnComponent::~MidiCCLearnComponent()
{
    if (auto* m = mapper.get())
        m->removeListener (this);

    clearButton.removeListener (this);
    stopTimer();
}

void MidiCCLearnComponent::setCC (int cc)
{
    pendingCC.store (cc);
    showCC (cc);
}

void MidiCCLearnComponent::showCC (int cc)
{
    shownCC = cc;
    label.setText ("CC : " + (cc == -1 ? juce::String (" --") : juce::String (cc)), juce::dontSendNotification);
}

void MidiCCLearnComponent::midiMappingChanged (ParamsMidiMapper*, const juce::String& changedID, int cc)
{
    if (changedID == paramID)
        pendingCC.store (cc);
}

// The pending controller is only read here: a change that comes meanwhile stays pending for the
// next tick.
void MidiCCLearnComponent::timerCallback()
{
    const auto cc = pendingCC.load();

    if (cc != shownCC)
        showCC (cc);
}

void MidiCCLearnComponent::buttonClicked (juce::Button* b)
{
    if (b == &clearButton)
        if (auto* m = mapper.get())
            m->unmapParam (paramID);
}

void MidiCCLearnComponent::resized()
{
    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        lf->layoutMidiCCLearnComponent (*this, label, clearButton, paramID);
}

juce::Path MidiCCLearnComponent::createCrossIcon()
{
    juce::Path arms;
    arms.startNewSubPath (0.9f, 0.9f);
    arms.lineTo (11.8f, 11.8f);
    arms.startNewSubPath (11.8f, 0.9f);
    arms.lineTo (0.9f, 11.8f);

    juce::Path cross;
    juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (cross, arms);
    cross.setUsingNonZeroWinding (true);
    return cross;
}

void MidiCCLearnComponent::colourChanged()
{
    label.setColour (juce::Label::textColourId, findColour (VantelColourIds::midiLearnTextColourId));

    const auto cross = createCrossIcon();

    auto icon = [&] (int colourId)
    {
        juce::DrawablePath d;
        d.setPath (cross);
        d.setFill (findColour (colourId));
        return d;
    };

    const auto normal = icon (VantelColourIds::midiLearnButtonColourId);
    const auto over = icon (VantelColourIds::midiLearnButtonOverColourId);
    const auto down = icon (VantelColourIds::midiLearnButtonDownColourId);
    clearButton.setImages (&normal, &over, &down);
}

} // namespace vantel
