/*
 * Owns a set of buttons and shows them in a popup menu as rows of side-by-side buttons, columns
 * buttons per row. createMenu hands each row's buttons to a MultipleButtonMenuItem, which
 * reparents them, gives them equal slices and follows the hover with a repaint timer while the row
 * is highlighted. A click on a button reaches buttonClicked, which closes the menu and goes
 * through setSelectedIndex to untoggle the rest and notify listeners. show() opens one popup at a
 * time, guarded by the showing flag.
 */
#include "framework/gui/ButtonsPopupMenu.h"

#include "framework/gui/PopupMenuOwnership.h"

namespace vantel
{

//==============================================================================
ButtonsPopupMenu::MultipleButtonMenuItem::MultipleButtonMenuItem (const juce::Array<juce::Button*>& rowButtons)
    : juce::PopupMenu::CustomComponent (false)
{
    for (auto* b : rowButtons)
    {
        buttons.add (b);
        // addAndMakeVisible moves the button out of its current parent into this row. The row
        // holds only weak references, so getButton yields null for a deleted button.
        addAndMakeVisible (b);
    }
}

void ButtonsPopupMenu::MultipleButtonMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    if (auto* first = getButton (0))
    {
        // createMenu sized every button to the target's bounds, so three buttons under an
        // 80-pixel-wide target ask for 240 pixels by the target's height.
        idealWidth = first->getWidth() * buttons.size();
        idealHeight = first->getHeight();
    }
}

void ButtonsPopupMenu::MultipleButtonMenuItem::resized()
{
    if (buttons.isEmpty())
        return;

    const int w = getWidth() / buttons.size();

    // Each button gets an equal slice and the division drops the remainder: a width of 100 with 3
    // buttons gives slices of 33, leaving 1 pixel unused at the right.
    for (int i = buttons.size(); --i >= 0;)
        if (auto* b = getButton (i))
            b->setBounds (i * w, 0, w, getHeight());
}

void ButtonsPopupMenu::MultipleButtonMenuItem::updateHover (bool rowHighlighted, int dx)
{
    const int w = buttons.isEmpty() ? 0 : getWidth() / buttons.size();

    for (int i = 0; i < buttons.size(); ++i)
    {
        auto* b = getButton (i);

        if (b == nullptr || b->isDown())
            continue;

        // Slice i covers dx in (i*w, (i+1)*w]: with w 33, dx 40 lights button 1. Pressed buttons
        // were skipped above, so their down state survives.
        const bool over = rowHighlighted && i * w < dx && dx <= (i + 1) * w;
        b->setState (over ? juce::Button::buttonOver : juce::Button::buttonNormal);
    }
}

void ButtonsPopupMenu::MultipleButtonMenuItem::paint (juce::Graphics&)
{
    if (! isItemHighlighted())
    {
        stopTimer();
        updateHover (false, 0);
        return;
    }

    // The main mouse position on screen becomes an offset from this row's left edge.
    const int dx = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt().x
                     - getScreenX();
    updateHover (true, dx);

    // While the row is highlighted, a 40 ms timer repaints it so the hover keeps following the
    // mouse; the unhighlighted branch above stops the timer again.
    if (! isTimerRunning())
        startTimer (40);
}

//==============================================================================
ButtonsPopupMenu::ButtonsPopupMenu (const juce::Array<juce::Button*>& buttonsToOwn, int numColumns)
    : columns (juce::jmax (1, numColumns))
{
    for (auto* b : buttonsToOwn)
    {
        if (b == nullptr)
            continue;

        // Each non-null button stays a hidden child of this component until a menu row reparents
        // it. This component listens to each button, so a click inside the popup arrives in
        // buttonClicked.
        buttons.add (b);
        b->addListener (this);
        addChildComponent (b);
    }
}

ButtonsPopupMenu::~ButtonsPopupMenu()
{
    for (auto* b : buttons)
        b->removeListener (this);
}

