/*
 * Builds popup menus whose items each show a copy of a drawable. createMenu copies each drawable
 * at the requested size, and every item reports that size as its ideal size and fits the copy into
 * the area a subclass passes to fitDrawable.
 */
#include "framework/gui/DrawableCopyMenuItem.h"

namespace vantel
{

// The size is read from the copy once, here. A null copy gives a 0 x 0 item with no child.
DrawableCopyMenuItem::DrawableCopyMenuItem (std::unique_ptr<juce::Drawable> drawableCopy, bool isTicked)
    : drawable (std::move (drawableCopy)),
      width (drawable != nullptr ? drawable->getWidth() : 0),
      height (drawable != nullptr ? drawable->getHeight() : 0),
      ticked (isTicked)
{
    if (drawable != nullptr)
        addAndMakeVisible (*drawable);
}

void DrawableCopyMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = width;
    idealHeight = height;
}

void DrawableCopyMenuItem::fitDrawable (juce::Rectangle<float> area)
{
    if (drawable == nullptr)
        return;

    drawable->setVisible (! area.isEmpty());

    if (! area.isEmpty())
        drawable->setTransformToFit (area, juce::RectanglePlacement::centred);
}

juce::PopupMenu DrawableCopyMenuItem::createMenu (const juce::OwnedArray<juce::Drawable>& drawables, int width,
                                                  int height, int chosenItem, const ItemMaker& makeItem)
{
    juce::PopupMenu menu;

    for (int i = 0; i < drawables.size(); ++i)
    {
        auto copy = drawables.getUnchecked (i)->createCopy();
        copy->setSize (width, height);

        const bool ticked = i + 1 == chosenItem;
        juce::PopupMenu::Item item;
        // Ids start at 1 because a popup menu result of 0 means nothing was chosen, so a
        // chosenItem of 0 ticks no item.
        item.itemID = i + 1;
        item.isTicked = ticked;
        item.customComponent = makeItem (std::move (copy), ticked);
        menu.addItem (std::move (item));
    }

    return menu;
}

} // namespace vantel
