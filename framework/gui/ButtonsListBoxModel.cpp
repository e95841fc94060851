/*
 * Supplies a list box with one button component per item string. A row's component is reused when
 * it is already a ButtonListBoxComponent and built otherwise. Each refresh restyles the button
 * from the row's selection and the owner's selection mode, and every selection change is passed to
 * change listeners synchronously.
 */
#include "framework/gui/ButtonsListBoxModel.h"

#include "framework/gui/ButtonListBoxComponent.h"
#include "framework/gui/ButtonsListBox.h"

namespace vantel
{

ButtonsListBoxModel::ButtonsListBoxModel (ButtonsListBox* ownerToUse, int buttonKind)
    : kind (buttonKind), owner (ownerToUse)
{
}

int ButtonsListBoxModel::getNumRows()
{
    return items.size();
}

juce::Component* ButtonsListBoxModel::refreshComponentForRow (int row, bool isRowSelected, juce::Component* existing)
{
    auto* rowComponent = dynamic_cast<ButtonListBoxComponent*> (existing);

    if (rowComponent == nullptr)
    {
        // A component of any other type is not reused, so it is deleted here before a new row is
        // built; a row index outside the items gets no component.
        delete existing;

        if (! juce::isPositiveAndBelow (row, items.size()))
            return nullptr;

        rowComponent = new ButtonListBoxComponent (items[row], kind);
    }

    auto& button = rowComponent->getButton();
    // With a live owner in single-selection mode, every row button joins radio group 1; otherwise
    // group 0 leaves the buttons independent. An owner that has been destroyed counts as multiple
    // selection.
    const bool singleChoice = owner != nullptr && ! owner->isMultipleSelectionEnabled();
    button.setRadioGroupId (singleChoice ? 1 : 0, juce::dontSendNotification);
    button.setButtonText (items[row]);
    button.setToggleState (isRowSelected, juce::dontSendNotification);
    rowComponent->setRow (row);

    return rowComponent;
}

void ButtonsListBoxModel::selectedRowsChanged (int)
{
    sendSynchronousChangeMessage();
}

} // namespace vantel
