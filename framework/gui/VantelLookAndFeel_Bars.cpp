#include "framework/gui/VantelLookAndFeel.h"

#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/PluginBarsLayout.h"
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
    const auto layout = PluginBarsLayout::footer (footer.getWidth(), footer.getHeight());
    tooltipDisplay.setBounds (layout.tooltipDisplay);
    preferencesButton.setBounds (layout.preferences);
    freezeButton.setBounds (layout.freezer);
    midiEnableButton.setBounds (layout.midiSwitch);
    midiMenuButton.setBounds (layout.midiMenu);
    stopLearnButton.setBounds (layout.midiMenu);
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
    const auto* editor = findEditor (header);
    const bool landscape = editor == nullptr || editor->getWidth() > editor->getHeight();
    const auto layout = PluginBarsLayout::header (header.getWidth(), header.getHeight(), landscape);

    presetNameButton.setBounds (layout.presetName);
    nextPresetButton.setBounds (layout.next);
    previousPresetButton.setBounds (layout.previous);
    undoButton.setBounds (layout.undo);
    redoButton.setBounds (layout.redo);
    stateAButton.setBounds (layout.stateA);
    stateBButton.setBounds (layout.stateB);
    copyStateButton.setBounds (layout.copy);

    if (randomiseButton != nullptr)
        randomiseButton->setBounds (layout.randomise);

    leftLogo.setBounds (layout.leftLogo);
    rightLogo.setBounds (layout.rightLogo);
}

void VantelLookAndFeel::drawPluginHeaderBackground (juce::Graphics& g, PluginHeaderComponent& header, juce::Button&,
                                                    juce::Button&, juce::Button&, juce::Button&, juce::Button&,
                                                    juce::Button&, juce::Button&)
{
    const float y = (float) header.getHeight() - 1.0f + (hiResUI ? 0.5f : 0.0f);
    drawBarBackground (g, header, y, getLineThickness());
}

} // namespace vantel
