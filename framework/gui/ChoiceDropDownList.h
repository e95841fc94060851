#pragma once

#include "framework/gui/PluginWidget.h"

namespace vantel
{

/** What the framework's drop-down lists bound to a choice parameter share: a face that shows the
    chosen item and opens a menu of all items on a click (one menu at a time). Item n (from 1)
    stands for the parameter value n - 1. Only a choice in the menu sets the parameter, in an undo
    transaction and a host gesture of its own; a refresh only shows the value.
*/
class ChoiceDropDownList : public PluginWidget,
                           public juce::Button::Listener
{
public:
    ~ChoiceDropDownList() override;

    /** Shows item (from 1) and sets the parameter to item - 1 inside a gesture (a menu choice). */
    void select (int item);

    int getSelectedItem() const noexcept            { return selectedItem; }
    bool isPopupOpen() const noexcept               { return popupOpen; }
    virtual int getItemCount() const = 0;

    /** The menu a click on the face opens, and the options it is shown with. */
    virtual juce::PopupMenu createMenu() const = 0;
    juce::PopupMenu::Options createMenuOptions();

    /** What a menu result does: 0 nothing, n selects item n in a new transaction. */
    void menuItemChosen (int result);

    void buttonClicked (juce::Button*) override;

protected:
    ChoiceDropDownList (PluginProcessor&, const juce::String& paramID);

    /** Shows item (from 1) on the face and makes it the selected item. */
    virtual void showItem (int item) = 0;

    /** The button whose click opens the menu. */
    virtual juce::Button* getFaceButton() = 0;

    juce::UndoManager* undoManager;
    bool popupOpen = false;
    int selectedItem = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceDropDownList)
};

} // namespace vantel
