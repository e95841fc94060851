/*
 * Keeps five millisecond clocks for a component's enter, exit, press, release and show events.
 * Each event restarts its clock through start(), which records the state and starts the timer.
 * timerCallback advances every clock by stepMs, repaints the component on each tick and stops once
 * all clocks have reached their durations. Hover is tracked with a flag and a check of every mouse
 * source, so moves between the component and its children do not end it.
 */
#include "framework/gui/ComponentMouseAnimator.h"

namespace vantel
{

ComponentMouseAnimator::~ComponentMouseAnimator()
{
    // Hover ends first; setComponent then detaches the listeners and stops the timer that
    // releaseHover may have started.
    releaseHover();
    setComponent (nullptr, 0);
    stopTimer();
}

void ComponentMouseAnimator::setComponent (juce::Component* newComponent, int durationMs)
{
    stopTimer();

    if (auto* previous = component.get())
    {
        previous->removeMouseListener (this);
        previous->removeComponentListener (this);
    }

    component = newComponent;

    if (newComponent != nullptr)
    {
        // Nested events are requested, so mouse events of child components count as this
        // component's.
        newComponent->addMouseListener (this, true);
        newComponent->addComponentListener (this);
    }

    // Clocks equal to their durations give a ratio of 1, so every animation reads as finished.
    enterElapsed = exitElapsed = downElapsed = upElapsed = shownElapsed = durationMs;
    enterDuration = exitDuration = downDuration = upDuration = shownDuration = durationMs;
}

float ComponentMouseAnimator::getMouseOverAmount() const noexcept
{
    if (isTimerRunning())
    {
        // With enterDuration 200 and enterElapsed 80 this returns 0.4; an exit of 200 at 80 gives
        // 0.6. Outside an animation, the real mouse-over state decides.
        if (ratio (enterElapsed, enterDuration) < 1.0f)
            return ratio (enterElapsed, enterDuration);

        if (ratio (exitElapsed, exitDuration) < 1.0f)
            return 1.0f - ratio (exitElapsed, exitDuration);
    }

    auto* c = component.get();
    return c != nullptr && c->isMouseOver (true) ? 1.0f : 0.0f;
}

void ComponentMouseAnimator::refreshComponent()
{
    if (auto* c = component.get())
        c->repaint();
}

void ComponentMouseAnimator::timerCallback()
{
    for (auto* clock : { &enterElapsed, &exitElapsed, &downElapsed, &upElapsed, &shownElapsed })
        *clock += stepMs;

    const bool finished = enterElapsed >= enterDuration && exitElapsed >= exitDuration
                       && downElapsed >= downDuration && upElapsed >= upDuration
                       && shownElapsed >= shownDuration;

    if (finished && state != none)
    {
        state = none;
        stopTimer();
    }

    refreshComponent();
}

void ComponentMouseAnimator::start (int& clock, AnimationState newState)
{
    // The same state does not restart its clock: a second press during a running press animation
    // keeps the first press's clock.
    if (state == newState)
        return;

    clock = 0;
    state = newState;
    startTimer (stepMs);
}

void ComponentMouseAnimator::mouseEnter (const juce::MouseEvent&)
{
    if (hovering)
        return;

    hovering = true;
    start (enterElapsed, entered);
}

bool ComponentMouseAnimator::isMouseStillOver() const
{
    auto* c = component.get();

    if (c == nullptr)
        return false;

    for (auto& source : juce::Desktop::getInstance().getMouseSources())
    {
        // Touch sources count only while dragging; any other source over the component or one of
        // its children keeps the hover.
        if (! source.isTouch() || source.isDragging())
        {
            auto* under = source.getComponentUnderMouse();

            if (under != nullptr && (under == c || c->isParentOf (under)))
                return true;
        }
    }

    return false;
}

void ComponentMouseAnimator::mouseExit (const juce::MouseEvent&)
{
    // Exit events from children also arrive here, so hover ends only once no source is over the
    // component or its children.
    if (! isMouseStillOver())
        releaseHover();
}

void ComponentMouseAnimator::releaseHover()
{
    if (! hovering)
        return;

    hovering = false;
    start (exitElapsed, exited);
}

void ComponentMouseAnimator::mouseDown (const juce::MouseEvent&)
{
    start (downElapsed, pressed);
}

void ComponentMouseAnimator::mouseUp (const juce::MouseEvent&)
{
    start (upElapsed, released);
}

void ComponentMouseAnimator::componentVisibilityChanged (juce::Component& c)
{
    // Only becoming visible starts the shown clock; being hidden starts nothing.
    if (c.isVisible())
        start (shownElapsed, shown);
}

} // namespace vantel
