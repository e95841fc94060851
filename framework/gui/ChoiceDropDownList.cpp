/*
 * Binds a drop-down face to a choice parameter. A click on the face opens the subclass's menu
 * asynchronously. A menu choice then goes through menuItemChosen and select, which show the item
 * and set the parameter inside its own undo transaction and host gesture.
 */
#include "framework/gui/ChoiceDropDownList.h"

#include "framework/core/PluginProcessor.h"

namespace vantel
{

ChoiceDropDownList::ChoiceDropDownList (PluginProcessor& p, const juce::String& paramID)
    : PluginWidget (p, paramID),
      undoManager (&p.getUndoManager())
{
    getParam()->addListener (this);
}

ChoiceDropDownList::~ChoiceDropDownList()
{
    getParam()->removeListener (this);
}

void ChoiceDropDownList::select (int item)
{
    showItem (item);

    processor.beginParamChangeGesture (getParam());
    // Items count from 1, so item 3 sets the value 2.0.
    setParamValueFromGesture ((double) (item - 1), undoManager);
    processor.endParamChangeGesture (getParam());
}

juce::PopupMenu::Options ChoiceDropDownList::createMenuOptions()
{
    // Item height follows the face, clamped to 12..24: a 30-pixel face gives 24, a 10-pixel face
    // 12. The selected item's ID is kept in view.
    return juce::PopupMenu::Options()
             .withTargetComponent (this)
             .withTargetScreenArea (getScreenBounds())
             .withItemThatMustBeVisible (selectedItem)
             .withMinimumWidth (getWidth())
             .withMaximumNumColumns (1)
             .withStandardItemHeight (juce::jlimit (12, 24, getHeight()));
}

void ChoiceDropDownList::buttonClicked (juce::Button* button)
{
    // popupOpen blocks a second menu until the callback has run.
    if (button != getFaceButton() || popupOpen)
        return;

    popupOpen = true;
    juce::Component::SafePointer<ChoiceDropDownList> safeThis (this);

    // The SafePointer skips the result if the list was destroyed while the menu was open.
    createMenu().showMenuAsync (createMenuOptions(), [safeThis] (int result)
    {
        if (auto* list = safeThis.getComponent())
            list->menuItemChosen (result);
    });
}

void ChoiceDropDownList::menuItemChosen (int result)
{
    popupOpen = false;

    // Result 0, a dismissed menu, clears popupOpen but changes nothing; IDs past the item count
    // are ignored too.
    if (result == 0 || result > getItemCount())
        return;

    undoManager->beginNewTransaction();
    select (result);
}

} // namespace vantel
