/*
 * Builds one radio-group text button per step of the bound parameter, numbered from 0, and keeps
 * the checked tab and the parameter in step both ways. A click that turns a tab on writes that
 * tab's index as the value inside an undo transaction and a change gesture, and updateFromParam
 * checks the tab whose index is the value. addTabButton can later swap any tab for another button,
 * taking over its state. Per-tab tooltips are applied on hover, and resized lays the tabs out in
 * numRows rows.
 */
#include "framework/gui/TabWidget.h"

#include "framework/core/PluginProcessor.h"

#include <cmath>

namespace vantel
{

TabWidget::TabWidget (PluginProcessor& p, const juce::String& paramID)
    : PluginWidget (p, paramID),
      undoManager (&p.getUndoManager())
{
    auto* param = getParam();

    if (param != nullptr)
    {
        // A bool parameter gets two tabs; otherwise the count is the number of whole steps plus
        // one, so range 4 with step 1 gives floor(4) = 4 and tabs 0 to 4.
        const double steps = param->getType() == paramTypeBool ? 1.0 : std::floor (param->getRange() / param->getStep());

        // The upper bound keeps the int cast and the inclusive loop from overflowing; a negative
        // or NaN step count fails the test and makes no tabs.
        if (steps >= 0.0 && steps <= 2147483646.0)
            for (int i = 0; i <= (int) steps; ++i)
            {
                auto* tab = new juce::TextButton (juce::String (i));
                tab->setButtonText (juce::String (i));
                addTabButton (i, tab);
            }

        param->addListener (this);
    }
}

TabWidget::~TabWidget()
{
    // Listeners are detached while the buttons still exist, because buttons.clear() deletes them.
    for (auto* b : buttons)
    {
        b->removeMouseListener (this);
        b->removeListener (this);
    }

    if (auto* param = getParam())
        param->removeListener (this);

    buttons.clear();
}

void TabWidget::addTabButton (int index, juce::Button* b)
{
    b->setClickingTogglesState (true);
    b->setRadioGroupId (radioGroup, juce::dontSendNotification);
    // Removing before adding registers the widget once, even when the button was already attached.
    b->removeMouseListener (this);
    b->addMouseListener (this, false);
    b->removeListener (this);
    b->addListener (this);

    // An index past the end yields nullptr here, so there is nothing to take over.
    if (auto* previous = buttons[index])
    {
        previous->removeMouseListener (this);
        previous->removeListener (this);
        b->setToggleState (previous->getToggleState(), juce::dontSendNotification);
        b->setTooltip (previous->getTooltip());
    }

    // An index outside the list appends, so the new tab gets the next free index, not the one
    // asked for; set() deletes the replaced button.
    if (juce::isPositiveAndBelow (index, buttons.size()))
        buttons.set (index, b, true);
    else
        buttons.add (b);

    addAndMakeVisible (b);
    resized();
}

void TabWidget::setTabTooltip (int index, const juce::String& text)
{
    // As with tabs, an index past the end appends at the next position; a negative index is
    // ignored.
    if (index >= tabTooltips.size())
        tabTooltips.add (text);
    else if (index >= 0)
        tabTooltips.set (index, text);
}

void TabWidget::setNumRows (int rows)
{
    if (rows == numRows)
        return;

    numRows = rows;
    resized();
}

void TabWidget::updateFromParam()
{
    // The value is truncated to a tab index; a value with no tab leaves the checked tab unchanged,
    // and the radio group unchecks the others.
    const int i = (int) getParam()->getValue();

    if (auto* b = buttons[i])
        b->setToggleState (true, juce::dontSendNotification);

    repaint();
}

void TabWidget::buttonClicked (juce::Button* b)
{
    // The tab that a click turns off also reports; only the tab turned on writes the value.
    if (! b->getToggleState())
        return;

    auto* param = getParam();
    // A button not in the list writes 0.
    const int index = juce::jmax (0, buttons.indexOf (b));

    undoManager->beginNewTransaction();
    processor.beginParamChangeGesture (param);
    setParamValueFromGesture ((double) index, undoManager);
    processor.endParamChangeGesture (param);
}

void TabWidget::mouseEnter (const juce::MouseEvent& e)
{
    // The tabs send their mouse events here, so eventComponent is the tab that was entered.
    const int i = buttons.indexOf (dynamic_cast<juce::Button*> (e.eventComponent));

    if (i >= 0 && i < tabTooltips.size())
    {
        setTooltip (tabTooltips[i]);
        buttons[i]->setTooltip (tabTooltips[i]);
    }

    PluginWidget::mouseEnter (e);
}

void TabWidget::resized()
{
    // Without tabs there is nothing to lay out; with fewer tabs than rows each row holds one.
    if (buttons.isEmpty())
        return;

    const int rows = juce::jmax (1, numRows);
    const int rowHeight = getHeight() / rows;
    // For example, 6 tabs in 2 rows give 3 per row, so tab 4 lands in column 1 of row 1.
    const int perRow = juce::jmax (1, buttons.size() / rows);
    const int tabWidth = getWidth() / perRow;

    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds ((i % perRow) * tabWidth, (i / perRow) * rowHeight, tabWidth, rowHeight);
}

} // namespace vantel
