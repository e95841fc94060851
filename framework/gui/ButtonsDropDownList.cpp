/*
 * A drop-down made of a face button and a ButtonsPopupMenu that owns the items. The face is either
 * the caller's or is built from the first item. A choice in the popup reaches setSelectedIndex,
 * which updates a built face, passes the index to the popup without notification and then tells
 * the listeners. colourChanged copies a fixed set of colours from this component to the face and
 * to every item.
 */
#include "framework/gui/ButtonsDropDownList.h"

#include "framework/gui/FilledPathButton.h"
#include "framework/gui/VantelColourIds.h"

namespace vantel
{

namespace
{
    std::unique_ptr<juce::Drawable> copyOf (const juce::Drawable* d)
    {
        return d != nullptr ? d->createCopy() : nullptr;
    }
}

ButtonsDropDownList::ButtonsDropDownList (const juce::Array<juce::Button*>& itemsToOwn, juce::Button* customFaceToUse,
                                          int columns)
    : popup (itemsToOwn, columns)
{
    popup.addListener (this);

    if (customFaceToUse != nullptr)
    {
        // The list takes ownership of the caller's face, and setSelectedIndex never changes it.
        face.reset (customFaceToUse);
        customFace = true;
    }
    else
    {
        face = createFace (popup.getButton (0));
    }

    // Firing on mouse-down opens the popup on the press rather than on release.
    face->setTriggeredOnMouseDown (true);
    face->setWantsKeyboardFocus (false);
    addAndMakeVisible (*face);
    face->addListener (this);

    // These are non-owning pointers to the popup's buttons, used for face text and for colours.
    for (auto* b : popup.getButtons())
        items.add (b);

    colourChanged();
}

ButtonsDropDownList::~ButtonsDropDownList()
{
    face->removeListener (this);
    popup.removeListener (this);
}

std::unique_ptr<juce::Button> ButtonsDropDownList::createFace (juce::Button* first)
{
    if (auto* drawable = dynamic_cast<juce::DrawableButton*> (first))
    {
        // One copy of each image set is kept per drawable item, in the popup's order.
        for (auto* b : popup.getButtons())
            if (auto* item = dynamic_cast<juce::DrawableButton*> (b))
                storeImages (*item);

        return std::make_unique<juce::DrawableButton> (drawable->getName(), drawable->getStyle());
    }

    // Text items, and any other kind of item, get a text face.
    return std::make_unique<juce::TextButton> (first != nullptr ? first->getButtonText() : juce::String());
}

void ButtonsDropDownList::storeImages (juce::DrawableButton& item)
{
    // Released copies go into OwnedArrays, which then own them; a missing image is stored as a
    // null entry, so the three arrays stay the same length.
    normalImages.add (copyOf (item.getNormalImage()).release());
    overImages.add (copyOf (item.getOverImage()).release());
    downImages.add (copyOf (item.getDownImage()).release());
}

void ButtonsDropDownList::setSelectedIndex (int index, bool notify)
{
    // Choosing the same index again does nothing: no face update and no notification.
    if (index == selectedIndex)
        return;

    selectedIndex = index;

    if (! customFace)
    {
        // A text item gives the face its text; otherwise a drawable face takes the image set
        // stored at the same index.
        if (auto* textItem = dynamic_cast<juce::TextButton*> (items[index]))
            face->setButtonText (textItem->getButtonText());
        else if (auto* drawableFace = dynamic_cast<juce::DrawableButton*> (face.get()))
            drawableFace->setImages (normalImages[index], overImages[index], downImages[index]);
    }

    // The popup is updated without notification, so it does not call back into this list.
    popup.setSelectedIndex (index, false);

    if (notify)
        listeners.call ([this, index] (Listener& l) { l.buttonsDropDownListSelectionChanged (this, index); });
}

juce::PopupMenu::Options ButtonsDropDownList::createPopupOptions()
{
    // The popup is anchored to this component. For a 120×24 list with a width factor of 1.5, it is
    // at least 180 pixels wide with 24-pixel items.
    return juce::PopupMenu::Options()
               .withTargetComponent (this)
               .withTargetScreenArea (getScreenBounds())
               .withMinimumWidth (juce::roundToInt ((float) getWidth() * popupWidthFactor))
               .withStandardItemHeight (juce::roundToInt ((float) getHeight() * popupItemHeightFactor));
}

void ButtonsDropDownList::buttonClicked (juce::Button* b)
{
    // Only the face opens the popup; other clicks are ignored.
    if (b == face.get())
        popup.show (*this, createPopupOptions());
}

void ButtonsDropDownList::buttonsPopupMenuItemChosen (ButtonsPopupMenu*, int index)
{
    setSelectedIndex (index, true);
}

void ButtonsDropDownList::resized()
{
    face->setBounds (getLocalBounds());
}

void ButtonsDropDownList::colourChanged()
{
    // The colours are read from this component, so setting them on the list restyles the face and
    // every item together.
    static constexpr int sharedIds[] = {
        juce::TextButton::textColourOnId, juce::TextButton::textColourOffId,
        juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
        juce::DrawableButton::textColourId, juce::DrawableButton::textColourOnId,
        juce::DrawableButton::backgroundColourId, juce::DrawableButton::backgroundOnColourId,
        FilledPathButton::backgroundDownColourId, FilledPathButton::backgroundColourId,
        FilledPathButton::backgroundOverColourId, FilledPathButton::fillOnColourId,
        FilledPathButton::fillColourId, FilledPathButton::fillOverColourId
    };

    for (auto id : sharedIds)
    {
        const auto colour = findColour (id);
        face->setColour (id, colour);

        for (auto* item : items)
            item->setColour (id, colour);
    }

    // The face then takes its button and text-off colours from the drop-down colour ids, which are
    // also searched in parent components.
    face->setColour (juce::TextButton::buttonColourId,
                     findColour (VantelColourIds::dropDownPopupButtonColourId, true));
    face->setColour (juce::TextButton::textColourOffId,
                     findColour (VantelColourIds::dropDownPopupTextColourId, true));
    repaint();
}

} // namespace vantel
