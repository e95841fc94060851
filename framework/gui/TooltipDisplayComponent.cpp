/*
 * Polls every 40 ms for the tooltip of the enabled, unblocked control under the main mouse
 * pointer, looking only in this component's own top-level window and only while a window of this
 * process is in front. It lays that tooltip out as an AttributedString, with "**"-marked runs in
 * the bold emphasis style. Without a tooltip it lays out the default text in its own colour. The
 * layout is rebuilt when the text, size or look-and-feel change, and paint only fills the
 * background and draws it.
 */
#include "framework/gui/TooltipDisplayComponent.h"

#include "framework/gui/VantelColourIds.h"
#include "platform/foreground/ForegroundWindowOwner.h"

namespace vantel
{

TooltipDisplayComponent::TooltipDisplayComponent()
{
    layout.setJustification (juce::Justification::centredLeft);
    layout.setWordWrap (juce::AttributedString::byWord);
    layout.setLineSpacing (0.0f);
    updateOpacity();
    // This is the 40 ms polling interval.
    startTimer (40);
}

void TooltipDisplayComponent::setDefaultText (const juce::String& text)
{
    defaultText = text;
    rebuildLayout();
}

juce::String TooltipDisplayComponent::findTooltipUnderMouse (juce::Component*& under)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // Cleared first, so a touch source reports no component; the other early returns report what
    // was found.
    under = nullptr;

    if (source.isTouch())
        return {};

    under = source.getComponentUnderMouse();

    // Only the control and its direct parent are checked for being enabled.
    if (under == nullptr || ! under->isEnabled()
        || (under->getParentComponent() != nullptr && ! under->getParentComponent()->isEnabled()))
        return {};

    // The pointer's source is the process's: another editor's control is not this display's.
    auto* window = getTopLevelComponent();

    if (under != window && ! window->isParentOf (under))
        return {};

    // While another application's window is in front, nothing is shown.
    if (! ForegroundWindowOwner::getCurrent().isForegroundWindowOwnedByThisProcess())
        return {};

    auto* client = dynamic_cast<juce::TooltipClient*> (under);

    if (client == nullptr || under->isCurrentlyBlockedByAnotherModalComponent())
        return {};

    return client->getTooltip();
}

void TooltipDisplayComponent::timerCallback()
{
    juce::Component* under = nullptr;
    const auto tooltip = findTooltipUnderMouse (under);

    // A new component with the same text also counts as a change, so moving between two controls
    // that share a tooltip rebuilds once.
    const bool changed = tooltip != lastTooltip || under != lastComponent;
    lastTooltip = tooltip;
    lastComponent = under;

    if (! changed)
        return;

    // An empty tooltip clears the displayed text, so rebuildLayout falls back to the default text.
    if (tooltip.isNotEmpty())
        displayedText = tooltip;
    else if (displayedText.isNotEmpty())
        displayedText.clear();

    rebuildLayout();
}

void TooltipDisplayComponent::resized()
{
    rebuildLayout();
}

void TooltipDisplayComponent::rebuildLayout()
{
    layout.clear();
    // The font scales with the strip, so a height of 40 gives an 18-pixel font.
    const auto f = font.withHeight (0.45f * (float) getHeight());

    if (displayedText.isNotEmpty())
    {
        const auto normal = findColour (VantelColourIds::tooltipDisplayTextColourId);
        const auto emphasis = findColour (VantelColourIds::tooltipDisplayEmphasisColourId);
        const auto bold = f.boldened();

        juce::StringArray pieces;
        // For example, "Press **Shift** to" splits into "Press ", "Shift" and " to", and piece 1
        // is emphasised.
        for (auto rest = displayedText;;)
        {
            const int marker = rest.indexOf ("**");

            if (marker < 0)
            {
                pieces.add (rest);
                break;
            }

            pieces.add (rest.substring (0, marker));
            rest = rest.substring (marker + 2);
        }

        // Pieces alternate normal and emphasised; text after an unpaired marker stays normal.
        for (int i = 0; i < pieces.size(); ++i)
        {
            const bool emphasised = (i % 2 == 1) && i < pieces.size() - 1;

            // Empty pieces, such as the one before a leading marker, add nothing.
            if (pieces[i].isNotEmpty())
                layout.append (pieces[i], emphasised ? bold : f, emphasised ? emphasis : normal);
        }
    }
    else if (defaultText.isNotEmpty())
    {
        layout.append (defaultText, f, findColour (VantelColourIds::tooltipDisplayDefaultTextColourId));
    }

    repaint();
}

void TooltipDisplayComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (VantelColourIds::tooltipDisplayBackgroundColourId));

    // This is a left inset of a third of the height, capped at the width: a 30-pixel-high strip
    // starts its text 10 pixels in.
    const int margin = juce::jmin (getWidth(), getHeight() / 3);
    layout.draw (g, juce::Rectangle<int> (margin, 0, getWidth() - margin, getHeight()).toFloat());
}

void TooltipDisplayComponent::colourChanged()
{
    updateOpacity();
}

void TooltipDisplayComponent::lookAndFeelChanged()
{
    updateOpacity();
    rebuildLayout();
}

void TooltipDisplayComponent::updateOpacity()
{
    // Only a fully opaque background lets the component be marked opaque, so the framework can
    // skip painting what lies behind it.
    setOpaque (findColour (VantelColourIds::tooltipDisplayBackgroundColourId).getAlpha() == 255);
}

} // namespace vantel
