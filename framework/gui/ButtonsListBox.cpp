/*
 * Owns a ListBox and its model. The items array is the source of the rows, and refreshItems pushes
 * it to the model. The model's change broadcasts reach changeListenerCallback, which reports the
 * first selected row and the state of every row. resized picks a row height from the look-and-feel
 * and the component height.
 */
#include "framework/gui/ButtonsListBox.h"

#include "framework/gui/ButtonsListBoxModel.h"
#include "framework/gui/VantelColourIds.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

ButtonsListBox::ButtonsListBox()
    : listBox ({}, nullptr)
{
    // Made here, once the weak-reference master of this list box exists.
    model = std::make_unique<ButtonsListBoxModel> (this, ButtonsListBoxModel::tickBoxButton);
    addAndMakeVisible (listBox);
    listBox.setModel (model.get());
    model->addChangeListener (this);
    colourChanged();
}

ButtonsListBox::~ButtonsListBox()
{
    model->removeChangeListener (this);
    // The model member is destroyed before listBox, so the list box is detached from it first.
    listBox.setModel (nullptr);
}

void ButtonsListBox::addItem (const juce::String& text)
{
    // Duplicate text is ignored, but the list is refreshed either way.
    items.addIfNotAlreadyThere (text);
    refreshItems();
}

void ButtonsListBox::refreshItems()
{
    model->setItems (items);
    listBox.updateContent();
}

void ButtonsListBox::setMultipleSelectionEnabled (bool shouldBeEnabled)
{
    multipleSelection = shouldBeEnabled;
    listBox.setMultipleSelectionEnabled (shouldBeEnabled);
}

void ButtonsListBox::selectRow (int row)
{
    // In single-choice mode, other rows are deselected first.
    listBox.selectRow (row, true, ! multipleSelection);
}

void ButtonsListBox::deselectRow (int row)
{
    listBox.deselectRow (row);
}

void ButtonsListBox::setHeightToFitRows (int rowHeightToFit)
{
    // With no items, the height becomes 0.
    setSize (getWidth(), rowHeightToFit * items.size());
}

void ButtonsListBox::resized()
{
    listBox.setBounds (getLocalBounds());

    auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel());

    // Under any other look-and-feel, the row height is left unchanged.
    if (lf == nullptr)
        return;

    // The row height is the largest of 1, the look-and-feel minimum and an even share of the
    // height: 200 pixels with 8 items and a minimum of 20 gives max(1, 20, 25) = 25.
    const int minimum = lf->getButtonsListBoxRowHeight (*this);
    const int fill = items.isEmpty() ? 0 : juce::roundToInt ((float) getHeight() / (float) items.size());
    listBox.setRowHeight (juce::jmax (1, minimum, fill));
}

void ButtonsListBox::paint (juce::Graphics& g)
{
    g.fillAll (findColour (VantelColourIds::buttonsListBoxBackgroundColourId));
}

void ButtonsListBox::colourChanged()
{
    // The component is marked opaque only when the background is fully opaque.
    setOpaque (findColour (VantelColourIds::buttonsListBoxBackgroundColourId).getAlpha() == 255);
    repaint();
}

void ButtonsListBox::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const int selectedRow = listBox.getSelectedRow();

    juce::Array<bool> states;

    for (int i = 0; i < items.size(); ++i)
        states.add (listBox.isRowSelected (i));

    // Text is empty when no row is selected.
    const auto text = juce::isPositiveAndBelow (selectedRow, items.size()) ? items[selectedRow] : juce::String();

    // Listeners first hear the selected row, then all the states.
    listeners.call ([&] (Listener& l) { l.buttonsListBoxButtonClicked (this, text, selectedRow); });
    listeners.call ([&] (Listener& l) { l.buttonsListBoxStatesChanged (this, items, states); });
}

} // namespace vantel
