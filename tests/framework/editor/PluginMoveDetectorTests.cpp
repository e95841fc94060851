#include "framework/editor/EditorTestSupport.h"
#include "framework/editor/PluginMoveDetector.h"
#include "platform/window/NativeWindowPlace.h"

#include "support/DisplayLock.h"
#include "support/WaitUntil.h"
#include "support/X11ErrorHandler.h"

#include <gtest/gtest.h>

#include <tuple>

// After JUCE and the test framework (Xlib's macros).
#include "support/X11Pointer.h"

using vantel::PluginMoveDetector;

namespace
{
    struct Recorder : public PluginMoveDetector::Listener
    {
        void pluginWindowMoved (PluginMoveDetector*) override                 { events.add ("moved"); }
        void pluginFocusChanged (PluginMoveDetector*, bool background) override { events.add (background ? "background" : "foreground"); }
        void hiResDisplayChanged (PluginMoveDetector*, bool hiRes) override   { events.add (hiRes ? "hires" : "normal"); }

        juce::StringArray events;
    };

    struct WatchedWindow : public ::testing::Test
    {
        WatchedWindow()
        {
            movra_test::installQuietX11ErrorHandler();
            window.setBounds (100, 100, 300, 200);
            window.addAndMakeVisible (editor);
            editor.setBounds (0, 0, 300, 200);
            window.addToDesktop (0);
        }

        ~WatchedWindow() override  { window.removeFromDesktop(); }

        movra_test::ScopedDisplayLock displayLock;
        vantel::test::FakeForegroundOwner foreground;
        vantel::test::FixedDisplay display { { 0, 0, 1920, 1050 }, 2.0 };
        juce::Component window, editor;
        Recorder recorder;
    };
}

TEST (PluginMoveDetectorScale, HiResMeansAnEvenWholeScale)
{
    for (const auto& [scale, expected] : std::initializer_list<std::pair<double, bool>> {
             { 1.0, false }, { 1.5, false }, { 2.0, true }, { 2.5, false }, { 3.0, false }, { 4.0, true }, { 0.0, false } })
        EXPECT_EQ (PluginMoveDetector::isHiResScale (scale), expected) << scale;
}

TEST_F (WatchedWindow, MovesAndDisplayChangesAreReportedOnlyInTheForeground)
{
    PluginMoveDetector detector (editor);

    // The first check, during construction, already saw the window on a display of scale 2.
    EXPECT_TRUE (detector.isInForeground());
    EXPECT_TRUE (detector.isHiResDisplay());

    detector.addListener (&recorder);
    EXPECT_EQ (recorder.events, juce::StringArray ({ "hires" }));

    detector.check();
    EXPECT_EQ (recorder.events.size(), 1);   // nothing moved

    display.scale = 1.0;
    window.setTopLeftPosition (150, 120);
    detector.check();
    EXPECT_EQ (recorder.events, juce::StringArray ({ "hires", "moved", "normal" }));

    foreground.ownedByThisProcess = false;
    window.setTopLeftPosition (200, 120);
    detector.check();
    detector.check();
    EXPECT_EQ (recorder.events, juce::StringArray ({ "hires", "moved", "normal", "background" }));

    foreground.ownedByThisProcess = true;
    detector.check();
    EXPECT_EQ (recorder.events, juce::StringArray ({ "hires", "moved", "normal", "background", "foreground", "moved" }));

    detector.removeListener (&recorder);
    window.setTopLeftPosition (300, 120);
    detector.check();
    EXPECT_EQ (recorder.events.size(), 6);
}

TEST_F (WatchedWindow, ListenersAreToldMostRecentFirstAndOnlyOnce)
{
    PluginMoveDetector detector (editor);
    juce::StringArray order;

    struct Named : public Recorder
    {
        Named (juce::StringArray& o, juce::String n) : orderSeen (o), name (n) {}
        void pluginWindowMoved (PluginMoveDetector*) override { orderSeen.add (name); }
        juce::StringArray& orderSeen;
        juce::String name;
    };

    Named first (order, "first"), second (order, "second");
    detector.addListener (&first);
    detector.addListener (&second);
    detector.addListener (&first);

    window.setTopLeftPosition (10, 10);
    detector.check();
    EXPECT_EQ (order, juce::StringArray ({ "second", "first" }));
}

