/*
 * Checks that popup menus are tied to the windows that own them. PopupMenuOwnership reports and
 * closes the menus of one component. A menu whose target component is deleted counts for every
 * window. Choosing a button in a ButtonsPopupMenu closes only that menu, and clicking a row right
 * after the menu shows picks it. The TwoWindows fixture puts two real desktop windows up, each
 * with a button, all drawn by one VantelLookAndFeel, and collects each menu's asynchronous result
 * in a per-window array. The display lock is the first member, so it is held for the whole life of
 * the fixture. The destructor closes every menu and drains posted messages before the windows come
 * down.
 */
#include <gtest/gtest.h>

#include "support/DisplayLock.h"
#include "support/WaitUntil.h"

#include "framework/gui/ButtonsPopupMenu.h"
#include "framework/gui/PopupMenuOwnership.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/DesktopMouse.h"
#include "support/X11ErrorHandler.h"

using vantel::PopupMenuOwnership;

namespace
{
    /** Two windows side by side, as two editors are, each with a button; the framework's
        look-and-feel for everything. */
    struct TwoWindows : public ::testing::Test
    {
        TwoWindows()
        {
            movra_test::installQuietX11ErrorHandler();

            // The windows sit at x 100 and x 500, each 300 wide, so they do not overlap.
            for (auto* window : { &first, &second })
            {
                window->setLookAndFeel (&lookAndFeel);
                window->setBounds (window == &first ? 100 : 500, 100, 300, 200);
                window->addToDesktop (0);
                window->setVisible (true);
            }

            first.addAndMakeVisible (firstButton);
            second.addAndMakeVisible (secondButton);
            firstButton.setBounds (10, 10, 80, 20);
            secondButton.setBounds (10, 10, 80, 20);
        }

        ~TwoWindows() override
        {
            // The menus' results reach the fixture's arrays before they go.
            juce::PopupMenu::dismissAllActiveMenus();
            // Dismissed menus finish closing asynchronously. Waiting for zero modal components and
            // then flushing posted messages lets every callback run while the windows still exist.
            movra_test::waitUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
            movra_test::waitForPostedMessages();

            for (auto* window : { &first, &second })
            {
                window->removeFromDesktop();
                window->setLookAndFeel (nullptr);
            }
        }

        /** Shows a menu of one item and counts its results, 0 for a menu closed without a choice. */
        void show (const juce::PopupMenu::Options& options, juce::Array<int>& results)
        {
            // The callback captures the results array by reference, so that array must outlive the
            // menu. The fixture's destructor ensures this by closing all menus first.
            juce::PopupMenu menu;
            menu.setLookAndFeel (&lookAndFeel);
            menu.addItem (1, "one");
            menu.showMenuAsync (options, [&results] (int result) { results.add (result); });
        }

        /** The menu's own window on the desktop. */
        static juce::Component* findMenuWindow (const juce::Component& notThis, const juce::Component& norThis)
        {
            // Walks the desktop's components from the last index down. The first showing one that
            // is neither window is taken as the menu's window.
            for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
                if (auto* c = juce::Desktop::getInstance().getComponent (i); c != &notThis && c != &norThis && c->isShowing())
                    return c;

            return nullptr;
        }

        movra_test::ScopedDisplayLock displayLock;
        vantel::VantelLookAndFeel lookAndFeel;
        juce::Component first, second;
        juce::TextButton firstButton { "a" }, secondButton { "b" };
        juce::Array<int> firstResults, secondResults;
    };
}

