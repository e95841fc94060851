#pragma once

#include "framework/gui/ChoiceDropDownList.h"
#include "framework/gui/DrawableCopyMenuItem.h"

#include <memory>

namespace vantel
{

/** A drop-down list of drawables bound to a choice parameter: the face shows the chosen item,
    a click opens a menu of all items. Item n (from 1) stands for the parameter value n - 1. Only
    a choice in the menu sets the parameter; a refresh only shows its value.
*/
class DrawableDropDownList : public ChoiceDropDownList
{
public:
    //==============================================================================
    /** One item of the menu: a copy of its drawable on a dark background. */
    class DrawableMenuItem : public DrawableCopyMenuItem
    {
    public:
        /** The copy's size is the item's ideal size. */
        DrawableMenuItem (std::unique_ptr<juce::Drawable> drawableCopy, bool isTicked);

        void paint (juce::Graphics&) override;
        void resized() override;
    };

    //==============================================================================
    DrawableDropDownList (PluginProcessor&, const juce::String& paramID, juce::OwnedArray<juce::Drawable> items);
    ~DrawableDropDownList() override;

    int getItemCount() const override               { return items.size(); }
    juce::DrawableButton* getFace() const noexcept  { return face.get(); }
    juce::Drawable* getItem (int index) const       { return items[index]; }

    juce::PopupMenu createMenu() const override;

    //==============================================================================
    void updateFromParam() override;
    void resized() override;

private:
    void showItem (int item) override;
    juce::Button* getFaceButton() override          { return face.get(); }

    std::unique_ptr<juce::DrawableButton> face;
    juce::OwnedArray<juce::Drawable> items;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawableDropDownList)
};

} // namespace vantel
