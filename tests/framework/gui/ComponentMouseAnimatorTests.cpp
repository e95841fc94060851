/*
 * Tests ComponentMouseAnimator, a timer that runs enter, press and release clocks for a component
 * and turns them into 0 to 1 amounts read through getMouseOverAmount and the related free
 * functions. It also tests createIconButton, which builds an AnimatedDrawableButton with an
 * animator attached. The tests call timerCallback by hand, and each call advances the running
 * clocks by one 40 ms step, so a 120 ms clock ends on the third tick.
 */
#include <gtest/gtest.h>

#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/GuiTestSupport.h"

#include <memory>

using vantel::ComponentMouseAnimator;

namespace
{
    // Default position and modifiers, since the animator calls here only need the component.
    juce::MouseEvent eventFor (juce::Component& c)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        return juce::MouseEvent (source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(),
                                 {}, juce::Time::getCurrentTime(), 1, false);
    }

    // The constructor attaches the animator with a duration of 120 ms, which is three 40 ms steps.
    struct AnimatedBox : public vantel::AnimatedComponent<juce::Component>
    {
        AnimatedBox()   { animator.setComponent (this, 120); }
    };
}

TEST (ComponentMouseAnimator, NewAnimatorIsIdleAndAttachingFinishesEveryClock)
{
    ComponentMouseAnimator animator;
    EXPECT_EQ (animator.getComponent(), nullptr);
    EXPECT_EQ (animator.stepMs, 40);
    EXPECT_EQ (animator.enterDuration, 0);
    EXPECT_FALSE (animator.isAnimating());

    juce::Component c;
    // Attaching sets the enter clock to the full 120, so the component starts with the fade
    // already finished instead of halfway through it.
    animator.setComponent (&c, 120);
    EXPECT_EQ (animator.getComponent(), &c);
    EXPECT_EQ (animator.enterElapsed, 120);
    EXPECT_EQ (animator.shownDuration, 120);
    EXPECT_FALSE (animator.isAnimating());
    EXPECT_EQ (animator.getState(), ComponentMouseAnimator::none);
}

TEST (ComponentMouseAnimator, HoverFadesInAndStopsAtTheThirdTick)
{
    AnimatedBox box;
    auto& animator = box.animator;

    animator.mouseEnter (eventFor (box));
    EXPECT_TRUE (animator.isAnimating());
    EXPECT_EQ (animator.getState(), ComponentMouseAnimator::entered);
    // An animated box ignores the fallback of 0.5 and reports its clock, which has just been reset
    // to 0.
    EXPECT_FLOAT_EQ (vantel::getMouseOverAmount (box, 0.5f), 0.0f);

    animator.timerCallback();
    // One tick gives 40 / 120 = 1/3; the third tick reaches 120, stops the timer and resets the
    // state to none.
    EXPECT_NEAR (vantel::getMouseOverAmount (box, 0.5f), 1.0f / 3.0f, 1.0e-6f);
    animator.timerCallback();
    EXPECT_TRUE (animator.isAnimating());
    animator.timerCallback();
    EXPECT_FALSE (animator.isAnimating());
    EXPECT_EQ (animator.getState(), ComponentMouseAnimator::none);

    // A second enter while hovering starts nothing.
    animator.mouseEnter (eventFor (box));
    // Hovering is already the state, so entering again leaves the timer stopped.
    EXPECT_FALSE (animator.isAnimating());
}

TEST (ComponentMouseAnimator, PressThenQuickReleaseRunsBothClocks)
{
    AnimatedBox box;
    auto& animator = box.animator;

    animator.mouseDown (eventFor (box));
    animator.timerCallback();
    animator.mouseUp (eventFor (box));
    // The release clock starts from 0 while the press clock keeps its 40.
    EXPECT_EQ (animator.downElapsed, 40);
    EXPECT_EQ (animator.upElapsed, 0);
    // 40 / 120 = 1/3 pressed; the release has not advanced yet.
    EXPECT_NEAR (vantel::getMouseDownAmount (box, 0.0f), 1.0f / 3.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (vantel::getMouseUpAmount (box, 0.0f), 0.0f);

    animator.timerCallback();
    animator.timerCallback();
    // After two more ticks the press clock has reached 120 but the release clock is at 80.
    EXPECT_TRUE (animator.isAnimating()) << "the release clock still runs";
    animator.timerCallback();
    EXPECT_FALSE (animator.isAnimating());
    EXPECT_FLOAT_EQ (vantel::getMouseDownAmount (box, 0.0f), 1.0f);
}

TEST (ComponentMouseAnimator, AmountsForPlainAndDisabledComponents)
{
    juce::Component plain;
    // A component without an animator hands back the fallback unchanged.
    EXPECT_FLOAT_EQ (vantel::getMouseOverAmount (plain, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ (vantel::getMouseDownAmount (plain, 0.75f), 0.75f);

    juce::Component parent;
    AnimatedBox box;
    parent.addAndMakeVisible (box);
    box.animator.mouseEnter (eventFor (box));
    box.animator.timerCallback();
    EXPECT_GT (vantel::getMouseOverAmount (box, 0.0f), 0.0f);

    // Disabling the parent disables the box too, and then the amounts ignore the fallback: no
    // hover and fully down.
    parent.setEnabled (false);
    EXPECT_FLOAT_EQ (vantel::getMouseOverAmount (box, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ (vantel::getMouseDownAmount (box, 0.5f), 1.0f);
}

TEST (IconButton, ChildOfItsColourSourceWithItsColoursAndHalfLengthHover)
{
    vantel::VantelLookAndFeel lf;
    juce::Component source;
    source.setLookAndFeel (&lf);

    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    // The button is created as a child of the colour source, and createIconButton takes the path
    // and the normal colour.
    std::unique_ptr<vantel::AnimatedDrawableButton> button (vantel::createIconButton (source, square, juce::Colours::red));

    EXPECT_EQ (button->getParentComponent(), &source);
    // It is added as the source's last child, visible, triggers on mouse-down and has an empty
    // name.
    EXPECT_EQ (source.getIndexOfChildComponent (button.get()), source.getNumChildComponents() - 1);
    EXPECT_TRUE (button->isVisible());
    EXPECT_TRUE (button->getTriggeredOnMouseDown());
    EXPECT_TRUE (button->getName().isEmpty());
    EXPECT_EQ (button->animator.getComponent(), button.get());
    // Entering takes 90 ms and leaving 180 ms, half as long.
    EXPECT_EQ (button->animator.enterDuration, 90);
    EXPECT_EQ (button->animator.exitDuration, 180);
    EXPECT_FLOAT_EQ (button->animator.getMouseOverAmount(), 0.0f) << "no hover fade runs at first";

    // Each image is a DrawablePath, and its fill colour is read as ARGB.
    auto fillOf = [] (juce::Drawable* d) { return dynamic_cast<juce::DrawablePath*> (d)->getFill().colour.getARGB(); };
    // The normal image has the colour passed in, while the over and down images have fixed colours
    // of their own.
    EXPECT_EQ (fillOf (button->getNormalImage()), 0xffff0000u);
    EXPECT_EQ (fillOf (button->getOverImage()), 0xffa4a4a4u);
    EXPECT_EQ (fillOf (button->getDownImage()), 0xffa56b2au);

    button->setToggleState (true, juce::dontSendNotification);
    // Toggled on, the normal image takes the down colour.
    EXPECT_EQ (fillOf (button->getNormalImage()), 0xffa56b2au);

    source.removeChildComponent (button.get());
    source.setLookAndFeel (nullptr);
}