juce::PopupMenu ButtonsPopupMenu::createMenu (juce::Component& target)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&target.getLookAndFeel());

    const int numButtons = buttons.size();
    // With 7 buttons and 3 columns: rows 2, remainder 1, giving item 1 with buttons 0 to 2, item 2
    // with buttons 3 to 5 and item 3 with button 6.
    const int rows = numButtons / columns;
    const int remainder = numButtons % columns;

    for (auto* b : buttons)
        b->setBounds (target.getBounds());

    auto addRow = [&] (int itemID, int first, int count)
    {
        juce::Array<juce::Button*> rowButtons;

        for (int i = first; i < first + count; ++i)
            rowButtons.add (buttons[i]);

        menu.addCustomItem (itemID, std::make_unique<MultipleButtonMenuItem> (rowButtons));
    };

    for (int i = 0; i < rows; ++i)
        addRow (i + 1, i * columns, columns);

    if (remainder != 0)
        addRow (rows + 1, rows * columns, remainder);

    return menu;
}

juce::PopupMenu::Options ButtonsPopupMenu::adjustOptions (const juce::PopupMenu::Options& options) const
{
    // Row items carry the IDs 1 .. rows + 1, so the row that holds the selected button is kept in view.
    const int visibleRow = selectedIndex >= 0 ? selectedIndex / columns + 1 : 0;

    // With 3 columns, selected index 4 keeps row item 2 in view; with no selection, 0 is passed.
    return options.withItemThatMustBeVisible (visibleRow)
                  .withMaximumNumColumns (columns);
}

void ButtonsPopupMenu::show (juce::Component& target, const juce::PopupMenu::Options& options)
{
    if (showing)
        return;

    showing = true;

    auto menu = createMenu (target);
    // The weak reference lets the async callback clear showing only while this menu still exists.
    // The result is ignored because choices arrive through buttonClicked instead.
    juce::WeakReference<ButtonsPopupMenu> safeThis (this);

    menu.showMenuAsync (adjustOptions (options), [safeThis] (int)
    {
        if (auto* self = safeThis.get())
            self->showing = false;
    });
}

void ButtonsPopupMenu::setSelectedIndex (int index, bool notify)
{
    // Choosing the current index again only restores its button's tick and sends no notification.
    if (index == selectedIndex)
    {
        if (auto* b = buttons[index])
            b->setToggleState (true, juce::dontSendNotification);

        return;
    }

    selectedIndex = index;

    // Every other button is untoggled silently. An index of -1 or out of range matches no button,
    // so all end up untoggled and buttons[index] yields null below.
    for (int i = 0; i < buttons.size(); ++i)
        if (i != index)
            buttons[i]->setToggleState (false, juce::dontSendNotification);

    if (auto* b = buttons[index])
        b->setToggleState (true, juce::dontSendNotification);

    if (notify)
        listeners.call ([this, index] (Listener& l) { l.buttonsPopupMenuItemChosen (this, index); });
}

void ButtonsPopupMenu::buttonClicked (juce::Button* b)
{
    const int index = buttons.indexOf (b);

    if (index < 0)
        return;

    // Only the menu that shows the button, so another editor's menus stay open; a menu made
    // without the framework's look-and-feel cannot be told apart from the others.
    if (! PopupMenuOwnership::closeMenuHolding (*b))
        juce::PopupMenu::dismissAllActiveMenus();

    // Listeners hear of a click only after the menu has been asked to close.
    setSelectedIndex (index, true);
}

void ButtonsPopupMenu::resized()
{
    // Buttons follow this component's size while they are its children.
    for (auto* b : buttons)
        b->setSize (getWidth(), getHeight());
}

void ButtonsPopupMenu::lookAndFeelChanged()
{
    // The look-and-feel is set on each button directly, so it still holds while the buttons sit in
    // popup rows and no longer inherit it from this component.
    for (auto* b : buttons)
        if (&b->getLookAndFeel() != &getLookAndFeel())
            b->setLookAndFeel (&getLookAndFeel());
}

} // namespace vantel
