/*
 * A button-faced chooser over owned drawables. setSelectedId rebuilds the face and notifies
 * listeners, a click on the face calls showPopup, and the asynchronous menu result returns through
 * menuItemChosen to setSelectedId. The showing flag stays set from showPopup until menuItemChosen
 * runs, so only one menu opens at a time.
 */
#include "framework/gui/DrawablePopupMenu.h"

#include "framework/gui/VantelColourIds.h"

namespace vantel
{

DrawablePopupMenu::DrawableMenuItem::DrawableMenuItem (DrawablePopupMenu& menuOwner,
                                                       std::unique_ptr<juce::Drawable> drawableCopy, bool isTicked)
    : DrawableCopyMenuItem (std::move (drawableCopy), isTicked),
      owner (&menuOwner)
{
}

void DrawablePopupMenu::DrawableMenuItem::paint (juce::Graphics& g)
{
    const int id = looksChosen() ? VantelColourIds::drawableMenuItemHighlightColourId
                                 : VantelColourIds::drawableMenuItemBackgroundColourId;
    // The owner may be deleted while the menu is still open. In that case the item looks up the
    // colour on itself.
    auto* colourSource = owner != nullptr ? static_cast<juce::Component*> (owner.getComponent()) : this;
    g.fillAll (colourSource->findColour (id));
}

void DrawablePopupMenu::DrawableMenuItem::resized()
{
    // Leaves a 10% margin on every side of the item for the copy.
    fitDrawable (getLocalBounds().toFloat().reduced (0.1f * (float) getWidth(), 0.1f * (float) getHeight()));
}

//==============================================================================
DrawablePopupMenu::DrawablePopupMenu (juce::OwnedArray<juce::Drawable> drawablesToOwn)
    : drawables (std::move (drawablesToOwn))
{
}

DrawablePopupMenu::~DrawablePopupMenu()
{
    if (face != nullptr)
        face->removeListener (this);

    drawables.clear();
    face.reset();
}

void DrawablePopupMenu::setSelectedId (int id)
{
    // OwnedArray gives nullptr outside its range, so with three drawables, id 0 or id 4 finds
    // nothing and the call returns with no change.
    auto* drawable = drawables[id - 1];

    if (id == selectedId || drawable == nullptr)
        return;

    selectedId = id;

    if (face != nullptr)
        face->removeListener (this);

    // Each selection builds a new face. Assigning to the unique_ptr deletes the previous one,
    // whose listener was removed above.
    face = std::make_unique<juce::DrawableButton> (juce::String(), juce::DrawableButton::ImageOnButtonBackground);
    face->setImages (drawable, drawable, drawable, drawable);
    face->addListener (this);
    addAndMakeVisible (*face);
    face->setBounds (getLocalBounds());

    listeners.call ([this] (Listener& l) { l.drawablePopupMenuChoiceChanged (this); });
}

juce::PopupMenu DrawablePopupMenu::createMenu()
{
    // Menu items take the face's size, or the component's own size before any item has been
    // chosen.
    const auto size = face != nullptr ? face->getLocalBounds() : getLocalBounds();

    return DrawableCopyMenuItem::createMenu (drawables, size.getWidth(), size.getHeight(), selectedId,
                                             [this] (std::unique_ptr<juce::Drawable> copy, bool ticked)
                                             { return new DrawableMenuItem (*this, std::move (copy), ticked); });
}

void DrawablePopupMenu::showPopup()
{
    if (showing)
        return;

    showing = true;
    juce::Component::SafePointer<DrawablePopupMenu> safeThis (this);

    // The SafePointer drops the result if this component is deleted before the menu closes.
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this), [safeThis] (int result)
    {
        if (auto* menu = safeThis.getComponent())
            menu->menuItemChosen (result);
    });
}

void DrawablePopupMenu::menuItemChosen (int result)
{
    showing = false;

    // A result of 0 means the menu was dismissed. Either way showing is cleared first, so the next
    // click can open the menu again.
    if (result != 0)
        setSelectedId (result);
}

void DrawablePopupMenu::buttonClicked (juce::Button* button)
{
    if (button == face.get())
        showPopup();
}

void DrawablePopupMenu::resized()
{
    if (face != nullptr)
        face->setBounds (getLocalBounds());
}

} // namespace vantel
