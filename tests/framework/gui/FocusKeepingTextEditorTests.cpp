// The native focus bounce of a click into a hosted plug-in on an X11 desktop, played through a
// real window's peer: the window loses the focus (the window manager focuses the host), the click
// focuses a text editor, and the window gains the focus back (it takes it while handling the
// click). JUCE then hands the focus back to what held it before the click.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1 // the window's X event mask is changed below

#include <gtest/gtest.h>

#include "framework/gui/FocusKeepingTextEditor.h"
#include "platform/focus/NativeKeyboardFocus.h"
#include "support/X11ErrorHandler.h"
#include "support/DisplayLock.h"
#include "support/WaitUntil.h"
#include "support/X11Connect.h"

using movra_test::waitForPostedMessages;
using movra_test::waitUntil;

namespace
{
    /** A window with a focusable component that holds the focus first, and an editor below it. */
    class BounceWindow : private movra_test::ScopedDisplayLock,
                         public juce::Component
    {
    public:
        explicit BounceWindow (juce::TextEditor& editorToTest) : editor (editorToTest)
        {
            movra_test::installQuietX11ErrorHandler();
            earlier.setWantsKeyboardFocus (true);
            addAndMakeVisible (earlier);
            addAndMakeVisible (editor);
            editor.setText ("hello world", false);
            setBounds (60, 60, 300, 120);
            earlier.setBounds (10, 10, 280, 40);
            editor.setBounds (10, 70, 280, 30);
            addToDesktop (0);
            setVisible (true);
            ignoreNativeFocusEvents();
        }

        ~BounceWindow() override
        {
            removeAllChildren();
        }

        bool takeFocus()
        {
            // One request for the focus, once the server shows the window.
            if (getPeer() == nullptr || ! movra_test::waitUntilWindowIsViewable (getWindowHandle()))
                return false;

            toFront (true);
            const bool windowFocused = waitUntil ([this] { return getPeer()->isFocused(); });

            earlier.grabKeyboardFocus();
            return windowFocused && earlier.hasKeyboardFocus (false);
        }

        void click (juce::Component& target)
        {
            const auto p = getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
            send (p, juce::ModifierKeys::leftButtonModifier);
            send (p, {});
        }

        /** The window loses the native focus, the editor is clicked, the window gains it back. */
        void clickEditorThroughABounce()
        {
            getPeer()->handleFocusLoss();
            click (editor);
        }

        void regainFocus()      { getPeer()->handleFocusGain(); }

        juce::Component earlier;

    private:
        void send (juce::Point<float> p, juce::ModifierKeys buttons)
        {
            time += 40;
            getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, buttons,
                                         juce::MouseInputSource::defaultPressure, 0.0f, time);
        }

        /** The window hears of the X focus only through the scenario's calls. The real events of
            taking the focus at the start wait in Xlib's queue until the next X event arrives,
            and JUCE's answer to them would land anywhere in the scenario. */
        void ignoreNativeFocusEvents()
        {
            auto* x11 = juce::X11Symbols::getInstance();
            auto* display = juce::XWindowSystem::getInstance()->getDisplay();
            const auto window = (::Window) getWindowHandle();
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            XWindowAttributes attributes {};

            if (x11->xGetWindowAttributes (display, window, &attributes) != 0)
                x11->xSelectInput (display, window, attributes.your_event_mask & ~FocusChangeMask);
        }

        juce::TextEditor& editor;
        juce::int64 time = juce::Time::currentTimeMillis();
    };

    struct FocusReports : juce::TextEditor::Listener
    {
        void textEditorFocusLost (juce::TextEditor&) override   { ++losses; }
        int losses = 0;
    };
}

TEST (FocusKeepingTextEditor, TakesBackTheFocusABounceGaveToTheComponentFocusedBeforeTheClick)
{
    // A plain editor shows the fault; ours keeps what the click gave it, caret and selection too.
    for (const bool keeping : { false, true })
    {
        SCOPED_TRACE (keeping ? "focus-keeping editor" : "plain editor");
        auto editor = keeping ? std::make_unique<vantel::FocusKeepingTextEditor>() : std::make_unique<juce::TextEditor>();
        BounceWindow window (*editor);
        ASSERT_TRUE (window.takeFocus());

        window.clickEditorThroughABounce();
        ASSERT_TRUE (editor->hasKeyboardFocus (false));
        editor->setCaretPosition (3);

        // A key pressed at once, before anything posted meanwhile is delivered, reaches it.
        window.regainFocus();
        window.getPeer()->handleKeyPress (juce::KeyPress ('X', 0, 'X'));
        ASSERT_TRUE (waitForPostedMessages());

        if (! keeping)
        {
            EXPECT_TRUE (window.earlier.hasKeyboardFocus (false));
            EXPECT_EQ (editor->getText(), "hello world");
            continue;
        }

        EXPECT_TRUE (editor->hasKeyboardFocus (false));
        EXPECT_EQ (editor->getText(), "helXlo world");
        EXPECT_EQ (editor->getCaretPosition(), 4);
        EXPECT_TRUE (editor->getHighlightedRegion().isEmpty());
    }
}