TEST_F (WatchedWindow, EditorClosesPopupMenusWhenTheHostLosesTheForeground)
{
    auto processor = movra_test::makeTestProcessor();
    vantel::test::LimitedEditor pluginEditor (*processor, { 300, 150, 1000, 500 }, 2.37);
    pluginEditor.setSize (750, 316);
    pluginEditor.addToDesktop (0);
    pluginEditor.setVisible (true);

    juce::PopupMenu menu;
    menu.addItem (1, "one");
    bool dismissed = false;

    // JUCE itself closes menus while none of its windows has the focus, so the editor takes it
    // (the display lock keeps other test programs from taking it meanwhile).
    pluginEditor.toFront (true);
    ASSERT_TRUE (movra_test::waitUntil ([] { return juce::Process::isForegroundProcess(); }));
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&pluginEditor),
                        [&dismissed] (int) { dismissed = true; });
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    pluginEditor.getMoveDetector()->check();
    // Whatever the check closed has told its callback once the messages posted so far are in.
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    ASSERT_FALSE (dismissed) << "the menu closed while the host was in front";

    foreground.ownedByThisProcess = false;
    pluginEditor.getMoveDetector()->check();

    EXPECT_TRUE (movra_test::waitUntil ([&] { return dismissed; }));

    pluginEditor.removeFromDesktop();
}

//==============================================================================
namespace
{
    /** A window system that puts the watched window where the test says. */
    struct FakeWindowPlace : public vantel::NativeWindowPlace
    {
        std::optional<juce::Point<int>> getScreenPosition (void*) override    { return position; }
        bool isInsideActiveWindow (void*) override                            { return true; }

        std::optional<juce::Point<int>> position;
        ScopedOverride installed { *this };
    };
}

// An editor embedded in a host's window moves with it, which the application framework does not
// see (nor, beside another embedded editor, tell right): the window system's answer counts.
TEST_F (WatchedWindow, TheWindowSystemsPositionIsTheOneWatched)
{
    FakeWindowPlace place;
    place.position = juce::Point<int> (40, 30);
    PluginMoveDetector detector (editor);
    detector.addListener (&recorder);

    window.setTopLeftPosition (150, 120);
    detector.check();
    EXPECT_EQ (recorder.events, juce::StringArray ({ "hires" }));

    place.position = juce::Point<int> (41, 30);
    detector.check();
    EXPECT_EQ (recorder.events, juce::StringArray ({ "hires", "moved" }));

    // Without an answer, the application framework's position.
    place.position.reset();
    detector.check();
    window.setTopLeftPosition (160, 120);
    detector.check();
    EXPECT_EQ (recorder.events, juce::StringArray ({ "hires", "moved", "moved", "moved" }));
}

namespace
{
    /** A host window at a place of its own with an editor's window embedded in it. */
    struct HostWithEmbeddedEditor
    {
        explicit HostWithEmbeddedEditor (juce::Point<int> position)
        {
            host.setBounds ({ position.x, position.y, 300, 200 });
            host.addToDesktop (0);
            host.setVisible (true);
            editor.setBounds (0, 0, 300, 200);
            editor.addToDesktop (0, host.getPeer() != nullptr ? host.getPeer()->getNativeHandle() : nullptr);
            editor.setVisible (true);
        }

        ~HostWithEmbeddedEditor()
        {
            editor.removeFromDesktop();
            host.removeFromDesktop();
        }

        juce::Component host, editor;
    };
}

