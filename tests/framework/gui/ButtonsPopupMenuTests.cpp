/*
 * Tests ButtonsPopupMenu, which turns a flat list of buttons into a juce::PopupMenu whose items
 * are MultipleButtonMenuItem rows of up to a given number of columns. It covers how buttons split
 * into rows, how a row sizes itself and shares out its width, hover tracking from an x offset,
 * single selection with reports only on change, the options that keep the selected row in view,
 * and show refusing to open again until the menu has closed. Only the last test opens a real menu
 * and needs a display.
 */
#include <gtest/gtest.h>

#include "support/DisplayLock.h"
#include "support/WaitUntil.h"

#include "framework/gui/ButtonsPopupMenu.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "support/X11ErrorHandler.h"

#include <vector>

namespace
{
    // Creates TextButtons named b0, b1 and so on with new, and hands them to the popup as raw
    // pointers.
    juce::Array<juce::Button*> makeButtons (int count)
    {
        juce::Array<juce::Button*> buttons;

        for (int i = 0; i < count; ++i)
            buttons.add (new juce::TextButton ("b" + juce::String (i)));

        return buttons;
    }

    struct Row
    {
        int itemID;
        int numButtons;
        bool triggersByItself;
    };

    // Walks the menu's items and expects each one to carry a MultipleButtonMenuItem, recording its
    // item id, its button count and whether it triggers by itself.
    std::vector<Row> rowsOf (const juce::PopupMenu& menu)
    {
        std::vector<Row> rows;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            auto& item = it.getItem();
            auto* row = dynamic_cast<vantel::ButtonsPopupMenu::MultipleButtonMenuItem*> (item.customComponent.get());
            EXPECT_NE (row, nullptr);

            if (row != nullptr)
                rows.push_back ({ item.itemID, row->getNumButtons(), row->isTriggeredAutomatically() });
        }

        return rows;
    }

    struct ChoiceRecorder : vantel::ButtonsPopupMenu::Listener
    {
        void buttonsPopupMenuItemChosen (vantel::ButtonsPopupMenu*, int index) override   { chosen.push_back (index); }
        std::vector<int> chosen;
    };
}

TEST (ButtonsPopupMenu, RowsOfColumnsWithAShorterLastRow)
{
    struct Case { int buttons, columns, fullRows, lastRowButtons; };

    // 33 in 3 columns gives 11 full rows; 32 gives 10 full rows plus one row of 2; 1 gives only a
    // short row; 0 gives no rows; one column gives one row per button.
    for (auto c : { Case { 33, 3, 11, 0 }, Case { 32, 3, 10, 2 }, Case { 1, 3, 0, 1 }, Case { 0, 3, 0, 0 }, Case { 5, 1, 5, 0 } })
    {
        vantel::ButtonsPopupMenu popup (makeButtons (c.buttons), c.columns);
        juce::Component target;
        target.setBounds (10, 20, 30, 15);

        const auto rows = rowsOf (popup.createMenu (target));
        const size_t expectedRows = (size_t) (c.fullRows + (c.lastRowButtons > 0 ? 1 : 0));
        ASSERT_EQ (rows.size(), expectedRows) << c.buttons << " in " << c.columns;

        for (size_t i = 0; i < rows.size(); ++i)
        {
            // Ids start at 1, because PopupMenu treats a result of 0 as no choice.
            EXPECT_EQ (rows[i].itemID, (int) i + 1);
            EXPECT_EQ (rows[i].numButtons, (int) i < c.fullRows ? c.columns : c.lastRowButtons);
            EXPECT_FALSE (rows[i].triggersByItself);
        }

        // Every cell takes the size of the target.
        for (auto* b : popup.getButtons())
            EXPECT_EQ (b->getBounds(), target.getBounds());
    }
}

TEST (ButtonsPopupMenu, ARowIsAsWideAsItsButtonsAndSplitsItsWidth)
{
    auto buttons = makeButtons (3);
    vantel::ButtonsPopupMenu popup (buttons, 3);

    for (auto* b : buttons)
        b->setSize (30, 12);

    vantel::ButtonsPopupMenu::MultipleButtonMenuItem row (buttons);
    int w = 0, h = 0;
    // The ideal size is the sum of the widths, 3 x 30 = 90, by the button height, 12.
    row.getIdealSize (w, h);
    EXPECT_EQ (w, 90);
    EXPECT_EQ (h, 12);

    // 100 split three ways gives 33 each by integer division, at x 0, 33 and 66, which leaves the
    // last pixel empty.
    row.setSize (100, 14);
    EXPECT_EQ (buttons[0]->getBounds(), juce::Rectangle<int> (0, 0, 33, 14));
    EXPECT_EQ (buttons[1]->getBounds(), juce::Rectangle<int> (33, 0, 33, 14));
    EXPECT_EQ (buttons[2]->getBounds(), juce::Rectangle<int> (66, 0, 33, 14));

    // The buttons go back to the menu when the row goes.
    for (auto* b : buttons)
        popup.addChildComponent (b);
}

