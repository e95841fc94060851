#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** Clocks of one component's mouse and visibility events: the time since the mouse entered,
    left, pressed and released the component and since it became visible. Look-and-feels turn
    them into hover and press amounts to fade colours in and out.

    The timer runs (every stepMs) only while an animation runs.
*/
class ComponentMouseAnimator : private juce::Timer,
                               private juce::MouseListener,
                               private juce::ComponentListener
{
public:
    enum AnimationState
    {
        none = 0,
        entered,
        exited,
        pressed,
        released,
        shown
    };

    ComponentMouseAnimator() = default;
    ~ComponentMouseAnimator() override;

    /** Attaches to a component (or detaches with nullptr); every clock and duration becomes
        durationMs, so no animation runs at first.
    */
    void setComponent (juce::Component* componentToAnimate, int durationMs);

    juce::Component* getComponent() const noexcept      { return component.get(); }
    bool isAnimating() const noexcept                   { return isTimerRunning(); }
    AnimationState getState() const noexcept            { return state; }

    /** The hover amount in 0..1. */
    float getMouseOverAmount() const noexcept;

    /** The press and release clocks as fractions of their durations, in 0..1. */
    float getMouseDownProgress() const noexcept         { return ratio (downElapsed, downDuration); }
    float getMouseUpProgress() const noexcept           { return ratio (upElapsed, upDuration); }

    int stepMs = 40;
    int enterElapsed = 0, exitElapsed = 0, downElapsed = 0, upElapsed = 0, shownElapsed = 0;
    int enterDuration = 0, exitDuration = 0, downDuration = 0, upDuration = 0, shownDuration = 0;

    /** One clock step: every clock advances by stepMs; the timer stops once all have run out. */
    void timerCallback() override;

    /** Repaints the animated component; called on every tick. */
    virtual void refreshComponent();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void componentVisibilityChanged (juce::Component&) override;

private:
    void start (int& clock, AnimationState newState);
    void releaseHover();
    bool isMouseStillOver() const;

    static float ratio (int elapsed, int duration) noexcept
    {
        return duration <= 0 ? 1.0f : juce::jlimit (0.0f, 1.0f, (float) elapsed / (float) duration);
    }

    juce::WeakReference<juce::Component> component;
    AnimationState state = none;
    bool hovering = false;

    JUCE_DECLARE_NON_COPYABLE (ComponentMouseAnimator)
};

} // namespace vantel
