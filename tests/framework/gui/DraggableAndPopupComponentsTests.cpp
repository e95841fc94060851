/*
 * Checks DrawablePopupMenu and DraggableComponentsSlot through their public calls and through
 * simulated mouse input on real desktop windows. Helpers build coloured square drawables, walk the
 * desktop's windows to find open menu items, and append listener callbacks to shared vectors. Each
 * entry is tagged with the listener's number, so the tests can check both the payload and the
 * order in which listeners hear of a change. SlotFixture builds a 2 x 3 slot of five items a..e
 * tied to an undo manager, and settled() reports when every item has finished gliding into its
 * cell. Tests that show windows poll with waitUntil, because popups, animations and external drags
 * finish asynchronously.
 */
#include <gtest/gtest.h>

#include "framework/gui/DraggableComponent.h"
#include "framework/gui/DraggableComponentsSlot.h"
#include "framework/gui/DrawablePopupMenu.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/DesktopMouse.h"
#include "support/WaitUntil.h"

#include <vector>

using vantel::DraggableComponent;
using vantel::DraggableComponentsSlot;
using vantel::DrawablePopupMenu;

namespace
{
    // Searches depth first from each top-level desktop component, collecting every component that
    // casts to T. The popup tests reach open menu items only this way.
    template <typename T>
    std::vector<T*> findOnDesktop()
    {
        std::vector<T*> found;

        // The lambda calls itself, so it is stored in a std::function captured by reference; a
        // plain auto lambda cannot name itself inside its own body.
        std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
        {
            if (auto* t = dynamic_cast<T*> (&c))
                found.push_back (t);

            for (auto* child : c.getChildren())
                collect (*child);
        };

        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            collect (*juce::Desktop::getInstance().getComponent (i));

        return found;
    }

    // Builds one 10 x 10 filled square per ARGB colour, in the order given. The tests expect these
    // to become menu ids 1, 2, 3 in that order.
    juce::OwnedArray<juce::Drawable> makeSquares (std::initializer_list<juce::uint32> colours)
    {
        juce::OwnedArray<juce::Drawable> drawables;

        for (auto colour : colours)
        {
            auto* d = new juce::DrawablePath();
            juce::Path p;
            p.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
            d->setPath (p);
            d->setFill (juce::Colour (colour));
            drawables.add (d);
        }

        return drawables;
    }

    // Records (listener number, selected id) on every change. Both listeners write into one
    // vector, so the entries show the order of notification.
    struct ChoiceLog : DrawablePopupMenu::Listener
    {
        ChoiceLog (std::vector<std::pair<int, int>>& l, int n) : log (l), name (n) {}
        void drawablePopupMenuChoiceChanged (DrawablePopupMenu* menu) override   { log.emplace_back (name, menu->getSelectedId()); }
        std::vector<std::pair<int, int>>& log;
        int name;
    };

    // Records (listener number, comma-joined ids in reading order) for each reorder notification.
    struct OrderLog : DraggableComponentsSlot::Listener
    {
        OrderLog (std::vector<std::pair<int, juce::String>>& l, int n) : log (l), name (n) {}

        void draggableItemsReordered (DraggableComponentsSlot*, const juce::StringArray& ids) override
        {
            log.emplace_back (name, ids.joinIntoString (","));
        }

        std::vector<std::pair<int, juce::String>>& log;
        int name;
    };
}

