/*
 * Exercises NonModalTopWindow, a tool window placed as a child of an editor-sized parent. The
 * checks cover its title bar and content layout, centring on its owner, bringing it to the front,
 * and blocking another component's children while shown. They also cover telling listeners when it
 * closes and hiding it while another process owns the foreground. WindowFixture builds the parent
 * with a panel, the work-around button and a disabled component, and makeWindow adds each window
 * hidden to that parent. Clicks and foreground polling take effect later on the message loop, so
 * several checks wait with waitUntil.
 */
#include "framework/editor/EditorTestSupport.h"
#include "framework/editor/NonModalTopWindow.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using vantel::NonModalTopWindow;

namespace
{
    /** An editor-sized parent with a panel, the editor's work-around button and a tool window. */
    struct WindowFixture : public ::testing::Test
    {
        WindowFixture()
        {
            // The parent and panel are 750 by 316, the editor's default size, so the centring
            // numbers below come from it.
            parent.setSize (750, 316);
            panel.setBounds (0, 0, 750, 316);
            // The name is set before the button is added; the blocking test expects this button to
            // stay enabled while every other sibling is disabled.
            workaround.setName ("dialogWorkaroundTb");
            parent.addAndMakeVisible (panel);
            parent.addAndMakeVisible (workaround);
            parent.addAndMakeVisible (other);
            // other starts disabled so each test begins from a known state; the blocking test
            // enables it first to watch the block toggle it.
            other.setEnabled (false);
        }

        // owner is what the window centres on, followForeground starts the foreground poll, and
        // blocked is the component whose children get disabled while the window is shown; either
        // pointer may be null.
        std::unique_ptr<NonModalTopWindow> makeWindow (juce::Component* owner, bool followForeground,
                                                       juce::Component* blocked)
        {
            // The background colour has zero alpha, which is why the first test expects isOpaque
            // to be false; content is passed by pointer and, as that test shows, is not deleted
            // with the window.
            auto window = std::make_unique<NonModalTopWindow> ("Tool", juce::Colour (0x00ffffff), &content,
                                                               owner, followForeground, blocked);
            // Added with addChildComponent, the window stays hidden until showWindow, so
            // visibility checks start from false.
            parent.addChildComponent (*window);
            window->setSize (300, 200);
            return window;
        }

        juce::Component parent, panel, content, other;
        juce::TextButton workaround;
    };

    struct RecordingWindowListener : NonModalTopWindow::Listener
    {
        RecordingWindowListener (juce::StringArray& l, const char* n) : log (l), name (n) {}
        // Appending the listener's own name makes the log record the order in which listeners were
        // called.
        void nonModalTopWindowClosed (NonModalTopWindow*) override  { log.add (name); }

        juce::StringArray& log;
        juce::String name;
    };
}

//==============================================================================
TEST_F (WindowFixture, TitleBarOfTwentyPixelsWithACloseButtonAndContentInsets)
{
    auto window = makeWindow (&parent, true, nullptr);

    EXPECT_FALSE (window->isOnDesktop());
    // The window draws its own 20-pixel title bar, with only a close button.
    EXPECT_EQ (window->getTitleBarHeight(), 20);
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_NE (window->getCloseButton(), nullptr);
    EXPECT_EQ (window->getMinimiseButton(), nullptr);
    EXPECT_EQ (window->getMaximiseButton(), nullptr);
    EXPECT_FALSE (window->isOpaque());
    EXPECT_EQ (window->findColour (juce::ResizableWindow::backgroundColourId), juce::Colour (0x00ffffff));
    EXPECT_EQ (window->getContentComponent(), &content);

    // A one-pixel frame, the title bar and the insets around the content.
    window->setContentInsets (5, 5, 5, 5);
    // Worked: the 300 by 200 window gives x = 1 + 5 = 6, y = 1 + 20 + 5 = 26, width = 300 - 2 - 10
    // = 288, height = 200 - 1 - 20 - 1 - 10 = 168.
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (6, 26, 288, 168));

    // The content is not the window's: it outlives it.
    window.reset();
    // Destroying the window detaches the content from it, so the fixture's content component stays
    // valid.
    EXPECT_EQ (content.getParentComponent(), nullptr);
}

TEST_F (WindowFixture, ShowingCentresOnTheOwnerOnceAndBringsToTheFront)
{
    auto window = makeWindow (&parent, true, nullptr);
    window->setTopLeftPosition (0, 0);

    window->showWindow (true);
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isShown());
    EXPECT_TRUE (window->isAlwaysOnTop());
    // Centred on the 750 by 316 owner: x = (750 - 300) / 2 = 225, y = (316 - 200) / 2 = 58.
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (225, 58, 300, 200));
    // The last child is the frontmost in JUCE's z-order, so showing also raised the window.
    EXPECT_EQ (parent.getChildren().getLast(), window.get());

    // Already visible: only brought to the front, not centred again.
    window->setTopLeftPosition (10, 10);
    juce::Component later;
    // An always-on-top sibling added later sits above the window, so the second showWindow has to
    // raise the window past it.
    later.setAlwaysOnTop (true);
    parent.addAndMakeVisible (later);
    ASSERT_EQ (parent.getChildren().getLast(), &later);
    window->showWindow (true);
    EXPECT_EQ (window->getPosition(), juce::Point<int> (10, 10));
    EXPECT_EQ (parent.getChildren().getLast(), window.get());
    parent.removeChildComponent (&later);

    window->showWindow (false);
    EXPECT_FALSE (window->isVisible());
    // Hiding also drops always-on-top, so a hidden window cannot stay above its siblings.
    EXPECT_FALSE (window->isAlwaysOnTop());
}

