// Input the X server has sent a window reaches its components however busy the message thread
// was when it came. Xlib reads every event that has reached the connection into a queue of its
// own whenever a request waits for the server's answer (where the pointer is, a window's state):
// read so outside the connection's read callback, the events are no longer waiting on the
// connection, and a run loop that only watches the connection never hears of them.
#include <gtest/gtest.h>

#include "framework/gui/support/DesktopMouse.h"
#include "support/WaitUntil.h"
#include "support/X11UnreadEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

// After JUCE and the test framework (Xlib's macros).
#include "support/X11Pointer.h"

namespace
{
    bool isAButtonDownAsAskedOfTheServer()
    {
        return juce::ComponentPeer::getCurrentModifiersRealtime().isAnyMouseButtonDown();
    }

    struct PressCounter : public juce::Component
    {
        void paint (juce::Graphics& g) override                 { g.fillAll (juce::Colours::darkgrey); ++paints; }
        void mouseDown (const juce::MouseEvent&) override       { ++presses; }
        void mouseUp (const juce::MouseEvent&) override         { ++releases; }

        int presses = 0, releases = 0, paints = 0;
    };
}

/** A window on the desktop with the server's pointer over it, painted, and every event the
    server has sent it so far handled. */
class X11InputDelivery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (pointer.isAvailable()) << "no X display with the XTest extension";

        target.setSize (200, 100);
        window = std::make_unique<vantel::test::OnDesktop> (target, juce::Point<int> { 100, 100 });

        auto* peer = target.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto nativeWindow = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
        ASSERT_TRUE (movra_test::waitUntil ([&] { return pointer.isWindowShown (nativeWindow); }));

        pointer.moveTo (150, 150);
        ASSERT_TRUE (movra_test::waitUntil ([&] { return target.isMouseOver(); }));

        pointer.sync();
        ASSERT_TRUE (movra_test::waitUntil ([&] { return target.paints > 0 && ! target.isMouseButtonDownAnywhere(); }));
    }

    movra_test::X11Pointer pointer;
    PressCounter target;
    std::unique_ptr<vantel::test::OnDesktop> window;
};

TEST_F (X11InputDelivery, AClickTheMessageThreadReadOffTheConnectionWhileBusyReachesTheComponent)
{

    // The click reaches the window's connection (once the window manager has let it through),
    // and the message thread, busy elsewhere, then asks the server where the pointer is (as a
    // timer does): the answer comes after the click, and Xlib takes the click off the
    // connection on its way.
    pointer.press();
    pointer.release();
    ASSERT_TRUE (movra_test::waitUntilOffMessageThread ([&] { return pointer.areButtonsUp(); }));
    pointer.sync();
    juce::Desktop::getMousePosition();

    EXPECT_TRUE (movra_test::waitUntil ([&] { return target.presses == 1 && target.releases == 1; }))
        << target.presses << " presses, " << target.releases << " releases";
}

// The buttons asked of the server go with the events handled: on a busy machine a menu asked while
// the user's moves, press and release still waited, and chose with a release made on another row
// the row that the last move handled had reached.
TEST_F (X11InputDelivery, TheButtonsAskedOfTheServerWaitForThePressAndReleaseNotYetHandled)
{
    // Pressed on the server, and the press waiting on the connection (the window manager, which
    // grabs the buttons, has passed it on), not yet handled.
    pointer.press();
    pointer.sync();
    ASSERT_GE (movra_test::waitForUnreadEvents (ButtonPress), 0);
    EXPECT_FALSE (isAButtonDownAsAskedOfTheServer()) << "the press was taken before it was handled";
    ASSERT_TRUE (movra_test::waitUntil ([&] { return target.presses == 1; }));
    EXPECT_TRUE (isAButtonDownAsAskedOfTheServer());

    pointer.release();
    pointer.sync();
    ASSERT_GE (movra_test::waitForUnreadEvents (ButtonRelease), 0);
    EXPECT_TRUE (isAButtonDownAsAskedOfTheServer()) << "the release was taken before it was handled";
    ASSERT_TRUE (movra_test::waitUntil ([&] { return target.releases == 1; }));
    EXPECT_FALSE (isAButtonDownAsAskedOfTheServer());
}
