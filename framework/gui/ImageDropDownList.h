#pragma once

#include "framework/gui/PluginWidget.h"

namespace vantel
{

/** A drop-down list of images bound to a choice parameter: the face shows the chosen item's
    image, a click opens a menu of all items.

    The items come from one sprite: one row per item, each row a normal cell at the left and a
    highlighted cell right of it. Item n (from 1) stands for the parameter value n - 1. Only a
    choice in the menu sets the parameter; a refresh only shows its value.
*/
class ImageDropDownList : public PluginWidget,
                          public juce::Button::Listener
{
public:
    //==============================================================================
    /** One item of the menu: its normal and highlighted cells. */
    class ImageMenuItem : public juce::PopupMenu::CustomComponent
    {
    public:
        ImageMenuItem (const juce::Image& normal, const juce::Image& highlight, int idealWidth, int idealHeight,
                       bool isTicked);

        void getIdealSize (int& idealWidth, int& idealHeight) override;
        void paint (juce::Graphics&) override;

        bool isTicked() const noexcept      { return ticked; }

    private:
        juce::Image normalImage, highlightImage;
        int width, height;
        bool ticked;
    };

    //==============================================================================
    /** scale divides the cells' size in the menu. */
    ImageDropDownList (PluginProcessor&, const juce::String& paramID, const juce::Image& sprite, int itemCount,
                       float scale = 1.0f);
    ~ImageDropDownList() override;

    /** Shows item (from 1) and sets the parameter to item - 1 inside a gesture (a menu choice). */
    void select (int item);

    int getSelectedItem() const noexcept            { return selectedItem; }
    int getItemCount() const noexcept               { return itemCount; }
    bool isPopupOpen() const noexcept               { return popupOpen; }
    juce::ImageButton& getFace() noexcept           { return face; }
    const juce::Image& getFaceImage() const noexcept        { return faceImage; }
    const juce::Image& getFaceOverImage() const noexcept    { return faceOverImage; }

    /** The menu a click on the face opens, and the options it is shown with. */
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
    juce::Image cell (int item, int column) const;

    juce::UndoManager* undoManager;
    juce::ImageButton face;
    juce::Image sprite;
    int itemCount, cellWidth, cellHeight;
    bool popupOpen = false;
    int selectedItem = 0;
    juce::Image faceImage, faceOverImage;
    float scale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageDropDownList)
};

} // namespace vantel