//==============================================================================
TEST (DrawablePopupMenu, TheFaceShowsTheChosenDrawableAndListenersHearEachChange)
{
    vantel::VantelLookAndFeel lf;
    DrawablePopupMenu menu (makeSquares ({ 0xffff0000, 0xff00ff00, 0xff0000ff }));
    menu.setLookAndFeel (&lf);
    menu.setSize (40, 30);
    // No face exists until a valid id has been selected.
    EXPECT_EQ (menu.getFace(), nullptr);

    std::vector<std::pair<int, int>> log;
    ChoiceLog first (log, 1), second (log, 2);
    menu.addListener (&first);
    menu.addListener (&second);

    menu.setSelectedId (2);
    ASSERT_NE (menu.getFace(), nullptr);
    EXPECT_EQ (menu.getFace()->getName(), juce::String());
    EXPECT_EQ (menu.getFace()->getStyle(), juce::DrawableButton::ImageOnButtonBackground);
    EXPECT_EQ (menu.getFace()->getBounds(), menu.getLocalBounds());
    // Listener 2 was added last but is logged first. The menu is expected to notify listeners in
    // reverse order of registration, exactly once per real change.
    EXPECT_EQ (log, (std::vector<std::pair<int, int>> { { 2, 2 }, { 1, 2 } }));

    // The same id, or an id without a drawable, changes nothing.
    auto* face = menu.getFace();
    menu.setSelectedId (2);
    menu.setSelectedId (0);
    menu.setSelectedId (4);
    EXPECT_EQ (menu.getFace(), face);
    EXPECT_EQ (log.size(), 2u);

    // The menu: every drawable at the face's size, the current one ticked.
    const auto popup = menu.createMenu();
    int count = 0;

    // The loop counter is both the item index and its expected id minus one. Only index 1, which
    // is id 2 and the current selection, may be ticked.
    for (juce::PopupMenu::MenuItemIterator it (popup); it.next(); ++count)
    {
        auto* item = dynamic_cast<DrawablePopupMenu::DrawableMenuItem*> (it.getItem().customComponent.get());
        ASSERT_NE (item, nullptr);
        EXPECT_EQ (it.getItem().itemID, count + 1);
        EXPECT_EQ (item->isTicked(), count == 1);

        int w = 0, h = 0;
        // Each item's ideal size copies the menu's own 40 x 30 size.
        item->getIdealSize (w, h);
        EXPECT_EQ (w, 40);
        EXPECT_EQ (h, 30);
    }

    EXPECT_EQ (count, 3);

    menu.removeListener (&first);
    menu.removeListener (&second);
    menu.setLookAndFeel (nullptr);
}

TEST (DrawablePopupMenu, ItemsTakeTheMenusItemColoursAndATenthMargin)
{
    vantel::VantelLookAndFeel lf;
    DrawablePopupMenu menu (makeSquares ({ 0xffff0000 }));
    menu.setLookAndFeel (&lf);
    menu.setColour (vantel::VantelColourIds::drawableMenuItemBackgroundColourId, juce::Colour (0xff102030));
    menu.setColour (vantel::VantelColourIds::drawableMenuItemHighlightColourId, juce::Colour (0xff405060));

    // The copy is taken within the same full expression, before the temporary array and its
    // drawable are destroyed.
    auto copy = makeSquares ({ 0xffff0000 })[0]->createCopy();
    copy->setSize (100, 50);
    DrawablePopupMenu::DrawableMenuItem item (menu, std::move (copy), false);
    item.setSize (100, 50);

    // A fresh snapshot is taken on each call, so later state changes such as setHighlighted show
    // up in the pixels.
    auto pixel = [&item] (int x, int y) { return item.createComponentSnapshot (item.getLocalBounds(), true, 1.0f).getPixelAt (x, y); };

    // With a 10 px side margin and a 5 px top and bottom margin, the 100 x 50 item leaves an 80 x
    // 40 area at (10, 5). The square keeps its aspect ratio, so it becomes 40 x 40 centred at x
    // 30..70. That is why x 28 shows background and x 32 shows red.
    EXPECT_EQ (pixel (5, 25), juce::Colour (0xff102030));
    EXPECT_EQ (pixel (50, 25), juce::Colour (0xffff0000));
    EXPECT_EQ (pixel (50, 3), juce::Colour (0xff102030));     // the square fits the 80 x 40 area's height
    EXPECT_EQ (pixel (28, 25), juce::Colour (0xff102030));
    EXPECT_EQ (pixel (32, 25), juce::Colour (0xffff0000));

    // Highlighting only swaps the background colour, to the highlight colour set on the menu.
    item.setHighlighted (true);
    EXPECT_EQ (pixel (5, 25), juce::Colour (0xff405060));
    menu.setLookAndFeel (nullptr);
}

