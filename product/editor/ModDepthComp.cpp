#include "ModDepthComp.h"

#include "MovraEditor.h"
#include "MovraEditorHelpers.h"

#include "product/engine/MovraProcessor.h"

namespace
{
    struct Depth
    {
        const char* paramID;
        const char* label;
        const char* tooltip;
    };

    const Depth depths[] = {
        { "driveModDepth",      "drive", "Adjust the modulation depth of the drive control" },
        { "crushModDepth",      "crush", "Adjust the modulation depth of the crush control" },
        { "downsampModDepth",   "dwsp",  "Adjust the modulation depth of the downsample control" },
        { "filterFreqModDepth", "freq",  "Adjust the modulation depth of the filter's frequency" },
        { "filterResModDepth",  "res",   "Adjust the modulation depth of the filter's resonance" }
    };
}

ModDepthComp::ModDepthComp (MovraProcessor& p, MovraEditor& editor)
{
    for (int i = 0; i < numDepths; ++i)
    {
        labels[i].setText (juce::translate (depths[i].label), juce::dontSendNotification);

        auto* fader = new vantel::Fader (p, depths[i].paramID, juce::Slider::RotaryVerticalDrag);
        editor.registerWidget (fader);
        addAndMakeVisible (fader);
        configureFader (*fader, 1, juce::Slider::TextBoxRight);
        fader->setTooltip (juce::translate (depths[i].tooltip));
        faders[i] = fader;
    }

    for (auto& label : labels)
    {
        label.setJustificationType (juce::Justification::centred);
        label.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    setOpaque (true);
}

ModDepthComp::~ModDepthComp() = default;

void ModDepthComp::paint (juce::Graphics& g)
{
    g.fillAll (findColour (MovraPanelColourIds::panelBackgroundColourId, true));
}

void ModDepthComp::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const float s = juce::jmin (w / 6.0f, h);
    const float top = (h - s) / 2.0f;
    const float step = (w - 5.0f * s) / 4.0f + s;
    const int labelHeight = MovraLayout::truncate (0.25 * s);

    for (int i = 0; i < numDepths; ++i)
    {
        const auto area = juce::Rectangle<float> ((float) i * step, top, s, s).getSmallestIntegerContainer();
        faders[i]->setBounds (area);
        labels[i].setBounds (area.getX(), area.getBottom() - labelHeight, area.getWidth(), labelHeight);
    }
}
