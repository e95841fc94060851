/*
 * Tests ButtonsListBox, a ListBox whose rows hold toggle buttons and whose Listener hears a
 * clicked row and the full array of states. The fixture fills a list with five named items under
 * VantelLookAndFeel and reaches the row buttons through the components the ListBox creates for
 * them. Clicks use triggerClick, which arrives through a posted message, so each click waits for
 * pending messages before any check. The tests cover row heights that stretch or keep a minimum,
 * duplicate-free adding, reports in single and multiple choice, a listener removing itself
 * mid-call, fitting the height to the rows, and opacity.
 */
#include <gtest/gtest.h>

#include "support/WaitUntil.h"

#include "framework/gui/ButtonListBoxComponent.h"
#include "framework/gui/ButtonsListBox.h"
#include "framework/gui/VantelLookAndFeel.h"

#include <vector>

namespace
{
    // One logged callback: kind is the listener's tag plus the callback name; state reports carry
    // row -1 and no text, and click reports carry no states.
    struct Call
    {
        juce::String kind, text;
        int row;
        std::vector<bool> states;
    };

    struct RecordingListBoxListener : vantel::ButtonsListBox::Listener
    {
        // Several listeners write to one shared log, and the tag tells them apart, so the order
        // across listeners can be checked.
        RecordingListBoxListener (std::vector<Call>& log, juce::String tagToUse) : calls (log), tag (tagToUse) {}

        void buttonsListBoxButtonClicked (vantel::ButtonsListBox*, const juce::String& text, int row) override
        {
            calls.push_back ({ tag + ":clicked", text, row, {} });
        }

        void buttonsListBoxStatesChanged (vantel::ButtonsListBox*, const juce::StringArray&, juce::Array<bool> states) override
        {
            calls.push_back ({ tag + ":states", {}, -1, std::vector<bool> (states.begin(), states.end()) });
        }

        std::vector<Call>& calls;
        juce::String tag;
    };

    class ButtonsListBoxTest : public ::testing::Test
    {
    protected:
        // Rows 0 to 4 are drive, tone, mix, rate and depth; the 200x200 bounds let every row get a
        // component.
        void SetUp() override
        {
            list.setLookAndFeel (&lf);

            for (auto* text : { "drive", "tone", "mix", "rate", "depth" })
                list.addItem (text);

            list.setBounds (0, 0, 200, 200);
        }

        void TearDown() override   { list.setLookAndFeel (nullptr); }

        // Goes through the component the ListBox made for the row, so only rows that are currently
        // laid out can be reached.
        juce::Button& rowButton (int row)
        {
            auto* rowComponent = dynamic_cast<vantel::ButtonListBoxComponent*> (list.getListBox().getComponentForRowNumber (row));
            EXPECT_NE (rowComponent, nullptr);
            return rowComponent->getButton();
        }

        /** A real click as the user makes it: the button flips and tells its row. */
        void click (int row)
        {
            rowButton (row).triggerClick();
            // triggerClick delivers the click through a posted message, so the log stays empty
            // until those messages have run.
            ASSERT_TRUE (movra_test::waitForPostedMessages());
        }

        vantel::VantelLookAndFeel lf;
        vantel::ButtonsListBox list;
        std::vector<Call> calls;
    };
}

TEST_F (ButtonsListBoxTest, RowsStretchToFillFewItemsAndKeepTheMinimumForMany)
{
    vantel::ButtonsListBox four;
    four.setLookAndFeel (&lf);

    for (int i = 0; i < 4; ++i)
        four.addItem ("item " + juce::String (i));

    four.setBounds (0, 0, 100, 200);
    // Four items in 200 pixels stretch each row to 200 / 4 = 50.
    EXPECT_EQ (four.getListBox().getRowHeight(), 50);

    for (int i = 4; i < 40; ++i)
        four.addItem ("item " + juce::String (i));

    // With 40 items, 200 / 40 = 5 falls below the minimum, so the row height stays at 20; resized
    // is called directly because the bounds did not change.
    four.resized();
    EXPECT_EQ (four.getListBox().getRowHeight(), 20);

    // An explicit row height of 33 takes the place of the 20 minimum.
    four.setRowHeight (33);
    four.resized();
    EXPECT_EQ (four.getListBox().getRowHeight(), 33);

    // Equal texts are not added twice.
    four.addItem ("item 3");
    // Still 40, since "item 3" was already present.
    EXPECT_EQ (four.getItems().size(), 40);

    four.setLookAndFeel (nullptr);
}

TEST_F (ButtonsListBoxTest, WithoutTheFrameworkLookAndFeelTheRowHeightStays)
{
    juce::LookAndFeel_V4 plain;
    list.setLookAndFeel (&plain);
    list.getListBox().setRowHeight (17);
    list.setBounds (0, 0, 200, 400);
    // Under a plain LookAndFeel_V4 the resize leaves the manually set 17 in place.
    EXPECT_EQ (list.getListBox().getRowHeight(), 17);
    list.setLookAndFeel (nullptr);
}

