#include "MovraPanelsTestSupport.h"

#include "framework/editor/PluginMoveDetector.h"
#include "support/WaitUntil.h"
#include "support/X11ErrorHandler.h"

using movra_test::MovraPanelsFixture;

namespace
{
    struct ClickCounter : public juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override     { ++clicks; }
        int clicks = 0;
    };

    /** The editor on the desktop, driven through its window's own mouse input. */
    struct DivisionMenuFixture : public MovraPanelsFixture
    {
        movra_test::ScopedDisplayLock displayLock;

        DivisionMenuFixture()
        {
            movra_test::installQuietX11ErrorHandler();
            editor->setTopLeftPosition (40, 40);
            editor->addToDesktop (0);
            editor->setVisible (true);

            // Switching to sync picks the division nearest the free rate; start from 1/4.
            set ("lfoSyncOrFree", 1.0);
            set ("lfoSyncedPeriod", 19.0);
            tick();

            lfoPanel().getDivisionList().getFace()->addListener (&faceClicks);

            // The editor's move watcher takes the window's first place on the desktop for a move,
            // and closes the editor's pop-ups then: a click waits until it has seen that place.
            EXPECT_TRUE (movra_test::waitForTimersOf (vantel::PluginMoveDetector::intervalMs));
        }

        ~DivisionMenuFixture() override
        {
            lfoPanel().getDivisionList().getFace()->removeListener (&faceClicks);
            juce::PopupMenu::dismissAllActiveMenus();
            movra_test::waitUntil ([this] { return ! popup().isShowing(); });
            editor->removeFromDesktop();   // before the display is let go
        }

        /** Waits until no menu is open any more and everything its closing posted has arrived. */
        static void waitForMenusToClose()
        {
            EXPECT_TRUE (movra_test::waitUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
            EXPECT_TRUE (movra_test::waitForPostedMessages());
        }

        void mouse (juce::Point<float> editorPosition, bool buttonDown)
        {
            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            time += 30;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, editorPosition,
                                    buttonDown ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                    juce::MouseInputSource::defaultPressure, 0.0f, time);
        }

        /** Presses on the division knob, moves by dy while pressed and lets go. */
        void pressKnob (float dy)
        {
            auto* knob = lfoPanel().getSyncedPeriodFader();
            const auto centre = editor->getLocalPoint (knob, knob->getLocalBounds().getCentre()).toFloat();

            mouse (centre, false);
            mouse (centre, true);

            for (int step = 1; step <= 4; ++step)
                mouse (centre.translated (0.0f, dy * (float) step / 4.0f), true);

            mouse (centre.translated (0.0f, dy), false);

            // A click on the knob clicks the list's face through a posted message.
            EXPECT_TRUE (movra_test::waitForPostedMessages());
        }

        /** Clicks the knob once and waits for the menu to show. No other test program takes the
            display's focus meanwhile (the display lock), which would close the menu by itself. */
        bool openMenuByClick()
        {
            pressKnob (0.0f);
            return movra_test::waitUntil ([this] { return popup().isShowing(); });
        }

        vantel::ButtonsPopupMenu& popup()    { return lfoPanel().getDivisionList().getPopup(); }
        vantel::Param& period()             { return param ("lfoSyncedPeriod"); }

        juce::int64 time = juce::Time::currentTimeMillis();
        ClickCounter faceClicks;
    };
}

TEST_F (DivisionMenuFixture, ClickOpensTheMenuAndChoosingAnEntrySetsTheDivisionWithUndo)
{
    ASSERT_TRUE (lfoPanel().getSyncedPeriodFader()->isShowing());
    ASSERT_EQ (period().getValue(), 19.0);   // 1/4
    EXPECT_EQ (lfoPanel().getDivisionList().getFace()->getButtonText(), "1/4");

    EXPECT_EQ (lfoPanel().getSyncedPeriodFader()->getSlider()->getValue(), 19.0);
    ASSERT_TRUE (openMenuByClick());
    EXPECT_EQ (faceClicks.clicks, 1);
    EXPECT_EQ (period().getValue(), 19.0);

    // 33 entries in three columns, the first row dotted, plain and triplet.
    ASSERT_EQ (popup().getNumButtons(), 33);
    EXPECT_EQ (popup().getNumColumns(), 3);
    EXPECT_EQ (popup().getButton (0)->getButtonText(), "16/1d");
    EXPECT_EQ (popup().getButton (1)->getButtonText(), "16/1");
    EXPECT_EQ (popup().getButton (2)->getButtonText(), "16/1t");
    EXPECT_EQ (popup().getButton (32)->getButtonText(), "1/64t");

    auto* eighth = popup().getButton (22);
    ASSERT_EQ (eighth->getButtonText(), "1/8");
    eighth->triggerClick();
    EXPECT_TRUE (movra_test::waitUntil ([this] { return ! popup().isShowing() && period().getValue() == 22.0; }));

    EXPECT_FALSE (popup().isShowing());
    EXPECT_EQ (period().getValue(), 22.0);

    tick();
    EXPECT_EQ (lfoPanel().getDivisionList().getFace()->getButtonText(), "1/8");
    EXPECT_EQ (lfoPanel().getSyncedPeriodFader()->getSlider()->getValue(), 22.0);

    ASSERT_TRUE (processor->getUndoManager().undo());
    EXPECT_EQ (period().getValue(), 19.0);
    ASSERT_TRUE (processor->getUndoManager().redo());
    EXPECT_EQ (period().getValue(), 22.0);
}

TEST_F (DivisionMenuFixture, DragChangesTheDivisionWithoutTheMenu)
{
    pressKnob (-40.0f);

    EXPECT_EQ (faceClicks.clicks, 0);
    EXPECT_FALSE (popup().isShowing());
    EXPECT_GT (period().getValue(), 19.0);

    // The menu follows the knob at the next tick, without notifying anyone.
    tick();
    EXPECT_EQ (lfoPanel().getDivisionList().getSelectedIndex(), (int) period().getValue());
}

TEST_F (DivisionMenuFixture, NoMenuInFreeModeOrWhileLearning)
{
    set ("lfoSyncOrFree", 0.0);
    tick();
    pressKnob (0.0f);
    EXPECT_FALSE (popup().isShowing());

    set ("lfoSyncOrFree", 1.0);
    set ("lfoSyncedPeriod", 19.0);
    tick();

    // At once, before the panel's next tick.
    editor->setMidiLearnMode (true);
    pressKnob (0.0f);
    EXPECT_EQ (faceClicks.clicks, 0);
    EXPECT_FALSE (popup().isShowing());
    EXPECT_EQ (period().getValue(), 19.0);

    editor->setMidiLearnMode (false);
    editor->closeWidgetPopups();
    waitForMenusToClose();
}

TEST_F (DivisionMenuFixture, ClosingTheEditorWithTheMenuOpen)
{
    ASSERT_TRUE (openMenuByClick());

    lfoPanel().getDivisionList().getFace()->removeListener (&faceClicks);
    editor.reset();
    waitForMenusToClose();

    EXPECT_EQ (period().getValue(), 19.0);
    editor.reset (dynamic_cast<MovraEditor*> (processor->createEditor()));
    lfoPanel().getDivisionList().getFace()->addListener (&faceClicks);
}
