#pragma once

#include "framework/gui/ChoiceDropDownList.h"

namespace vantel
{

/** A drop-down list of images bound to a choice parameter: the face shows the chosen item's
    image, a click opens a menu of all items.

    The items come from one sprite: one row per item, each row a normal cell at the left and a
    highlighted cell right of it. Item n (from 1) stands for the parameter value n - 1. Only a
    choice in the menu sets the parameter; a refresh only shows its value.
*/
class ImageDropDownList : public ChoiceDropDownList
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

    int getItemCount() const override               { return itemCount; }
    juce::ImageButton& getFace() noexcept           { return face; }
    const juce::Image& getFaceImage() const noexcept        { return faceImage; }
    const juce::Image& getFaceOverImage() const noexcept    { return faceOverImage; }

    juce::PopupMenu createMenu() const override;

    //==============================================================================
    void updateFromParam() override;
    void resized() override;

private:
    void showItem (int item) override;
    juce::Button* getFaceButton() override          { return &face; }
    juce::Image cell (int item, int column) const;

    juce::ImageButton face;
    juce::Image sprite;
    int itemCount, cellWidth, cellHeight;
    juce::Image faceImage, faceOverImage;
    float scale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageDropDownList)
};

} // namespace vantel