TEST_F (ButtonsListBoxTest, EmptyListReportsNoRow)
{
    vantel::ButtonsListBox empty;
    empty.setLookAndFeel (&lf);
    empty.setBounds (0, 0, 100, 100);
    RecordingListBoxListener listener (calls, "a");
    empty.addListener (&listener);

    // Selecting row 0 of an empty list must not report a real row; the loop also passes when
    // nothing was logged at all.
    empty.getListBox().selectRow (0);
    empty.getListBox().deselectAllRows();
    // An empty list falls back to the 20 minimum instead of dividing the height among zero rows.
    EXPECT_EQ (empty.getListBox().getRowHeight(), 20);

    for (auto& c : calls)
    {
        EXPECT_EQ (c.row, -1);
        EXPECT_TRUE (c.text.isEmpty());
        EXPECT_TRUE (c.states.empty());
    }

    empty.removeListener (&listener);
    empty.setLookAndFeel (nullptr);
}

TEST_F (ButtonsListBoxTest, SingleChoiceClickSwitchesTheOtherRowOffAndReportsInListenerOrder)
{
    list.selectRow (0);
    RecordingListBoxListener first (calls, "first"), second (calls, "second");
    list.addListener (&first);
    list.addListener (&second);

    // Single choice puts the rows into radio group 1.
    EXPECT_EQ (rowButton (0).getRadioGroupId(), 1);
    click (2);

    // Two kinds of report, clicked before states, and within each kind the listener added last,
    // second, is called first.
    ASSERT_EQ (calls.size(), 4u);
    EXPECT_EQ (calls[0].kind, "second:clicked");
    EXPECT_EQ (calls[0].text, "mix");
    EXPECT_EQ (calls[0].row, 2);
    EXPECT_EQ (calls[1].kind, "first:clicked");
    EXPECT_EQ (calls[2].kind, "second:states");
    // The radio group switched row 0 off, so only row 2 is on.
    EXPECT_EQ (calls[2].states, (std::vector<bool> { false, false, true, false, false }));
    EXPECT_EQ (calls[3].kind, "first:states");

    EXPECT_FALSE (rowButton (0).getToggleState());
    EXPECT_TRUE (rowButton (2).getToggleState());

    list.removeListener (&first);
    list.removeListener (&second);
}

TEST_F (ButtonsListBoxTest, MultipleChoiceReportsTheFirstSelectedRowAndEveryState)
{
    list.setMultipleSelectionEnabled (true);
    list.selectRow (1);

    RecordingListBoxListener listener (calls, "l");
    list.addListener (&listener);
    // Multiple choice uses radio group 0, so rows toggle independently.
    EXPECT_EQ (rowButton (3).getRadioGroupId(), 0);

    click (3);

    ASSERT_EQ (calls.size(), 2u);
    // The click report gives the first selected row, 1 ("tone"), not the clicked row 3.
    EXPECT_EQ (calls[0].row, 1);
    EXPECT_EQ (calls[0].text, "tone");
    EXPECT_EQ (calls[1].states, (std::vector<bool> { false, true, false, true, false }));

    // Switching row 1 off leaves row 3 as the first selected one.
    calls.clear();
    click (1);
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0].row, 3);
    EXPECT_EQ (calls[1].states, (std::vector<bool> { false, false, false, true, false }));

    list.removeListener (&listener);
}

TEST_F (ButtonsListBoxTest, AListenerMayRemoveItselfDuringANotification)
{
    // Counts every callback it gets and removes itself during its first click report.
    struct SelfRemoving : vantel::ButtonsListBox::Listener
    {
        void buttonsListBoxButtonClicked (vantel::ButtonsListBox* l, const juce::String&, int) override
        {
            ++count;
            l->removeListener (this);
        }

        void buttonsListBoxStatesChanged (vantel::ButtonsListBox*, const juce::StringArray&, juce::Array<bool>) override
        {
            ++count;
        }

        int count = 0;
    } selfRemoving;

    RecordingListBoxListener other (calls, "o");
    list.addListener (&other);
    list.addListener (&selfRemoving);

    // Two selections produce two clicked and two states entries for the other listener; the
    // self-remover counts one, so after removing itself it does not even get the states report of
    // that same selection.
    list.selectRow (4);
    list.selectRow (1);

    EXPECT_EQ (selfRemoving.count, 1);
    EXPECT_EQ (calls.size(), 4u);
    list.removeListener (&other);
}

TEST_F (ButtonsListBoxTest, HeightToFitRowsAndOpacity)
{
    list.setTopLeftPosition (7, 9);
    // Five rows of 30 give a height of 150, while the top-left corner and the width of 200 stay as
    // they were.
    list.setHeightToFitRows (30);
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (7, 9, 200, 150));

    // Opacity follows the background colour: unset means not opaque, and setting opaque navy makes
    // it opaque.
    EXPECT_FALSE (list.isOpaque());
    list.setColour (vantel::VantelColourIds::buttonsListBoxBackgroundColourId, juce::Colours::navy);
    EXPECT_TRUE (list.isOpaque());

    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    list.paint (g);
    // The corner pixel shows that paint fills the background with that colour.
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), juce::Colours::navy.getARGB());
}
