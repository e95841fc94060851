#pragma once

#include "framework/gui/ButtonsPopupMenu.h"

#include <memory>

namespace vantel
{

/** A button that shows the current choice and opens a ButtonsPopupMenu of all choices. */
class ButtonsDropDownList : public juce::Component,
                            public juce::Button::Listener,
                            public ButtonsPopupMenu::Listener
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void buttonsDropDownListSelectionChanged (ButtonsDropDownList*, int index) = 0;
    };

    //==============================================================================
    /** The popup owns the items; customFace (owned, may be null) replaces the face that would
        otherwise be built from the first item. */
    ButtonsDropDownList (const juce::Array<juce::Button*>& items, juce::Button* customFace, int columns);
    ~ButtonsDropDownList() override;

    void setSelectedIndex (int index, bool notify);
    int getSelectedIndex() const noexcept           { return selectedIndex; }

    /** The popup's minimum width and standard item height as multiples of this list's size. */
    void setPopupWidthFactor (float factor) noexcept        { popupWidthFactor = factor; }
    void setPopupItemHeightFactor (float factor) noexcept   { popupItemHeightFactor = factor; }

    /** The options with which a click on the face opens the popup. */
    juce::PopupMenu::Options createPopupOptions();

    juce::Button* getFace() const noexcept          { return face.get(); }
    ButtonsPopupMenu& getPopup() noexcept           { return popup; }

    void addListener (Listener* listener)           { listeners.add (listener); }
    void removeListener (Listener* listener)        { listeners.remove (listener); }

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void buttonsPopupMenuItemChosen (ButtonsPopupMenu*, int index) override;
    void resized() override;
    void colourChanged() override;

private:
    std::unique_ptr<juce::Button> createFace (juce::Button* first);
    void storeImages (juce::DrawableButton& item);

    juce::ListenerList<Listener> listeners;
    ButtonsPopupMenu popup;
    std::unique_ptr<juce::Button> face;
    juce::Array<juce::Button*> items;
    juce::OwnedArray<juce::Drawable> normalImages, overImages, downImages;
    bool customFace = false;
    int selectedIndex = -1;
    float popupWidthFactor = 1.0f, popupItemHeightFactor = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsDropDownList)
};

} // namespace vantel