TEST_F (WindowFixture, ABlockingWindowDisablesItsParentsOtherChildrenButTheWorkaroundButton)
{
    // No owner and blocking the fixture's parent, which is the window's own parent, so the window
    // and the work-around button stay enabled while the other children are disabled.
    auto window = makeWindow (nullptr, true, &parent);
    other.setEnabled (true);

    window->showWindow (true);
    EXPECT_FALSE (panel.isEnabled());
    EXPECT_FALSE (other.isEnabled());
    EXPECT_TRUE (workaround.isEnabled());
    EXPECT_TRUE (window->isEnabled());
    EXPECT_TRUE (parent.isEnabled());

    // Unblocking re-enables each child it disabled, including other, which was enabled before the
    // block.
    window->showWindow (false);
    EXPECT_TRUE (panel.isEnabled());
    EXPECT_TRUE (other.isEnabled());

    // A window outside the component it blocks disables that component itself.
    juce::Component elsewhere;
    // outside lives under elsewhere, not under panel, so there are no sibling children to disable
    // and the blocked component itself is disabled.
    NonModalTopWindow outside ("Outside", juce::Colours::grey, &content, nullptr, false, &panel);
    elsewhere.addChildComponent (outside);
    outside.showWindow (true);
    EXPECT_FALSE (panel.isEnabled());
    outside.showWindow (false);
    EXPECT_TRUE (panel.isEnabled());
}

TEST_F (WindowFixture, CloseButtonHidesAndTellsListenersNewestFirst)
{
    auto window = makeWindow (&parent, false, &parent);
    juce::StringArray log;
    RecordingWindowListener first (log, "first"), second (log, "second");
    window->addListener (&first);
    window->addListener (&second);

    window->showWindow (true);
    ASSERT_FALSE (panel.isEnabled());
    // triggerClick posts the click asynchronously, so the results are awaited rather than checked
    // at once.
    window->getCloseButton()->triggerClick();

    EXPECT_TRUE (movra_test::waitUntil ([&] { return log.size() == 2; }));
    // Listeners added later are called first.
    EXPECT_EQ (log, juce::StringArray ({ "second", "first" }));
    EXPECT_FALSE (window->isVisible());
    // Closing through the button also lifts the block on the parent's children.
    EXPECT_TRUE (panel.isEnabled());
    window->removeListener (&first);
    window->removeListener (&second);
}

TEST_F (WindowFixture, AShownWindowHidesWhileAnotherProcessOwnsTheForeground)
{
    vantel::test::FakeForegroundOwner foreground;
    auto window = makeWindow (&parent, true, nullptr);
    // notFollowing is built with followForeground false, so no timer runs and it ignores the
    // foreground owner.
    auto notFollowing = makeWindow (&parent, false, nullptr);

    EXPECT_TRUE (window->isTimerRunning());
    // Only a following window polls, at the 61 ms interval getTimerInterval reports.
    EXPECT_EQ (window->getTimerInterval(), 61);
    EXPECT_FALSE (notFollowing->isTimerRunning());

    window->showWindow (true);
    notFollowing->showWindow (true);

    foreground.ownedByThisProcess = false;
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! window->isVisible(); }));
    // isShown keeps the window's requested state while the foreground check hides it, which is
    // what lets it reappear when the foreground returns.
    EXPECT_TRUE (window->isShown());
    EXPECT_TRUE (notFollowing->isVisible());

    foreground.ownedByThisProcess = true;
    EXPECT_TRUE (movra_test::waitUntil ([&] { return window->isVisible(); }));

    // Closed, it stays hidden whoever owns the foreground.
    window->getCloseButton()->triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! window->isShown(); }));

    for (const bool owned : { false, true })
    {
        foreground.ownedByThisProcess = owned;
        // timerCallback is called directly so each foreground state is checked without waiting for
        // the timer.
        window->timerCallback();
        // Once closed, isShown is false, so a returning foreground does not bring the window back.
        EXPECT_FALSE (window->isVisible()) << owned;
    }
}

TEST_F (WindowFixture, HidingAWindowTheForegroundCheckHidLiftsItsBlockAndKeepsItHidden)
{
    vantel::test::FakeForegroundOwner foreground;
    auto window = makeWindow (nullptr, true, &parent);

    window->showWindow (true);
    ASSERT_FALSE (panel.isEnabled());

    foreground.ownedByThisProcess = false;
    // The foreground check hides the window but, as the next steps show, leaves its block in place
    // until showWindow(false).
    window->timerCallback();
    ASSERT_FALSE (window->isVisible());

    // An explicit hide of a window that is already invisible still lifts the block and clears the
    // shown state.
    window->showWindow (false);
    EXPECT_TRUE (panel.isEnabled());

    foreground.ownedByThisProcess = true;
    window->timerCallback();
    // With the shown state cleared, the foreground returning to this process leaves the window
    // hidden.
    EXPECT_FALSE (window->isVisible());
}
