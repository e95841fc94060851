/*
 * Binds owned drawables to a choice parameter through ChoiceDropDownList. updateFromParam turns
 * the value into a 1-based item, showItem rebuilds the face button to show that drawable, and
 * createMenu offers copies of all drawables at the list's size. The face's clicks and mouse events
 * reach this object through the listeners added in showItem.
 */
#include "framework/gui/DrawableDropDownList.h"

namespace vantel
{

DrawableDropDownList::DrawableMenuItem::DrawableMenuItem (std::unique_ptr<juce::Drawable> drawableCopy, bool isTicked)
    : DrawableCopyMenuItem (std::move (drawableCopy), isTicked)
{
}

void DrawableDropDownList::DrawableMenuItem::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (looksChosen() ? 0xff555555 : 0xff000000));
}

void DrawableDropDownList::DrawableMenuItem::resized()
{
    // This leaves a 10% margin on each side: a 200 x 40 item fits the copy into 160 x 32 at (20,
    // 4).
    const int dx = juce::roundToInt (0.1f * (float) getWidth());
    const int dy = juce::roundToInt (0.1f * (float) getHeight());
    fitDrawable (getLocalBounds().reduced (dx, dy).toFloat());
}

//==============================================================================
DrawableDropDownList::DrawableDropDownList (PluginProcessor& p, const juce::String& paramID,
                                            juce::OwnedArray<juce::Drawable> drawables)
    : ChoiceDropDownList (p, paramID),
      items (std::move (drawables))
{
}

DrawableDropDownList::~DrawableDropDownList()
{
    // The face's listeners point at this object, so they are removed before the owned face is
    // destroyed.
    if (face != nullptr)
    {
        face->removeListener (this);
        face->removeMouseListener (this);
    }
}

//==============================================================================
void DrawableDropDownList::showItem (int item)
{
    selectedItem = item;

    if (face != nullptr)
    {
        // The old face is unhooked before make_unique replaces and deletes it.
        face->removeListener (this);
        face->removeMouseListener (this);
    }

    face = std::make_unique<juce::DrawableButton> (juce::String(), juce::DrawableButton::ImageFitted);

    // OwnedArray gives nullptr for an index out of range, so an item with no drawable leaves the
    // face without an image.
    if (auto* drawable = items[item - 1])
        face->setImages (drawable, drawable, drawable, drawable);

    addAndMakeVisible (*face);
    face->setBounds (getLocalBounds());
    face->addMouseListener (this, false);
    face->addListener (this);
}

void DrawableDropDownList::updateFromParam()
{
    // Shows the value only: a refresh never writes back to the parameter or opens a gesture.
    const int item = (int) getParam()->getValue() + 1;

    // An unchanged value does not rebuild the face, but the first refresh always does.
    if (item != selectedItem || face == nullptr)
        showItem (item);
}

void DrawableDropDownList::resized()
{
    // Only the size follows the list; each drawable keeps its position.
    for (auto* drawable : items)
        drawable->setBounds (drawable->getX(), drawable->getY(), getWidth(), getHeight());

    if (face != nullptr)
        face->setBounds (getLocalBounds());
}

//==============================================================================
juce::PopupMenu DrawableDropDownList::createMenu() const
{
    return DrawableCopyMenuItem::createMenu (items, getWidth(), getHeight(), selectedItem,
                                             [] (std::unique_ptr<juce::Drawable> copy, bool ticked)
                                             { return new DrawableMenuItem (std::move (copy), ticked); });
}

} // namespace vantel
