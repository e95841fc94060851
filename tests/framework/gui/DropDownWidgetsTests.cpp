/*
 * Checks three drop-down widgets bound to the parameter "mode" of a WidgetTestProcessor. The
 * fixture sets the value as the host would and refreshes the widget, then confirms that nothing
 * was written back: no change, no gesture, no undo step. After a menu choice, it checks for one
 * gesture and one undo step that returns to the earlier value. The sprite's cells and the
 * drawables use distinct colours, so a single pixel shows which item and which state was drawn.
 * Parameter values 0..3 correspond to menu ids 1..4 in the image and drawable lists, and to button
 * indices 0..3 in the buttons widget.
 */
#include <gtest/gtest.h>

#include "framework/gui/ButtonsDropDownListWidget.h"
#include "framework/gui/DrawableDropDownList.h"
#include "framework/gui/ImageDropDownList.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/support/DesktopMouse.h"
#include "framework/gui/support/WidgetTestProcessor.h"
#include "support/WaitUntil.h"

#include <vector>

using vantel::test::WidgetTestProcessor;

namespace
{
    /** Every component of type T inside the desktop's windows (an open menu's items, say). */
    template <typename T>
    std::vector<T*> findAllOnDesktop()
    {
        // Collects every component that casts to T, searching depth first from each top-level
        // desktop window. Open menu items are found this way.
        std::vector<T*> found;

        // The recursive lambda must live in a std::function captured by reference so it can call
        // itself.
        std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
        {
            if (auto* t = dynamic_cast<T*> (&c))
                found.push_back (t);

            for (auto* child : c.getChildren())
                collect (*child);
        };

        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            collect (*desktop.getComponent (i));

        return found;
    }

    /** The parameter "mode" (0..3) with a gesture and change count, and a widget for it. */
    struct DropDownFixture : public ::testing::Test
    {
        DropDownFixture()
        {
            // The undo history is cleared, so canUndo checks only see what the test itself does.
            processor.getUndoManager().clearUndoHistory();
        }

        vantel::Param& mode()   { return *processor.getParamById ("mode"); }

        /** A host change, then the editor's refresh of the widget. */
        void automateAndRefresh (vantel::PluginWidget& widget, double value)
        {
            // changesBefore is recorded after the host's set, so expectNoWriteBack counts only
            // what the refresh causes.
            mode().setValue (value, vantel::paramSourceHost, nullptr);
            changesBefore = processor.changes;
            EXPECT_TRUE (widget.refreshIfNeeded());
            // Any asynchronous write-back is delivered before the caller checks for it.
            ASSERT_TRUE (movra_test::waitForPostedMessages());
        }

        /** Nothing was written back and no gesture opened since the last host change. */
        void expectNoWriteBack()
        {
            EXPECT_EQ (processor.changes, changesBefore);
            EXPECT_EQ (processor.gestureBegins, 0);
            EXPECT_EQ (processor.gestureEnds, 0);
            EXPECT_FALSE (processor.getUndoManager().canUndo());
        }

        /** A choice's effect: the value, one gesture, one undo step back to before. */
        void expectChoice (double value, double before)
        {
            // The gesture counts must be exactly 1, so the choice must be the test's only gesture.
            // Undo must restore the earlier value with no step left, which proves the choice was a
            // single transaction.
            EXPECT_EQ (mode().getValue(), value);
            EXPECT_EQ (processor.gestureBegins, 1);
            EXPECT_EQ (processor.gestureEnds, 1);
            ASSERT_TRUE (processor.getUndoManager().undo());
            EXPECT_EQ (mode().getValue(), before);
            EXPECT_FALSE (processor.getUndoManager().canUndo());
        }

        WidgetTestProcessor processor;
        vantel::VantelLookAndFeel lf;
        int changesBefore = 0;
    };

    // Rows differ in the red channel and states differ between red and green, so one pixel
    // identifies both the row and the state.
    const juce::Colour normalColours[] = { juce::Colour (0xff100000), juce::Colour (0xff200000),
                                           juce::Colour (0xff300000), juce::Colour (0xff400000) };
    const juce::Colour highlightColours[] = { juce::Colour (0xff001000), juce::Colour (0xff002000),
                                              juce::Colour (0xff003000), juce::Colour (0xff004000) };

