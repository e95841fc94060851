#include "framework/gui/VantelLookAndFeel.h"

#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/VantelLookAndFeelHelpers.h"

namespace vantel
{

namespace
{
    using juce::roundToInt;
    using namespace VantelLookAndFeelHelpers;

    juce::Path makeChevronPath()
    {
        // A right-pointing ">" about 9 units wide and 17 high with rounded ends.
        juce::Path chevron;
        chevron.startNewSubPath (1.0f, 1.0f);
        chevron.lineTo (9.0f, 8.5f);
        chevron.lineTo (1.0f, 16.0f);

        juce::Path stroked;
        juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (stroked, chevron);
        return stroked;
    }

    juce::Path makeUndoArrowPath()
    {
        // An open circular arrow turning anticlockwise, its head at the upper left.
        juce::Path arc;
        arc.addCentredArc (192.0f, 217.0f, 150.0f, 150.0f, 0.0f,
                           -juce::MathConstants<float>::pi * 0.45f, juce::MathConstants<float>::pi * 0.95f, true);

        juce::Path arrow;
        juce::PathStrokeType (48.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (arrow, arc);

        const auto tip = arc.getPointAlongPath (0.0f);
        juce::Path head;
        head.addTriangle (tip.x - 70.0f, tip.y - 10.0f, tip.x + 50.0f, tip.y - 90.0f, tip.x + 40.0f, tip.y + 60.0f);
        arrow.addPath (head);
        return arrow;
    }

    /** A bar's background and, unless its colour is transparent, its separator line at y. */
    void drawBarBackground (juce::Graphics& g, juce::Component& bar, float separatorY, float thickness)
    {
        g.setColour (bar.findColour (VantelColourIds::barBackgroundColourId));
        g.fillRect (bar.getLocalBounds());

        auto separator = bar.findColour (VantelColourIds::barSeparatorColourId);

        if (separator.isTransparent())
            return;

        if (isDisabledOrParentDisabled (bar))
            separator = separator.withMultipliedAlpha (0.5f);

        g.setColour (separator);
        g.fillRect (juce::Rectangle<float> (0.0f, separatorY, (float) bar.getWidth(), thickness));
    }
}

//==============================================================================
// Footer and header bars

void VantelLookAndFeel::layoutPluginFooter (PluginFooterComponent& footer, juce::Component& tooltipDisplay,
                                            juce::Button& midiEnableButton, juce::Button& midiMenuButton,
                                            juce::Button& stopLearnButton, juce::Button& freezeButton,
                                            juce::Button& preferencesButton)
{
    const int W = footer.getWidth();
    const int H = footer.getHeight();
    const int h = juce::jmax (0, H - 1);
    const int e = roundToInt (0.65f * (float) H);

    const int c = juce::jmin (W, roundToInt (0.7f * (float) W));
    tooltipDisplay.setBounds (0, 1, c, h);

    // Icon slots are taken from the right end of the room beside the tooltip display.
    int room = W - c - juce::jmin (W - c, 27);
    int right = c + room;
    const int y = (h - e) / 2 + 1;

    auto takeSlot = [&] (juce::Button& button, int gapAfter)
    {
        const int s = juce::jmin (room, e);
        const int slotX = right - s;
        button.setBounds (slotX + (s - e) / 2, y, e, e);
        room -= s;
        right -= s;

        const int gap = juce::jmin (room, gapAfter);
        room -= gap;
        right -= gap;
    };

    const int halfIcon = roundToInt ((float) e / 2.0f);
    takeSlot (preferencesButton, 1);
    takeSlot (freezeButton, halfIcon);
    takeSlot (midiEnableButton, halfIcon);

    const int q = room;
    const int v = juce::jmax (0, juce::jmin (q, roundToInt (4.5f * (float) e)));
    const int inset = roundToInt (0.25f * (float) e);
    const juce::Rectangle<int> menuArea (c + q - v, inset + 1, v, juce::jmax (0, h - 2 * inset));
    midiMenuButton.setBounds (menuArea);
    stopLearnButton.setBounds (menuArea);
}

void VantelLookAndFeel::drawPluginFooterBackground (juce::Graphics& g, PluginFooterComponent& footer,
                                                    juce::Button&, juce::Button&)
{
    drawBarBackground (g, footer, 0.0f, getLineThickness());
}

juce::Button* VantelLookAndFeel::createNextPresetButton (PluginHeaderComponent& header)
{
    return createIconButton (header, makeChevronPath(), header.findColour (VantelColourIds::iconNavigationColourId));
}

juce::Button* VantelLookAndFeel::createPreviousPresetButton (PluginHeaderComponent& header)
{
    auto chevron = makeChevronPath();
    chevron.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi));
    return createIconButton (header, chevron, header.findColour (VantelColourIds::iconNavigationColourId));
}

