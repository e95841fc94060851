#include "framework/gui/DrawableDropDownList.h"

#include "framework/core/PluginProcessor.h"

namespace vantel
{

DrawableDropDownList::DrawableMenuItem::DrawableMenuItem (std::unique_ptr<juce::Drawable> drawableCopy, bool isTicked)
    : drawable (std::move (drawableCopy)),
      width (drawable != nullptr ? drawable->getWidth() : 0),
      height (drawable != nullptr ? drawable->getHeight() : 0),
      ticked (isTicked)
{
    if (drawable != nullptr)
        addAndMakeVisible (*drawable);
}

void DrawableDropDownList::DrawableMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = width;
    idealHeight = height;
}

void DrawableDropDownList::DrawableMenuItem::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour ((isItemHighlighted() || ticked) ? 0xff555555 : 0xff000000));
}

void DrawableDropDownList::DrawableMenuItem::resized()
{
    if (drawable == nullptr)
        return;

    const int dx = juce::roundToInt (0.1f * (float) getWidth());
    const int dy = juce::roundToInt (0.1f * (float) getHeight());
    const auto area = getLocalBounds().reduced (dx, dy);

    drawable->setVisible (! area.isEmpty());

    if (! area.isEmpty())
        drawable->setTransformToFit (area.toFloat(), juce::RectanglePlacement::centred);
}

//==============================================================================
DrawableDropDownList::DrawableDropDownList (PluginProcessor& p, const juce::String& paramID,
                                            juce::OwnedArray<juce::Drawable> drawables)
    : PluginWidget (p, paramID),
      undoManager (&p.getUndoManager()),
      items (std::move (drawables))
{
    getParam()->addListener (this);
}

DrawableDropDownList::~DrawableDropDownList()
{
    getParam()->removeListener (this);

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
        face->removeListener (this);
        face->removeMouseListener (this);
    }

    face = std::make_unique<juce::DrawableButton> (juce::String(), juce::DrawableButton::ImageFitted);

    if (auto* drawable = items[item - 1])
        face->setImages (drawable, drawable, drawable, drawable);

    addAndMakeVisible (*face);
    face->setBounds (getLocalBounds());
    face->addMouseListener (this, false);
    face->addListener (this);
}

void DrawableDropDownList::select (int item)
{
    showItem (item);

    processor.beginParamChangeGesture (getParam());
    setParamValueFromGesture ((double) (item - 1), undoManager);
    processor.endParamChangeGesture (getParam());
}

void DrawableDropDownList::updateFromParam()
{
    // Shows the value only: a refresh never writes back to the parameter or opens a gesture.
    const int item = (int) getParam()->getValue() + 1;

    if (item != selectedItem || face == nullptr)
        showItem (item);
}

void DrawableDropDownList::resized()
{
    for (auto* drawable : items)
        drawable->setBounds (drawable->getX(), drawable->getY(), getWidth(), getHeight());

    if (face != nullptr)
        face->setBounds (getLocalBounds());
}

//==============================================================================
juce::PopupMenu DrawableDropDownList::createMenu() const
{
    juce::PopupMenu menu;

    for (int i = 0; i < items.size(); ++i)
    {
        auto copy = items.getUnchecked (i)->createCopy();
        copy->setSize (getWidth(), getHeight());

        const bool ticked = i + 1 == selectedItem;
        juce::PopupMenu::Item item;
        item.itemID = i + 1;
        item.isTicked = ticked;
        item.customComponent = new DrawableMenuItem (std::move (copy), ticked);
        menu.addItem (std::move (item));
    }

    return menu;
}

juce::PopupMenu::Options DrawableDropDownList::createMenuOptions()
{
    return juce::PopupMenu::Options()
             .withTargetComponent (this)
             .withTargetScreenArea (getScreenBounds())
             .withItemThatMustBeVisible (selectedItem)
             .withMinimumWidth (getWidth())
             .withMaximumNumColumns (1)
             .withStandardItemHeight (juce::jlimit (12, 24, getHeight()));
}

void DrawableDropDownList::buttonClicked (juce::Button* button)
{
    if (button != face.get() || popupOpen)
        return;

    popupOpen = true;
    juce::Component::SafePointer<DrawableDropDownList> safeThis (this);

    createMenu().showMenuAsync (createMenuOptions(), [safeThis] (int result)
    {
        if (auto* list = safeThis.getComponent())
            list->menuItemChosen (result);
    });
}

void DrawableDropDownList::menuItemChosen (int result)
{
    popupOpen = false;

    if (result == 0 || result > items.size())
        return;

    undoManager->beginNewTransaction();
    select (result);
}

} // namespace vantel
