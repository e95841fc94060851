#include "MovraPanelsTestSupport.h"

#include "support/WaitUntil.h"

using movra_test::MovraDesktopFixture;

namespace
{
    struct KnobMouse : public MovraDesktopFixture
    {
        KnobMouse()
        {
            set ("drive", 40.0);
            tick();
            processor->getUndoManager().clearUndoHistory();
        }

        juce::Slider& knob()            { return *mainPanel().getDriveKnob()->getSlider(); }
        double drive()                  { return param ("drive").getValue(); }

        juce::Label& valueBox()
        {
            for (auto* child : knob().getChildren())
                if (auto* box = dynamic_cast<juce::Label*> (child))
                    return *box;

            ADD_FAILURE() << "the knob has no value box";
            static juce::Label none;
            return none;
        }

        /** Runs the message loop until every timer started before now with the double-click
            time has fired: an editor that a click scheduled would be open by then. */
        static void waitPastTheDoubleClickTime()
        {
            bool fired = false;
            juce::Timer::callAfterDelay (juce::MouseEvent::getDoubleClickTimeout(), [&fired] { fired = true; });
            ASSERT_TRUE (movra_test::waitUntil ([&] { return fired; }));
        }
    };
}

TEST_F (KnobMouse, DoubleClickAnywhereOnTheKnobResetsItWithOneUndoStep)
{
    ASSERT_TRUE (knob().isShowing());
    auto& box = valueBox();
    ASSERT_TRUE (box.isShowing());
    ASSERT_TRUE (box.isEditableOnSingleClick());

    const auto onBox = knob().getLocalPoint (&box, box.getLocalBounds().getCentre());
    const auto onRing = juce::Point<int> (knob().getWidth() / 2, knob().getHeight() / 8);
    ASSERT_EQ (knob().getComponentAt (onBox), &box);
    ASSERT_EQ (knob().getComponentAt (onRing), &knob());

    for (auto point : { onBox, onRing })
    {
        SCOPED_TRACE (point.toString());
        set ("drive", 40.0);
        tick();
        processor->getUndoManager().clearUndoHistory();

        click (knob(), point, 2);

        EXPECT_EQ (drive(), param ("drive").getDefault());
        tick();
        EXPECT_EQ (knob().getValue(), param ("drive").getDefault());

        waitPastTheDoubleClickTime();
        EXPECT_FALSE (box.isBeingEdited());

        ASSERT_TRUE (processor->getUndoManager().undo());
        EXPECT_EQ (drive(), 40.0);
        EXPECT_FALSE (processor->getUndoManager().canUndo());
    }
}

TEST_F (KnobMouse, SingleClickOnTheValueBoxEditsTheValue)
{
    auto& box = valueBox();
    click (box);

    ASSERT_TRUE (movra_test::waitUntil ([&] { return box.isBeingEdited(); }));
    EXPECT_EQ (drive(), 40.0);

    auto* textEditor = box.getCurrentTextEditor();
    ASSERT_NE (textEditor, nullptr);
    textEditor->setText ("12.5", false);
    box.hideEditor (false);

    EXPECT_NEAR (drive(), 12.5, 1.0e-4);
    EXPECT_FALSE (box.isBeingEdited());
}

TEST_F (KnobMouse, DoubleClickOnTheBoxOfADisabledKnobChangesNothing)
{
    editor->setMidiLearnMode (true);
    auto& box = valueBox();
    click (box, 2);

    waitPastTheDoubleClickTime();
    EXPECT_EQ (drive(), 40.0);
    EXPECT_FALSE (box.isBeingEdited());
    editor->setMidiLearnMode (false);
}
