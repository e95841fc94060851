/*
 * Builds a row of five rotary faders, one per modulation-depth parameter, each with a short label
 * over its bottom part. The depths table supplies the parameter ID, label text and tooltip by
 * index. Its order is therefore the left-to-right order of the knobs and of the faders and labels
 * arrays. Faders are registered with the editor, and resized spaces equal squares so the first
 * starts at the left edge and the last ends at the right.
 */
#include "ModDepthComp.h"

#include "MovraEditor.h"
#include "MovraColourIds.h"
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

    // Must hold numDepths entries, as the constructor indexes it from 0 to numDepths - 1.
    const Depth depths[] = {
        { "driveModDepth",      "drive", "Adjust the modulation depth of the drive control" },
        { "crushModDepth",      "crush", "Adjust the modulation depth of the crush control" },
        { "downsampModDepth",   "dwsp",  "Adjust the modulation depth of the downsample control" },
        { "filterFreqModDepth", "freq",  "Adjust the modulation depth of the filter's frequency" },
        { "filterResModDepth",  "res",   "Adjust the modulation depth of the filter's resonance" }
    };

    /** The smallest whole rectangle around the square (x, y, s, s); an edge within a millionth
        of a pixel of a whole number stays on it, so the last knob ends at the panel's edge. */
    juce::Rectangle<int> smallestContainer (double x, double y, double s)
    {
        constexpr double tolerance = 1.0e-6;
        // Without the tolerance, a right edge computed as 600.0000001 would round up to 601 and a
        // left edge of 129.9999999 would drop to 129.
        const auto left = (int) std::floor (x + tolerance), top = (int) std::floor (y + tolerance);
        const auto right = (int) std::ceil (x + s - tolerance), bottom = (int) std::ceil (y + s - tolerance);
        return juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom);
    }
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
    g.fillAll (findColour (MovraColourIds::panelBackgroundColourId, true));
}

void ModDepthComp::resized()
{
    const auto w = (double) getWidth(), h = (double) getHeight();
    // Five squares of side s fit across with room for gaps and never exceed the height, and top
    // centres them vertically.
    const double s = juce::jmin (w / 6.0, h);
    const double top = (h - s) / 2.0;
    // Worked for 600 by 80: s is 80 and step is 130, so knobs start at 0, 130, 260, 390 and 520.
    // The last ends at 600, because four steps plus s equal w.
    const double step = (w - 5.0 * s) / 4.0 + s;
    // Labels take the bottom quarter of each square.
    const int labelHeight = MovraLayout::truncate (0.25 * s);

    for (int i = 0; i < numDepths; ++i)
    {
        const auto area = smallestContainer ((double) i * step, top, s);
        faders[i]->setBounds (area);
        labels[i].setBounds (area.getX(), area.getBottom() - labelHeight, area.getWidth(), labelHeight);
    }
}