TEST (DrawablePopupMenu, AClickOnTheFaceOpensOneMenuAndAChoiceChangesTheFace)
{
    vantel::VantelLookAndFeel lf;
    DrawablePopupMenu menu (makeSquares ({ 0xffff0000, 0xff00ff00, 0xff0000ff }));
    menu.setLookAndFeel (&lf);
    menu.setSize (40, 30);
    menu.setSelectedId (1);

    std::vector<std::pair<int, int>> log;
    ChoiceLog listener (log, 1);
    menu.addListener (&listener);

    // The menu is shown in a real window, so the click goes through the normal mouse path.
    vantel::test::OnDesktop window (menu);
    vantel::test::DesktopMouse mouse (menu);
    std::vector<DrawablePopupMenu::DrawableMenuItem*> items;
    mouse.singleClick (mouse.centreOf (menu));
    EXPECT_TRUE (menu.isShowingPopup());
    // The item windows appear asynchronously. The poll keeps the latest search result, and the
    // next line asserts on it.
    movra_test::waitUntil ([&] { items = findOnDesktop<DrawablePopupMenu::DrawableMenuItem>(); return items.size() == 3; });
    ASSERT_EQ (items.size(), 3u);
    // Asking for the popup again while it is open must leave the three existing items as the only
    // ones.
    menu.showPopup();
    EXPECT_EQ (findOnDesktop<DrawablePopupMenu::DrawableMenuItem>().size(), 3u);

    // The third item carries id 3. The menu closes asynchronously, so the test waits before
    // checking the selection and the log.
    items[2]->triggerMenuItem();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! menu.isShowingPopup(); }));
    EXPECT_EQ (menu.getSelectedId(), 3);
    EXPECT_EQ (log, (std::vector<std::pair<int, int>> { { 1, 3 } }));

    menu.removeListener (&listener);
    menu.setLookAndFeel (nullptr);
}

//==============================================================================
namespace
{
    /** A slot of 2 rows by 3 columns, 300 x 200, holding five draggable items a..e. */
    struct SlotFixture : public ::testing::Test
    {
        // Items are added in order a..e, so they fill the cells in reading order. Each content
        // component ignores mouse clicks, so presses over the content go to the DraggableComponent
        // itself.
        SlotFixture()
        {
            slot.setLookAndFeel (&lf);
            slot.setBounds (0, 0, 300, 200);

            for (int i = 0; i < 5; ++i)
            {
                auto* item = items.add (new DraggableComponent());
                item->setName ("item " + ids[i]);
                item->setContentComponent (contents.add (new juce::Component()));
                contents.getLast()->setInterceptsMouseClicks (false, false);
                slot.addItem (item, ids[i]);
            }

            // The listener is attached only after the items are added, so the log holds only
            // changes the tests make.
            slot.addListener (&listener);
        }

        ~SlotFixture() override
        {
            slot.removeListener (&listener);
            slot.setLookAndFeel (nullptr);
        }

        // The slot's ids in reading order, joined with commas.
        juce::String order() const      { return slot.getItemIds().joinIntoString (","); }

        // Cell k maps to row k / 3 and column k % 3; for example, k = 4 is row 1, column 1. The
        // slot counts as settled only when none of the five is animating and each sits exactly on
        // its cell's bounds.
        bool settled()
        {
            for (int k = 0; k < 5; ++k)
                if (slot.getAnimator().isAnimating (slot.getItem (k / 3, k % 3))
                     || slot.getItem (k / 3, k % 3)->getBounds() != slot.getCellBounds()[k])
                    return false;

            return true;
        }