TEST (ButtonsPopupMenu, HoverFollowsTheMousePosition)
{
    auto buttons = makeButtons (3);
    vantel::ButtonsPopupMenu popup (buttons, 3);
    vantel::ButtonsPopupMenu::MultipleButtonMenuItem row (buttons);
    row.setSize (90, 20);

    // Index of the one button in buttonOver, or -1 if there is none.
    auto overButton = [&]
    {
        int over = -1;

        for (int i = 0; i < 3; ++i)
            if (buttons[i]->getState() == juce::Button::buttonOver)
                over = i;

        return over;
    };

    struct Case { int dx, over; };

    // With 30-pixel cells, dx 1 to 30 hits cell 0, 31 to 60 cell 1 and 61 to 90 cell 2; dx 0 and
    // 91 hover nothing, so each cell includes its right edge and excludes its left edge.
    for (auto c : { Case { 30, 0 }, Case { 31, 1 }, Case { 0, -1 }, Case { 1, 0 }, Case { 60, 1 }, Case { 90, 2 }, Case { 91, -1 } })
    {
        row.updateHover (true, c.dx);
        EXPECT_EQ (overButton(), c.over) << "dx " << c.dx;
    }

    row.updateHover (true, 45);
    // Leaving clears the hover whatever the position.
    row.updateHover (false, 45);
    EXPECT_EQ (overButton(), -1);

    for (auto* b : buttons)
        popup.addChildComponent (b);
}

TEST (ButtonsPopupMenu, SelectionSwitchesOneButtonOnAndNotifiesOnlyChanges)
{
    auto buttons = makeButtons (4);
    vantel::ButtonsPopupMenu popup (buttons, 2);
    ChoiceRecorder recorder;
    popup.addListener (&recorder);

    popup.setSelectedIndex (2, true);
    popup.setSelectedIndex (1, false);
    // Only the notifying call is recorded, and only button 1 ends up on.
    EXPECT_EQ (recorder.chosen, std::vector<int> { 2 });

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (buttons[i]->getToggleState(), i == 1) << i;

    // The current index only re-asserts its button's on state.
    buttons[1]->setToggleState (false, juce::dontSendNotification);
    popup.setSelectedIndex (1, true);
    EXPECT_TRUE (buttons[1]->getToggleState());
    // No new report, since the index did not change.
    EXPECT_EQ (recorder.chosen, std::vector<int> { 2 });

    // A click on a button chooses it.
    popup.buttonClicked (buttons[3]);
    EXPECT_EQ (recorder.chosen, (std::vector<int> { 2, 3 }));
    // The click updates the selected index too, not just the report.
    EXPECT_EQ (popup.getSelectedIndex(), 3);

    popup.removeListener (&recorder);
}

TEST (ButtonsPopupMenu, OptionsKeepTheSelectedRowInView)
{
    vantel::ButtonsPopupMenu popup (makeButtons (33), 3);
    // The column limit passed to the constructor reaches the options, and with no selection the
    // item that must be visible is 0.
    EXPECT_EQ (popup.adjustOptions ({}).getMaximumNumColumns(), 3);
    EXPECT_EQ (popup.adjustOptions ({}).getItemThatMustBeVisible(), 0);

    popup.setSelectedIndex (0, false);
    EXPECT_EQ (popup.adjustOptions ({}).getItemThatMustBeVisible(), 1);
    popup.setSelectedIndex (31, false);
    // The visible item is the selected row's id: index 0 is row id 1, and index 31 is 31 / 3 = 10,
    // plus 1 gives 11.
    EXPECT_EQ (popup.adjustOptions ({}).getItemThatMustBeVisible(), 11);
}

TEST (ButtonsPopupMenu, ShowOpensOncePerDismissal)
{
    // A real menu window needs a display: the lock keeps this test alone on it, and X11 errors are
    // kept quiet while the target sits on the desktop.
    const movra_test::ScopedDisplayLock displayLock;
    movra_test::installQuietX11ErrorHandler();
    vantel::VantelLookAndFeel lf;
    juce::Component target;
    target.setLookAndFeel (&lf);
    target.setBounds (0, 0, 40, 20);
    target.addToDesktop (0);
    target.setVisible (true);

    auto buttons = makeButtons (6);
    vantel::ButtonsPopupMenu popup (buttons, 3);
    ChoiceRecorder recorder;
    popup.addListener (&recorder);

    const auto options = juce::PopupMenu::Options().withTargetComponent (target);
    popup.show (target, options);
    // The flag is set as soon as show returns.
    EXPECT_TRUE (popup.isShowing());

    // A second show while the first is open is ignored: the buttons stay in the first popup's rows.
    auto* firstRow = buttons[0]->getParentComponent();
    EXPECT_NE (dynamic_cast<vantel::ButtonsPopupMenu::MultipleButtonMenuItem*> (firstRow), nullptr);
    popup.show (target, options);
    EXPECT_EQ (buttons[0]->getParentComponent(), firstRow);
    // Lets the menu window finish opening before it is used.
    ASSERT_TRUE (movra_test::waitForPostedMessages());

    // Choosing a button closes the popup and clears the flag.
    popup.buttonClicked (buttons[4]);
    // The menu closes through the message loop, so the flag is polled until it clears.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! popup.isShowing(); }));
    EXPECT_EQ (recorder.chosen, std::vector<int> { 4 });

    // Dismissal without a choice clears it too.
    popup.show (target, options);
    EXPECT_TRUE (popup.isShowing());
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    // Closes every menu without a choice, so the recorder must stay at the single earlier choice.
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! popup.isShowing(); }));
    EXPECT_EQ (recorder.chosen, std::vector<int> { 4 });

    popup.removeListener (&recorder);
    target.setLookAndFeel (nullptr);
}