// The pointer entering one embedded editor's window makes the application framework read where
// that window's parent lies: the other editor's watcher must not take that for a move of its own.
TEST (PluginMoveDetectorOfEmbeddedEditors, EnteringOneEditorMovesNeitherWatcher)
{
    movra_test::ScopedDisplayLock displayLock;
    movra_test::installQuietX11ErrorHandler();
    vantel::test::FakeForegroundOwner foreground;
    movra_test::X11Pointer pointer;
    ASSERT_TRUE (pointer.isAvailable()) << "no X display with XTest";

    HostWithEmbeddedEditor first ({ 100, 100 }), second ({ 500, 400 });
    ASSERT_NE (first.editor.getPeer(), nullptr);
    ASSERT_NE (second.editor.getPeer(), nullptr);

    // The pointer can enter a window only once the X server shows it.
    for (auto* shown : { &first.host, &first.editor, &second.host, &second.editor })
        ASSERT_TRUE (movra_test::waitUntil ([&]
        {
            return pointer.isWindowShown ((unsigned long) (juce::pointer_sized_uint) shown->getPeer()->getNativeHandle());
        }));

    PluginMoveDetector firstDetector (first.editor), secondDetector (second.editor);
    Recorder firstMoves, secondMoves;
    firstDetector.addListener (&firstMoves);
    secondDetector.addListener (&secondMoves);

    for (auto [x, y, entered] : { std::tuple<int, int, HostWithEmbeddedEditor*> { 200, 200, &first }, { 600, 500, &second },
                                  { 210, 200, &first }, { 610, 500, &second } })
    {
        pointer.moveTo (x, y);
        auto* target = entered;   // a structured binding cannot be captured before C++20
        ASSERT_TRUE (movra_test::waitUntil ([target] { return target->editor.isMouseOver(); }));
        firstDetector.check();
        secondDetector.check();
    }

    EXPECT_EQ (firstMoves.events, juce::StringArray ({ "normal" }));
    EXPECT_EQ (secondMoves.events, juce::StringArray ({ "normal" }));
    EXPECT_EQ (first.editor.getScreenPosition(), juce::Point<int> (100, 100));
    EXPECT_EQ (second.editor.getScreenPosition(), juce::Point<int> (500, 400));
}

// Two editors of one process: the one whose window moved, or whose host went to the background,
// closes its own menus; the other editor's menu stays open.
TEST_F (WatchedWindow, AnEditorClosesItsOwnMenusOnly)
{
    auto processor = movra_test::makeTestProcessor();
    vantel::test::LimitedEditor first (*processor, { 300, 150, 1000, 500 }, 2.37), second (*processor, { 300, 150, 1000, 500 }, 2.37);
    juce::Array<int> firstResults, secondResults;

    for (auto [editor, x] : { std::pair<vantel::PluginEditor*, int> { &first, 20 }, { &second, 800 } })
    {
        editor->setSize (750, 316);
        editor->setTopLeftPosition (x, 400);
        editor->addToDesktop (0);
        editor->setVisible (true);

        // The watcher has seen its window where it stays, so that only the calls below close menus.
        ASSERT_TRUE (movra_test::waitUntil ([editor = editor, x = x]
        {
            const auto place = vantel::NativeWindowPlace::getCurrent().getScreenPosition (editor->getPeer()->getNativeHandle());
            return place == std::optional<juce::Point<int>> (juce::Point<int> (x, 400));
        }));
        editor->getMoveDetector()->check();
    }

    // JUCE closes its menus while none of its windows has the keyboard focus.
    first.toFront (true);
    ASSERT_TRUE (movra_test::waitUntil ([&] { return first.getPeer()->isFocused(); }));

    for (auto [editor, results] : { std::pair<vantel::PluginEditor*, juce::Array<int>*> { &first, &firstResults },
                                   { &second, &secondResults } })
    {
        juce::PopupMenu menu;
        menu.addItem (1, "one");
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea (editor->getScreenBounds().withHeight (20))
                                                      .withParentComponent (editor),
                            [results = results] (int result) { results->add (result); });
    }

    ASSERT_TRUE (movra_test::waitForPostedMessages());

    first.pluginWindowMoved (first.getMoveDetector());
    EXPECT_TRUE (movra_test::waitUntil ([&] { return firstResults.size() == 1; }));
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    EXPECT_TRUE (secondResults.isEmpty());

    second.pluginFocusChanged (second.getMoveDetector(), true);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return secondResults.size() == 1; }));

    for (auto* editor : { &first, &second })
        editor->removeFromDesktop();
}