juce::Button* VantelLookAndFeel::createUndoButton (PluginHeaderComponent& header)
{
    return createIconButton (header, makeUndoArrowPath(), header.findColour (VantelColourIds::iconColourId));
}

juce::Button* VantelLookAndFeel::createRedoButton (PluginHeaderComponent& header)
{
    auto arrow = makeUndoArrowPath();
    const auto bounds = arrow.getBounds();
    arrow.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (bounds.getX() + bounds.getRight(), 0.0f));
    return createIconButton (header, arrow, header.findColour (VantelColourIds::iconColourId));
}

void VantelLookAndFeel::layoutPluginHeader (PluginHeaderComponent& header, juce::Button& leftLogo,
                                            juce::Button& rightLogo, juce::Button& presetNameButton,
                                            juce::Button& previousPresetButton, juce::Button& nextPresetButton,
                                            juce::Button& undoButton, juce::Button& redoButton,
                                            juce::Button& stateAButton, juce::Button& stateBButton,
                                            juce::Button& copyStateButton, juce::Button* randomiseButton)
{
    const float W = (float) header.getWidth();
    const float H = (float) header.getHeight();

    const auto* editor = findEditor (header);
    const bool landscape = editor == nullptr || editor->getWidth() > editor->getHeight();
    const float d = landscape ? 0.5f : 0.4f;
    const float c = landscape ? 0.3f : 0.35f;

    const int g = roundToInt (0.2f * W);
    const int s = roundToInt (d * H);
    const int nameX = roundToInt ((W - (float) g) / 2.0f);
    const int nameY = roundToInt (c * H);
    const int nameBottom = nameY + s;
    presetNameButton.setBounds (nameX, nameY, g, s);

    const int nextX = nameX + g + 4;
    const int previousX = nameX - s - 4;
    nextPresetButton.setBounds (nextX, nameY, s, s);
    previousPresetButton.setBounds (previousX, nameY, s, s);

    const int u = roundToInt (0.98f * (float) s);
    const int xu = previousX - roundToInt ((landscape ? 3.0f : 2.4f) * (float) u);
    undoButton.setBounds (xu, nameBottom - u, u, u);
    redoButton.setBounds (xu + u, nameBottom - u, u, u);

    const int b = roundToInt (0.9f * (float) s);
    const int k = roundToInt (0.75f * (float) s);
    const int x0 = nextX + s + (landscape ? u : u / 2);
    stateAButton.setBounds (x0, nameBottom - b, b, b);
    stateBButton.setBounds (x0 + b, nameBottom - k, k, k);
    copyStateButton.setBounds (x0 + b + k, nameBottom - b, b, b);

    if (randomiseButton != nullptr)
        randomiseButton->setBounds (copyStateButton.getBounds().withSizeKeepingCentre (s, s).translated (2 * b, 0));

    const int logoY = roundToInt (0.1f * H);
    // In double precision: 0.15f x 750 is just above the tie 112.5, which must round to even.
    leftLogo.setBounds (16, logoY, roundToInt ((landscape ? 0.15 : 0.2) * (double) W), roundToInt (0.8f * H));
    rightLogo.setBounds (roundToInt (0.8f * W) - (landscape ? 0 : 16), roundToInt (0.25f * H),
                         roundToInt (0.2f * W), roundToInt (0.6f * H));
}

void VantelLookAndFeel::drawPluginHeaderBackground (juce::Graphics& g, PluginHeaderComponent& header, juce::Button&,
                                                    juce::Button&, juce::Button&, juce::Button&, juce::Button&,
                                                    juce::Button&, juce::Button&)
{
    const float y = (float) header.getHeight() - 1.0f + (hiResUI ? 0.5f : 0.0f);
    drawBarBackground (g, header, y, getLineThickness());
}

} // namespace vantel