    /** Four rows of 20 x 10 cells: normal at the left, highlighted at the right. */
    juce::Image makeSprite()
    {
        // The 40 x 40 image starts cleared. Row r covers y 10r..10r+9, with the normal cell at x
        // 0..19 and the highlighted cell at x 20..39.
        juce::Image sprite (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (sprite);

        for (int row = 0; row < 4; ++row)
        {
            g.setColour (normalColours[row]);
            g.fillRect (0, row * 10, 20, 10);
            g.setColour (highlightColours[row]);
            g.fillRect (20, row * 10, 20, 10);
        }

        return sprite;
    }

    juce::OwnedArray<juce::Drawable> makeDrawables()
    {
        juce::OwnedArray<juce::Drawable> drawables;

        // Each rectangle is 40 x 20, a 2:1 shape, filled with the row's normal colour.
        for (auto colour : normalColours)
        {
            auto* d = new juce::DrawablePath();
            juce::Path p;
            p.addRectangle (0.0f, 0.0f, 40.0f, 20.0f);
            d->setPath (p);
            d->setFill (colour);
            drawables.add (d);
        }

        return drawables;
    }

    juce::Colour centreColour (juce::Component& c)
    {
        const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
        // The pixel is read at the snapshot's centre, at scale 1.
        return image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
    }
}

//==============================================================================
TEST_F (DropDownFixture, ImageListRefreshShowsTheItemWithoutWritingBack)
{
    // The sprite has four rows at scale 2. A value of 0 selects item 1.
    vantel::ImageDropDownList list (processor, "mode", makeSprite(), 4, 2.0f);
    list.setSize (60, 30);
    list.refreshIfNeeded();
    EXPECT_EQ (list.getSelectedItem(), 1);

    automateAndRefresh (list, 2.0);
    // A value of 2 selects item 3, so the face shows row 2's normal and highlighted cells. The
    // point (5, 5) lies inside a 20 x 10 cell.
    EXPECT_EQ (list.getSelectedItem(), 3);
    EXPECT_EQ (list.getFaceImage().getPixelAt (5, 5), normalColours[2]);
    EXPECT_EQ (list.getFaceOverImage().getPixelAt (5, 5), highlightColours[2]);
    EXPECT_EQ (list.getFace().getNormalImage().getPixelAt (5, 5), normalColours[2]);
    EXPECT_EQ (list.getFace().getOverImage().getPixelAt (5, 5), highlightColours[2]);
    expectNoWriteBack();

    // The menu: one item per row with ids from 1, the current one ticked, cells at 1 / scale.
    const auto menu = list.createMenu();
    int count = 0;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++count)
    {
        const auto& item = it.getItem();
        EXPECT_EQ (item.itemID, count + 1);
        EXPECT_EQ (item.isTicked, count == 2);

        auto* custom = dynamic_cast<vantel::ImageDropDownList::ImageMenuItem*> (item.customComponent.get());
        ASSERT_NE (custom, nullptr);
        int w = 0, h = 0;
        custom->getIdealSize (w, h);
        // A 20 x 10 cell divided by the scale of 2 gives an ideal size of 10 x 5.
        EXPECT_EQ (w, 10);
        EXPECT_EQ (h, 5);
        EXPECT_EQ (custom->isTicked(), count == 2);
    }

    EXPECT_EQ (count, 4);

    const auto options = list.createMenuOptions();
    EXPECT_EQ (options.getTargetComponent(), &list);
    // The menu is at least as wide as the list. The current id 3 must be visible.
    EXPECT_EQ (options.getMinimumWidth(), 60);
    EXPECT_EQ (options.getMaximumNumColumns(), 1);
    EXPECT_EQ (options.getStandardItemHeight(), 24);
    EXPECT_EQ (options.getItemThatMustBeVisible(), 3);

    list.setSize (60, 8);
    // A list 30 tall gives a standard item height of 24, while one 8 tall gives 12.
    EXPECT_EQ (list.createMenuOptions().getStandardItemHeight(), 12);
}