TEST (FocusKeepingTextEditor, AClickIntoItWhileItHasTheFocusPlacesTheCaretThroughABounce)
{
    vantel::FocusKeepingTextEditor editor;
    BounceWindow window (editor);
    ASSERT_TRUE (window.takeFocus());
    editor.grabKeyboardFocus();
    ASSERT_TRUE (editor.hasKeyboardFocus (false));

    // Its middle: between "hello" and "world" or near, not the whole text selected.
    window.clickEditorThroughABounce();
    window.regainFocus();
    ASSERT_TRUE (waitForPostedMessages());

    EXPECT_TRUE (editor.hasKeyboardFocus (false));
    EXPECT_TRUE (editor.getHighlightedRegion().isEmpty()) << editor.getHighlightedRegion().getStart() << " " << editor.getHighlightedRegion().getEnd();
    EXPECT_EQ (editor.getCaretPosition(), editor.getTextIndexAt (editor.getLocalBounds().getCentre()));
}

TEST (FocusKeepingTextEditor, LetsGoWhenTheUserActedOrItCannotTakeTheFocus)
{
    vantel::FocusKeepingTextEditor editor;
    FocusReports reports;
    editor.addListener (&reports);
    BounceWindow window (editor);
    ASSERT_TRUE (window.takeFocus());

    // A click elsewhere after the bounce: the user chose another component.
    window.clickEditorThroughABounce();
    window.regainFocus();
    window.click (window.earlier);
    ASSERT_TRUE (waitForPostedMessages());
    EXPECT_TRUE (window.earlier.hasKeyboardFocus (false));

    // Hidden before it could take the focus back: it is told it lost the focus.
    const int lossesBefore = reports.losses;
    window.clickEditorThroughABounce();
    window.regainFocus();
    editor.setVisible (false);
    ASSERT_TRUE (waitUntil ([&] { return reports.losses > lossesBefore; }));
    EXPECT_FALSE (editor.hasKeyboardFocus (false));

    // Focus moved on the usual way (Tab, a grab) is never taken back.
    editor.setVisible (true);
    window.click (editor);
    ASSERT_TRUE (editor.hasKeyboardFocus (false));
    window.earlier.grabKeyboardFocus();
    ASSERT_TRUE (waitForPostedMessages());
    EXPECT_TRUE (window.earlier.hasKeyboardFocus (false));

    editor.removeListener (&reports);
}

TEST (FocusKeepingTextEditor, TakesTheNativeFocusBackFromTheHostsWindowAroundWhileThePointerIsOverIt)
{
    /** The host's window around the plug-in's holds the native focus; the pointer is over ours or not. */
    struct HostHoldsTheFocus : vantel::NativeKeyboardFocus
    {
        bool isOnAWindowAround (void*) override     { return true; }
        bool isOnThisWindow (void*) override        { return false; }
        bool isPointerOver (void*) override         { return pointerOver; }
        void noteFocusOutside (void*) override      {}
        void giveBack (void*) override              {}
        bool pointerOver = true;
    } desktop;

    const vantel::NativeKeyboardFocus::ScopedOverride replacement (desktop);

    vantel::FocusKeepingTextEditor editor;
    FocusReports reports;
    editor.addListener (&reports);
    BounceWindow window (editor);
    ASSERT_TRUE (window.takeFocus());
    window.click (editor);
    ASSERT_TRUE (editor.hasKeyboardFocus (false));
    editor.setCaretPosition (5);

    // The host takes the native focus: a key that comes before the window hears of it again
    // reaches the editor, which never lost it.
    window.getPeer()->handleFocusLoss();
    EXPECT_TRUE (editor.hasKeyboardFocus (false));
    window.getPeer()->handleKeyPress (juce::KeyPress ('X', 0, 'X'));
    window.regainFocus();
    ASSERT_TRUE (waitForPostedMessages());
    EXPECT_EQ (editor.getText(), "helloX world");
    EXPECT_EQ (reports.losses, 0);

    // With the pointer elsewhere (a click on the host's own controls) the host keeps it.
    desktop.pointerOver = false;
    window.getPeer()->handleFocusLoss();
    EXPECT_FALSE (editor.hasKeyboardFocus (false));
    ASSERT_TRUE (waitUntil ([&] { return reports.losses == 1; }));

    editor.removeListener (&reports);
}