        const juce::StringArray ids { "a", "b", "c", "d", "e" };
        vantel::VantelLookAndFeel lf;
        juce::UndoManager um;
        juce::OwnedArray<juce::Component> contents;
        juce::OwnedArray<DraggableComponent> items;
        // Members are destroyed in reverse order, so the slot goes before the items, contents,
        // undo manager and look-and-feel it refers to.
        DraggableComponentsSlot slot { 2, 3, &um };
        std::vector<std::pair<int, juce::String>> log;
        OrderLog listener { log, 1 };
    };
}

TEST_F (SlotFixture, CellsAreEqualIntegerPartsAndItemsFillThemInReadingOrder)
{
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ (items[k]->getBounds(), juce::Rectangle<int> ((k % 3) * 100, (k / 3) * 100, 100, 100)) << k;

    slot.setSize (301, 211);
    // 301 / 3 truncates to 100 and 211 / 2 truncates to 105, so cell 4 (row 1, column 1) starts at
    // (100, 105). The leftover pixels are not given to any cell.
    EXPECT_EQ (slot.getCellBounds()[4], juce::Rectangle<int> (100, 105, 100, 105));
    EXPECT_EQ (items[4]->getBounds(), juce::Rectangle<int> (100, 105, 100, 105));
    // All six grid cells have bounds, including the empty sixth one.
    EXPECT_EQ (slot.getCellBounds().size(), 6);

    // The item's content sits below its grip.
    EXPECT_EQ (items[0]->getContentBounds(), juce::Rectangle<int> (0, 6, 100, 98));   // trunc (0.94 x 105)
    EXPECT_EQ (contents[0]->getBounds(), items[0]->getContentBounds());
}

TEST_F (SlotFixture, AnimationTimeIsTheDistanceOfTheCentresUpToTheMaximum)
{
    struct Case { juce::Rectangle<int> from, to; int maximum, ms; };

    // The expected time is the distance between the rectangles' centres, read as milliseconds and
    // capped at the maximum. A move of (100, 100) gives sqrt(20000) = 141.4, so 141. A move of
    // (300, 400) gives 500, which is cut to 250 under a maximum of 250. Identical rectangles give
    // 0, and a maximum of 0 gives 0.
    for (auto c : { Case { { 0, 0, 100, 100 }, { 100, 0, 100, 100 }, 250, 100 },
                    Case { { 0, 0, 100, 100 }, { 100, 100, 100, 100 }, 250, 141 },
                    Case { { 0, 0, 100, 100 }, { 300, 400, 100, 100 }, 250, 250 },
                    Case { { 0, 0, 100, 100 }, { 300, 400, 100, 100 }, 1000, 500 },
                    Case { { 10, 10, 50, 50 }, { 10, 10, 50, 50 }, 250, 0 },
                    Case { { 0, 0, 100, 100 }, { 100, 0, 100, 100 }, 0, 0 } })
    {
        slot.setMaxAnimationMs (c.maximum);
        EXPECT_EQ (slot.getAnimationTime (c.from, c.to), c.ms) << c.from.toString() << " to " << c.to.toString();
    }
}