TEST_F (DropDownFixture, ImageMenuItemsShowTheirHighlightedCellWhenHighlightedOrTicked)
{
    const auto sprite = makeSprite();
    const auto normal = sprite.getClippedImage ({ 0, 10, 20, 10 });
    const auto highlight = sprite.getClippedImage ({ 20, 10, 20, 10 });

    // Both items show sprite row 1. Only the second one starts ticked.
    vantel::ImageDropDownList::ImageMenuItem plain (normal, highlight, 20, 10, false);
    vantel::ImageDropDownList::ImageMenuItem ticked (normal, highlight, 20, 10, true);
    plain.setSize (40, 20);
    ticked.setSize (40, 20);

    EXPECT_EQ (centreColour (plain), normalColours[1]);
    // A ticked item shows its highlighted cell without being highlighted. The plain item switches
    // to it only once highlighted.
    EXPECT_EQ (centreColour (ticked), highlightColours[1]);
    plain.setHighlighted (true);
    EXPECT_EQ (centreColour (plain), highlightColours[1]);
}

TEST_F (DropDownFixture, ImageListChoiceInItsMenuSetsTheParameterOnceWithUndo)
{
    vantel::ImageDropDownList list (processor, "mode", makeSprite(), 4);
    list.setLookAndFeel (&lf);
    list.setSize (60, 30);
    list.refreshIfNeeded();

    vantel::test::OnDesktop window (list);
    vantel::test::DesktopMouse mouse (list);

    // One click opens the menu (the window holds the display: no other program takes its focus).
    std::vector<vantel::ImageDropDownList::ImageMenuItem*> items;
    mouse.singleClick (mouse.centreOf (list));
    EXPECT_TRUE (list.isPopupOpen());
    movra_test::waitUntil ([&] { items = findAllOnDesktop<vantel::ImageDropDownList::ImageMenuItem>(); return items.size() == 4; });
    ASSERT_EQ (items.size(), 4u);
    // Opening the menu writes nothing: the value is still 0 and no gesture has started.
    EXPECT_EQ (mode().getValue(), 0.0);
    EXPECT_EQ (processor.gestureBegins, 0);

    // A second click while the menu is open opens no second menu.
    list.buttonClicked (&list.getFace());
    // The face's click handler is called while the menu is open. It must leave the same four items
    // as the only ones.
    EXPECT_EQ (findAllOnDesktop<vantel::ImageDropDownList::ImageMenuItem>().size(), 4u);

    // The fourth item has id 4, which maps to value 3.
    items[3]->triggerMenuItem();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! list.isPopupOpen(); }));

    EXPECT_EQ (list.getSelectedItem(), 4);
    // The widget's own choice leaves no refresh pending.
    EXPECT_FALSE (list.isRefreshPending());
    expectChoice (3.0, 0.0);

    // Dismissing the menu chooses nothing.
    list.menuItemChosen (0);
    // Id 0 opens no gesture, so the count stays at the 1 from the earlier choice.
    EXPECT_EQ (processor.gestureBegins, 1);
    list.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (DropDownFixture, DrawableListRefreshShowsTheItemWithoutWritingBack)
{
    // The four 2:1 drawables become items 1..4.
    vantel::DrawableDropDownList list (processor, "mode", makeDrawables());
    list.setSize (40, 20);
    list.refreshIfNeeded();
    ASSERT_NE (list.getFace(), nullptr);
    EXPECT_EQ (list.getSelectedItem(), 1);

    automateAndRefresh (list, 1.0);
    // A value of 1 selects item 2, which fills the face and shows row 1's colour at the centre.
    EXPECT_EQ (list.getSelectedItem(), 2);
    EXPECT_EQ (list.getFace()->getBounds(), list.getLocalBounds());
    EXPECT_EQ (list.getFace()->getName(), juce::String());
    EXPECT_EQ (list.getFace()->getStyle(), juce::DrawableButton::ImageFitted);
    EXPECT_EQ (centreColour (*list.getFace()), normalColours[1]);
    expectNoWriteBack();

    // Items keep their position and take the widget's size.
    list.getItem (0)->setTopLeftPosition (3, 4);
    list.setSize (80, 30);
    // The item keeps the (3, 4) position set above and takes the list's new 80 x 30 size.
    EXPECT_EQ (list.getItem (0)->getBounds(), juce::Rectangle<int> (3, 4, 80, 30));
    EXPECT_EQ (list.getFace()->getBounds(), juce::Rectangle<int> (0, 0, 80, 30));

    const auto menu = list.createMenu();
    int count = 0;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++count)
    {
        auto* custom = dynamic_cast<vantel::DrawableDropDownList::DrawableMenuItem*> (it.getItem().customComponent.get());
        ASSERT_NE (custom, nullptr);
        EXPECT_EQ (it.getItem().itemID, count + 1);
        // Only index 1, which is the current item 2, is ticked. Every item's ideal size is the
        // list's 80 x 30.
        EXPECT_EQ (custom->isTicked(), count == 1);

        int w = 0, h = 0;
        custom->getIdealSize (w, h);
        EXPECT_EQ (w, 80);
        EXPECT_EQ (h, 30);
    }

    EXPECT_EQ (count, 4);
}