// On a busy machine the window manager's focus on a click and the host's answer (the focus put
// back on the plug-in's window) can both come before the plug-in reads the first: the window
// hears of a loss that is already undone. The keys typed then reach the plug-in's window, with
// the pointer over it or not: the editor keeps the focus for them.
TEST (FocusKeepingTextEditor, KeepsTheFocusWhenTheWindowHearsLateOfALossTheHostHasUndone)
{
    /** The native focus is back on the plug-in's window; the pointer is over it or not. */
    struct FocusBackOnThePlugInsWindow : vantel::NativeKeyboardFocus
    {
        bool isOnAWindowAround (void*) override     { return false; }
        bool isOnThisWindow (void*) override        { return true; }
        bool isPointerOver (void*) override         { return pointerOver; }
        void noteFocusOutside (void*) override      {}
        void giveBack (void*) override              {}
        bool pointerOver = true;
    } desktop;

    const vantel::NativeKeyboardFocus::ScopedOverride replacement (desktop);

    for (const bool pointerOver : { true, false })
    {
        SCOPED_TRACE (pointerOver ? "pointer over the plug-in" : "pointer elsewhere");
        desktop.pointerOver = pointerOver;
        vantel::FocusKeepingTextEditor editor;
        FocusReports reports;
        editor.addListener (&reports);
        BounceWindow window (editor);
        ASSERT_TRUE (window.takeFocus());
        window.click (editor);
        ASSERT_TRUE (editor.hasKeyboardFocus (false));
        editor.setCaretPosition (5);

        window.getPeer()->handleFocusLoss();
        EXPECT_TRUE (editor.hasKeyboardFocus (false));
        window.getPeer()->handleKeyPress (juce::KeyPress ('a', 0, 'a'));
        window.getPeer()->handleKeyPress (juce::KeyPress ('b', 0, 'b'));
        window.regainFocus();
        ASSERT_TRUE (waitForPostedMessages());
        EXPECT_EQ (editor.getText(), "helloab world");
        EXPECT_EQ (reports.losses, 0);

        editor.removeListener (&reports);
    }
}

TEST (FocusKeepingTextEditor, ReturnAndEscapeEndTheEditOnceItsListenersHaveHeardOfTheKey)
{
    /** Whether the editor still had the focus when its listener heard of the key. */
    struct KeyReports : juce::TextEditor::Listener
    {
        void textEditorReturnKeyPressed (juce::TextEditor& e) override   { heardWithFocus = e.hasKeyboardFocus (false); }
        void textEditorEscapeKeyPressed (juce::TextEditor& e) override   { heardWithFocus = e.hasKeyboardFocus (false); }
        bool heardWithFocus = false;
    };

    struct Case
    {
        const char* name;
        bool multiLine;
        int key;
        bool editEnds;
    };

    // A field whose Return starts a new line goes on being edited.
    for (const auto& c : { Case { "Return", false, juce::KeyPress::returnKey, true },
                           Case { "Escape", false, juce::KeyPress::escapeKey, true },
                           Case { "Escape in a multi-line field", true, juce::KeyPress::escapeKey, true },
                           Case { "Return in a multi-line field", true, juce::KeyPress::returnKey, false } })
    {
        SCOPED_TRACE (c.name);
        vantel::FocusKeepingTextEditor editor;
        editor.setMultiLine (c.multiLine);
        editor.setReturnKeyStartsNewLine (c.multiLine);
        KeyReports reports;
        editor.addListener (&reports);
        BounceWindow window (editor);
        ASSERT_TRUE (window.takeFocus());
        window.click (editor);
        ASSERT_TRUE (editor.hasKeyboardFocus (false));

        window.getPeer()->handleKeyPress (juce::KeyPress (c.key));
        ASSERT_TRUE (waitForPostedMessages());

        EXPECT_EQ (editor.hasKeyboardFocus (false), ! c.editEnds);
        EXPECT_EQ (reports.heardWithFocus, c.editEnds);
        editor.removeListener (&reports);
    }
}