TEST_F (TwoWindows, EachWindowClosesTheMenusItOwnsAndLeavesTheOthersOpen)
{
    // Owned by its parent, and by its target (a menu window of its own on the desktop).
    show (juce::PopupMenu::Options().withTargetScreenArea (firstButton.getScreenBounds()).withParentComponent (&first), firstResults);
    show (juce::PopupMenu::Options().withTargetComponent (&secondButton), secondResults);

    // first owns its menu through the parent component. second and secondButton own theirs through
    // the target component. firstButton owns no menu.
    EXPECT_TRUE (PopupMenuOwnership::hasMenusOf (first));
    EXPECT_TRUE (PopupMenuOwnership::hasMenusOf (second));
    EXPECT_TRUE (PopupMenuOwnership::hasMenusOf (secondButton));
    EXPECT_FALSE (PopupMenuOwnership::hasMenusOf (firstButton));

    // closeMenusOf reports whether it closed anything. A menu closed this way reports 0, meaning
    // no item was chosen.
    EXPECT_TRUE (PopupMenuOwnership::closeMenusOf (first));
    ASSERT_TRUE (movra_test::waitUntil ([&] { return firstResults.size() == 1; }));
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    EXPECT_EQ (firstResults, juce::Array<int> ({ 0 }));
    EXPECT_TRUE (secondResults.isEmpty());
    EXPECT_FALSE (PopupMenuOwnership::hasMenusOf (first));
    EXPECT_TRUE (PopupMenuOwnership::hasMenusOf (second));

    // A second call finds nothing left to close and returns false.
    EXPECT_FALSE (PopupMenuOwnership::closeMenusOf (first));
    EXPECT_TRUE (PopupMenuOwnership::closeMenusOf (second));
    ASSERT_TRUE (movra_test::waitUntil ([&] { return secondResults.size() == 1; }));
    EXPECT_EQ (secondResults, juce::Array<int> ({ 0 }));
}

TEST_F (TwoWindows, AMenuWhoseOwnerHasGoneBelongsToEveryWindow)
{
    // The target is heap-allocated so it can be deleted while its menu is still open.
    auto owner = std::make_unique<juce::TextButton> ("gone");
    first.addAndMakeVisible (*owner);
    owner->setBounds (100, 10, 80, 20);
    show (juce::PopupMenu::Options().withTargetComponent (owner.get()), firstResults);
    EXPECT_FALSE (PopupMenuOwnership::hasMenusOf (second));

    owner.reset();
    // Once its owner is gone, the menu counts as belonging to any window, so second can now see
    // and close it.
    EXPECT_TRUE (PopupMenuOwnership::hasMenusOf (second));
    EXPECT_TRUE (PopupMenuOwnership::closeMenusOf (second));
    EXPECT_TRUE (movra_test::waitUntil ([&] { return firstResults.size() == 1; }));
}

TEST_F (TwoWindows, AButtonChosenInAButtonsMenuClosesThatMenuOnly)
{
    show (juce::PopupMenu::Options().withTargetComponent (&secondButton), secondResults);

    juce::Array<juce::Button*> buttons;

    for (int i = 0; i < 3; ++i)
        buttons.add (new juce::TextButton ("b" + juce::String (i)));

    vantel::ButtonsPopupMenu popup (buttons, 3);
    popup.show (firstButton, juce::PopupMenu::Options().withTargetComponent (&firstButton));
    ASSERT_TRUE (popup.isShowing());
    ASSERT_TRUE (movra_test::waitForPostedMessages());

    // Calls the click handler for the second button directly rather than sending a mouse click.
    popup.buttonClicked (buttons[1]);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! popup.isShowing(); }));
    EXPECT_EQ (popup.getSelectedIndex(), 1);

    ASSERT_TRUE (movra_test::waitForPostedMessages());
    // The menu shown from secondButton received no result and is still owned, so the choice in the
    // buttons menu did not dismiss it.
    EXPECT_TRUE (secondResults.isEmpty());
    EXPECT_TRUE (PopupMenuOwnership::hasMenusOf (secondButton));
}

// A user who knows the menu clicks its row at once: a press that begins on the menu chooses with
// its release, however soon after the menu showed (only the release of the press that opened the
// menu is not a choice).
TEST_F (TwoWindows, ARowClickedTheMomentTheMenuShowsIsChosen)
{
    show (juce::PopupMenu::Options().withTargetComponent (&firstButton), firstResults);
    auto* menuWindow = findMenuWindow (first, second);
    ASSERT_NE (menuWindow, nullptr);

    vantel::test::DesktopMouse mouse (*menuWindow);
    // A real desktop click at the centre of the menu window lands on its only row, whose id is 1.
    mouse.click (vantel::test::DesktopMouse::centreOf (*menuWindow));

    ASSERT_TRUE (movra_test::waitUntil ([&] { return firstResults.size() == 1; }));
    EXPECT_EQ (firstResults, juce::Array<int> ({ 1 }));
}