TEST_F (DropDownFixture, DrawableMenuItemsFitTheirDrawableInsideATenthMargin)
{
    auto copy = makeDrawables()[0]->createCopy();
    copy->setSize (100, 50);
    // This item is built unticked and with no look-and-feel applied.
    vantel::DrawableDropDownList::DrawableMenuItem item (std::move (copy), false);
    item.setSize (100, 50);

    const auto image = item.createComponentSnapshot (item.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (50, 25), normalColours[0]);
    // The margin pixels here are opaque black.
    EXPECT_EQ (image.getPixelAt (5, 25), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (50, 2), juce::Colour (0xff000000));

    // The 80 x 40 inner area holds the 2:1 drawable exactly.
    EXPECT_EQ (image.getPixelAt (11, 6), normalColours[0]);
    EXPECT_EQ (image.getPixelAt (89, 44), normalColours[0]);
    EXPECT_EQ (image.getPixelAt (91, 25), juce::Colour (0xff000000));

    item.setHighlighted (true);
    // Highlighting turns the margin to 0xff555555.
    EXPECT_EQ (item.createComponentSnapshot (item.getLocalBounds(), true, 1.0f).getPixelAt (5, 25), juce::Colour (0xff555555));
}

TEST_F (DropDownFixture, DrawableListChoiceInItsMenuSetsTheParameterOnceWithUndo)
{
    vantel::DrawableDropDownList list (processor, "mode", makeDrawables());
    list.setLookAndFeel (&lf);
    list.setSize (40, 20);
    list.refreshIfNeeded();

    vantel::test::OnDesktop window (list);
    vantel::test::DesktopMouse mouse (list);
    std::vector<vantel::DrawableDropDownList::DrawableMenuItem*> items;
    mouse.singleClick (mouse.centreOf (list));
    EXPECT_TRUE (list.isPopupOpen());
    movra_test::waitUntil ([&] { items = findAllOnDesktop<vantel::DrawableDropDownList::DrawableMenuItem>(); return items.size() == 4; });
    ASSERT_EQ (items.size(), 4u);
    // The third item maps to value 2.
    items[2]->triggerMenuItem();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! list.isPopupOpen(); }));

    EXPECT_EQ (list.getSelectedItem(), 3);
    expectChoice (2.0, 0.0);
    list.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (DropDownFixture, ButtonsListWidgetRefreshSelectsWithoutWritingBackAndAChoiceSetsTheParameter)
{
    juce::Array<juce::Button*> buttons;
    for (auto* name : { "Soft", "Hard", "Fold", "Crush" })
        buttons.add (new juce::TextButton (name));

    // Here the four buttons are indexed from 0 and follow the parameter's value directly.
    vantel::ButtonsDropDownListWidget widget (processor, "mode", buttons, nullptr, 2);
    widget.setSize (80, 24);
    widget.refreshIfNeeded();
    // The list fills the whole widget.
    EXPECT_EQ (widget.getList().getBounds(), widget.getLocalBounds());

    automateAndRefresh (widget, 3.0);
    // A value of 3 selects index 3, whose button text "Crush" becomes the face's text.
    EXPECT_EQ (widget.getList().getSelectedIndex(), 3);
    EXPECT_EQ (widget.getList().getFace()->getButtonText(), "Crush");
    expectNoWriteBack();

    // A choice in the popup: one transaction, one gesture.
    widget.getList().getPopup().getButton (1)->triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return mode().getValue() == 1.0; }));
    EXPECT_EQ (widget.getList().getFace()->getButtonText(), "Hard");
    EXPECT_FALSE (widget.isRefreshPending());
    expectChoice (1.0, 3.0);

    // The widget's button colours reach the list's buttons.
    widget.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff123456));
    widget.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff654321));
    EXPECT_EQ (widget.getList().getPopup().getButton (2)->findColour (juce::TextButton::textColourOnId).getARGB(), 0xff123456u);
    EXPECT_EQ (widget.getList().getPopup().getButton (0)->findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xff654321u);
}
