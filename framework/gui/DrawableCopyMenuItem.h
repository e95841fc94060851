#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace vantel
{

/** A menu item that shows a copy of a drawable as its child: the copy's size is the item's ideal
    size, and the item fits the copy, centred, into the area its own layout chooses. */
class DrawableCopyMenuItem : public juce::PopupMenu::CustomComponent
{
public:
    void getIdealSize (int& idealWidth, int& idealHeight) override;

    bool isTicked() const noexcept          { return ticked; }
    juce::Drawable* getDrawable() const     { return drawable.get(); }

    /** Makes the menu item for a copy of a drawable. */
    using ItemMaker = std::function<DrawableCopyMenuItem* (std::unique_ptr<juce::Drawable> copy, bool ticked)>;

    /** A menu of copies of the drawables at the given size: item n (from 1) shows drawable n - 1,
        and the chosen item is ticked. */
    static juce::PopupMenu createMenu (const juce::OwnedArray<juce::Drawable>& drawables, int width, int height,
                                       int chosenItem, const ItemMaker& makeItem);

protected:
    DrawableCopyMenuItem (std::unique_ptr<juce::Drawable> drawableCopy, bool isTicked);

    /** Highlighted under the pointer, or ticked: the item then shows as chosen. */
    bool looksChosen() const                { return isItemHighlighted() || ticked; }

    /** Fits the copy into area; an empty area hides it. */
    void fitDrawable (juce::Rectangle<float> area);

private:
    std::unique_ptr<juce::Drawable> drawable;
    int width, height;
    bool ticked;

    JUCE_DECLARE_NON_COPYABLE (DrawableCopyMenuItem)
};

} // namespace vantel
