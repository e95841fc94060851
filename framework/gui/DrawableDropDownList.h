#pragma once

#include "framework/gui/PluginWidget.h"

#include <memory>

namespace vantel
{

/** A drop-down list of drawables bound to a choice parameter: the face shows the chosen item,
    a click opens a menu of all items. Item n (from 1) stands for the parameter value n - 1. Only
    a choice in the menu sets the parameter; a refresh only shows its value.
*/
class DrawableDropDownList : public PluginWidget,
                             public juce::Button::Listener
{
public:
    //==============================================================================
    /** One item of the menu: a copy of its drawable on a dark background. */
    class DrawableMenuItem : public juce::PopupMenu::CustomComponent
    {
    public:
        /** The copy's size is the item's ideal size. */
        DrawableMenuItem (std::unique_ptr<juce::Drawable> drawableCopy, bool isTicked);

        void getIdealSize (int& idealWidth, int& idealHeight) override;
        void paint (juce::Graphics&) override;
        void resized() override;

        bool isTicked() const noexcept          { return ticked; }
        juce::Drawable* getDrawable() const     { return drawable.get(); }

    private:
        std::unique_ptr<juce::Drawable> drawable;
        int width, height;
        bool ticked;
    };

    //==============================================================================
    DrawableDropDownList (PluginProcessor&, const juce::String& paramID, juce::OwnedArray<juce::Drawable> items);
    ~DrawableDropDownList() override;

    /** Shows item (from 1) and sets the parameter to item - 1 inside a gesture (a menu choice). */
    void select (int item);

    int getSelectedItem() const noexcept            { return selectedItem; }
    int getItemCount() const noexcept               { return items.size(); }
    bool isPopupOpen() const noexcept               { return popupOpen; }
    juce::DrawableButton* getFace() const noexcept  { return face.get(); }
    juce::Drawable* getItem (int index) const       { return items[index]; }

    juce::PopupMenu createMenu() const;
    juce::PopupMenu::Options createMenuOptions();

    /** What a menu result does: 0 nothing, n selects item n in a new transaction. */
    void menuItemChosen (int result);

    //==============================================================================
    void updateFromParam() override;
    void buttonClicked (juce::Button*) override;
    void resized() override;

private:
    void showItem (int item);

    juce::UndoManager* undoManager;
    std::unique_ptr<juce::DrawableButton> face;
    juce::OwnedArray<juce::Drawable> items;
    bool popupOpen = false;
    int selectedItem = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawableDropDownList)
};

} // namespace vantel