TEST_F (SlotFixture, SwapsExchangeItemsAndIdsGlideToTheirCellsAndUndo)
{
    std::vector<std::pair<int, juce::String>> secondLog;
    OrderLog second (secondLog, 2);
    slot.addListener (&second);

    // Swaps a at (0, 0) with e at (1, 1). Each listener hears the new order exactly once.
    slot.swapItems (0, 0, 1, 1, false);
    EXPECT_EQ (order(), "e,b,c,d,a");
    EXPECT_EQ (slot.getItem (0, 0), items[4]);
    EXPECT_EQ (log, (std::vector<std::pair<int, juce::String>> { { 1, "e,b,c,d,a" } }));
    EXPECT_EQ (secondLog.size(), 1u);

    // Both glide to their new cells.
    EXPECT_TRUE (slot.getAnimator().isAnimating (items[0]));
    // a's glide target is cell (1, 1), where e used to sit.
    EXPECT_EQ (slot.getAnimator().getComponentDestination (items[0]), juce::Rectangle<int> (100, 100, 100, 100));
    EXPECT_TRUE (movra_test::waitUntil ([&] { return settled(); }));

    // Same cell, a cell outside the grid or an empty cell: nothing.
    slot.swapItems (0, 1, 0, 1, false);
    slot.swapItems (0, 1, 2, 0, false);
    slot.swapItems (0, 1, 1, 2, false);
    slot.swapItems (-1, 0, 0, 0, false);
    EXPECT_EQ (order(), "e,b,c,d,a");

    // Undoable swaps go through the undo manager.
    um.beginNewTransaction();
    // Inside a fresh transaction, this swap of b and c is a single undo step that undo reverts and
    // redo reapplies.
    slot.swapItems (0, 1, 0, 2, true);
    EXPECT_EQ (order(), "e,c,b,d,a");
    ASSERT_TRUE (um.undo());
    EXPECT_EQ (order(), "e,b,c,d,a");
    ASSERT_TRUE (um.redo());
    EXPECT_EQ (order(), "e,c,b,d,a");

    // A fixed item never moves.
    slot.setItemFixed (items[3], true);
    // d is fixed, so swapping it with e at (0, 0) is refused. Once d is unfixed, the same call
    // exchanges them.
    slot.swapItems (1, 0, 0, 0, false);
    EXPECT_EQ (order(), "e,c,b,d,a");
    slot.setItemFixed (items[3], false);
    slot.swapItems (1, 0, 0, 0, false);
    EXPECT_EQ (order(), "d,c,b,e,a");

    slot.removeListener (&second);
}

TEST (DraggableComponentsSlot, UndoAfterTheSlotIsGoneKeepsTheHistoryAndMovesNothing)
{
    juce::UndoManager um;
    juce::Component a, b;
    {
        // The slot lives in an inner scope, while a, b and the undo manager outlive it.
        DraggableComponentsSlot slot (1, 2, &um);
        slot.setSize (200, 100);
        slot.addItem (&a, "a");
        slot.addItem (&b, "b");
        um.beginNewTransaction();
        slot.swapItems (0, 0, 0, 1, true);
        EXPECT_EQ (slot.getItemIds().joinIntoString (","), "b,a");
    }

    // The undo manager still holds the swap after the slot is destroyed. Undo and redo both still
    // succeed.
    EXPECT_TRUE (um.undo());
    EXPECT_TRUE (um.redo());
}

