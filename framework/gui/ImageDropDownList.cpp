/*
 * Shows a choice parameter as an image button and offers its choices as a popup menu of images,
 * all cut from one sprite. A sprite row belongs to each item, with a normal cell in column 0 and a
 * highlighted cell in column 1. A parameter refresh only redraws the face through showItem, which
 * swaps the face's images. createMenu builds one custom-drawn item per row, ticking the item
 * currently shown.
 */
#include "framework/gui/ImageDropDownList.h"

namespace vantel
{

ImageDropDownList::ImageMenuItem::ImageMenuItem (const juce::Image& normal, const juce::Image& highlight,
                                                 int idealWidth, int idealHeight, bool isTicked)
    : normalImage (normal), highlightImage (highlight), width (idealWidth), height (idealHeight), ticked (isTicked)
{
}

void ImageDropDownList::ImageMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = width;
    idealHeight = height;
}

void ImageDropDownList::ImageMenuItem::paint (juce::Graphics& g)
{
    // A ticked item is always drawn with its highlighted cell, so the current choice stands out.
    const auto& image = (isItemHighlighted() || ticked) ? highlightImage : normalImage;

    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

//==============================================================================
ImageDropDownList::ImageDropDownList (PluginProcessor& p, const juce::String& paramID, const juce::Image& spriteImage,
                                      int numItems, float itemScale)
    : ChoiceDropDownList (p, paramID),
      sprite (spriteImage),
      itemCount (juce::jmax (1, numItems)),
      cellWidth (spriteImage.getWidth() / 2),
      cellHeight (spriteImage.getHeight() / juce::jmax (1, numItems)),
      scale (itemScale > 0.0f ? itemScale : 1.0f)
{
    addAndMakeVisible (face);
    // Mouse events on the face are also sent to this component.
    face.addMouseListener (this, false);
    face.addListener (this);
}

ImageDropDownList::~ImageDropDownList()
{
    face.removeListener (this);
    face.removeMouseListener (this);
}

//==============================================================================
juce::Image ImageDropDownList::cell (int item, int column) const
{
    if (! sprite.isValid() || cellWidth <= 0 || cellHeight <= 0)
        return {};

    // Items count from 1, so item n is cut from row n - 1.
    return sprite.getClippedImage ({ column * cellWidth, cellHeight * (item - 1), cellWidth, cellHeight });
}

void ImageDropDownList::showItem (int item)
{
    selectedItem = item;
    faceImage = cell (item, 0);
    faceOverImage = cell (item, 1);

    // The face is drawn with each cell unchanged, and the highlighted cell serves for both hover
    // and press.
    face.setImages (false, true, true,
                    faceImage, 1.0f, juce::Colours::transparentBlack,
                    faceOverImage, 1.0f, juce::Colours::transparentBlack,
                    juce::Image(), 1.0f, juce::Colours::transparentBlack);
}

void ImageDropDownList::updateFromParam()
{
    // Shows the value only: a refresh never writes back to the parameter or opens a gesture.
    showItem ((int) getParam()->getValue() + 1);
}

void ImageDropDownList::resized()
{
    face.setBounds (getLocalBounds());
}

//==============================================================================
juce::PopupMenu ImageDropDownList::createMenu() const
{
    juce::PopupMenu menu;
    // Menu cells are divided by scale; a scale of 2 turns 100 x 100 cells into 50 x 50 items.
    const int idealWidth = juce::roundToInt ((float) cellWidth / scale);
    const int idealHeight = juce::roundToInt ((float) cellHeight / scale);

    for (int i = 0; i < itemCount; ++i)
    {
        const bool ticked = i + 1 == selectedItem;
        juce::PopupMenu::Item item;
        // Menu ids count from 1 like the items, since an id of 0 is the result for a dismissed
        // menu.
        item.itemID = i + 1;
        item.isTicked = ticked;
        item.customComponent = new ImageMenuItem (cell (i + 1, 0), cell (i + 1, 1), idealWidth, idealHeight, ticked);
        menu.addItem (std::move (item));
    }

    return menu;
}

} // namespace vantel
