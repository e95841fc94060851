#include "framework/gui/PopupBubbleComponent.h"

#include "framework/gui/VantelLookAndFeel.h"

#include <cmath>

namespace vantel
{

PopupBubbleComponent::PopupBubbleComponent (juce::Component* ownerToPointAt)
    : owner (ownerToPointAt)
{
    setAlwaysOnTop (true);

    if (ownerToPointAt != nullptr)
        if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&ownerToPointAt->getLookAndFeel()))
        {
            installedLookAndFeel = lf;
            setLookAndFeel (lf);
        }

    updateFont();
}

PopupBubbleComponent::~PopupBubbleComponent()
{
    stopTimer();
    setLookAndFeel (nullptr);
}

//==============================================================================
void PopupBubbleComponent::show()
{
    wantedVisible = true;
    shownAtMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (showDelayMs);
}

void PopupBubbleComponent::timerCallback()
{
    // JUCE's timer thread counts a new timer's delay from its own last wake-up, up to 100 ms
    // before the timer started: a call that comes early waits for the rest of the delay.
    const auto remainingMs = (double) showDelayMs - (juce::Time::getMillisecondCounterHiRes() - shownAtMs);

    if (remainingMs >= 1.0)
    {
        startTimer ((int) std::ceil (remainingMs));
        return;
    }

    stopTimer();
    setVisible (wantedVisible);
    setText (text);
}

void PopupBubbleComponent::setText (const juce::String& newText)
{
    text = newText;

    if (auto* target = owner.getComponent())
        setPosition (target, 10);

    repaint();
}

void PopupBubbleComponent::setTextAt (const juce::String& newText, juce::Point<int> position)
{
    text = newText;
    setPosition (juce::Rectangle<int> (position.x, position.y, 1, 1), 0);
    repaint();
}

//==============================================================================
void PopupBubbleComponent::updateFont()
{
    auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel());
    auto* target = owner.getComponent();

    if (lf != nullptr && target != nullptr)
        font = lf->getPopupBubbleFont (*target);
}

void PopupBubbleComponent::visibilityChanged()
{
    wantedVisible = isVisible();

    if (wantedVisible)
        updateFont();
}

void PopupBubbleComponent::lookAndFeelChanged()
{
    // Keeps the look-and-feel it found, even when its parent (or the desktop) changes.
    if (auto* nearest = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
    {
        if (nearest != installedLookAndFeel.get())
        {
            installedLookAndFeel = nearest;
            setLookAndFeel (nearest);
        }
    }

    updateFont();

    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        setAllowedPlacement (lf->getPopupBubblePlacements());
}

void PopupBubbleComponent::getContentSize (int& width, int& height)
{
    if (! wantedVisible)
    {
        width = height = 0;
        return;
    }

    width = (int) std::ceil (font.getStringWidthFloat (text)) + 18;
    height = (int) (1.6f * font.getHeight());
}

void PopupBubbleComponent::paintContent (juce::Graphics& g, int width, int height)
{
    if (! wantedVisible)
        return;

    auto* target = owner.getComponent();
    g.setColour (target != nullptr ? target->findColour (juce::TooltipWindow::textColourId, true)
                                   : findColour (juce::TooltipWindow::textColourId));
    g.setFont (font);
    g.drawText (text, 0, 0, width, height, juce::Justification::centred, false);
}

} // namespace vantel