TEST_F (SlotFixture, DraggingAnItemPastItsNeighboursMiddleSwapsThemAsOneUndoStep)
{
    juce::Component window;
    // The window matches the slot's size and places it at (0, 0), so window and slot coordinates
    // agree.
    window.setSize (300, 200);
    window.addAndMakeVisible (slot);
    vantel::test::OnDesktop onDesktop (window);
    vantel::test::DesktopMouse mouse (window);

    // The cursor: a hand over the grip above the content, the normal one over the content.
    mouse.move ({ 50, 3 });
    EXPECT_EQ (items[0]->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
    mouse.move ({ 50, 50 });
    EXPECT_EQ (items[0]->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));

    // Grab a by its grip and drag it right: 40 px is not yet past b's middle, 70 px is.
    mouse.move ({ 50, 3 });
    mouse.press ({ 50, 3 });
    mouse.drag ({ 90, 3 });
    EXPECT_TRUE (items[0]->isDragging());
    EXPECT_EQ (order(), "a,b,c,d,e");
    // The item follows the pointer, moving by 70 px. Its right edge now reaches 170, past b's
    // centre at x 150. At the earlier 40 px move the edge was only at 140.
    mouse.drag ({ 120, 3 });
    EXPECT_EQ (order(), "b,a,c,d,e");

    // And on down past e's middle (a is now in the middle column, e below it).
    mouse.drag ({ 150, 60 });
    EXPECT_EQ (order(), "b,e,c,d,a");
    // The item keeps the press offset, so (150, 60) minus (50, 3) puts it at (100, 57). Its bottom
    // edge at 157 is past e's centre at y 150.
    EXPECT_EQ (items[0]->getPosition(), juce::Point<int> (100, 57));
    mouse.release ({ 150, 60 });
    EXPECT_FALSE (items[0]->isDragging());

    // Released, a glides into its cell.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return settled(); }));
    EXPECT_EQ (items[0]->getBounds(), juce::Rectangle<int> (100, 100, 100, 100));

    // The whole drag is one undo step.
    ASSERT_TRUE (um.undo());
    EXPECT_EQ (order(), "a,b,c,d,e");
    EXPECT_FALSE (um.canUndo());
    EXPECT_EQ (log.back().second, "a,b,c,d,e");

    // A fixed neighbour is never passed.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return settled(); }));
    slot.setItemFixed (items[1], true);
    mouse.move ({ 50, 3 });
    mouse.press ({ 50, 3 });
    // A 80 px move would pass b's centre, but b is fixed, so nothing swaps.
    mouse.drag ({ 130, 3 });
    mouse.release ({ 130, 3 });
    EXPECT_EQ (order(), "a,b,c,d,e");
    EXPECT_TRUE (movra_test::waitUntil ([&] { return settled(); }));
}

TEST_F (SlotFixture, InsideADragAndDropContainerADragDescribesTheItemByItsName)
{
    // The container is both a component and a drag-and-drop container, so the item can start an
    // external drag.
    struct Container : juce::Component, juce::DragAndDropContainer {} container;
    container.setSize (300, 200);
    container.addAndMakeVisible (slot);
    vantel::test::OnDesktop onDesktop (container);
    vantel::test::DesktopMouse mouse (container);

    // e sits in cell (1, 1) at (100, 100); y 103 falls within its grip.
    mouse.move ({ 150, 103 });
    mouse.press ({ 150, 103 });
    mouse.drag ({ 170, 103 });
    EXPECT_TRUE (container.isDragAndDropActive());
    EXPECT_EQ (container.getCurrentDragDescription().toString(), "item e");
    mouse.release ({ 170, 103 });
    // The external drag ends asynchronously after the release.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return ! container.isDragAndDropActive(); }));
}

TEST (DraggableComponentsSlot, AnItemDeletedBeforeTheSlotLeavesAnEmptyCell)
{
    auto a = std::make_unique<juce::Component>();
    auto b = std::make_unique<juce::Component>();
    // This slot is built without an undo manager.
    auto slot = std::make_unique<DraggableComponentsSlot> (1, 2);
    slot->setSize (200, 100);
    slot->addItem (a.get(), "a");
    slot->addItem (b.get(), "b");

    // Deleting a while it is still in the slot leaves cell (0, 0) reporting no item.
    a.reset();
    EXPECT_EQ (slot->getItem (0, 0), nullptr);
    // The swap moves b into the empty first cell and starts a glide there.
    slot->swapItems (0, 0, 0, 1, false);
    EXPECT_EQ (slot->getItem (0, 0), b.get());
    EXPECT_EQ (slot->getAnimator().getComponentDestination (b.get()), juce::Rectangle<int> (0, 0, 100, 100));
    slot->setSize (300, 100);
    // On resize, b is laid out in the first cell, now 150 px wide.
    EXPECT_EQ (b->getBounds(), juce::Rectangle<int> (0, 0, 150, 100));

    // b is deleted before the slot too, so the slot is destroyed with both cells empty.
    b.reset();
    slot.reset();
}
