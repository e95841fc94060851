#pragma once

#include "framework/gui/DrawableCopyMenuItem.h"

#include <memory>

namespace vantel
{

/** A button that shows the chosen drawable and opens a menu of all drawables. Item ids count
    from 1.
*/
class DrawablePopupMenu : public juce::Component,
                          public juce::Button::Listener
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void drawablePopupMenuChoiceChanged (DrawablePopupMenu*) = 0;
    };

    //==============================================================================
    /** One item of the menu: a copy of its drawable in the item colours of its menu. */
    class DrawableMenuItem : public DrawableCopyMenuItem
    {
    public:
        DrawableMenuItem (DrawablePopupMenu& owner, std::unique_ptr<juce::Drawable> drawableCopy, bool isTicked);

        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        juce::Component::SafePointer<DrawablePopupMenu> owner;
    };

    //==============================================================================
    /** Takes the drawables; none is chosen until setSelectedId. */
    explicit DrawablePopupMenu (juce::OwnedArray<juce::Drawable> drawables);
    ~DrawablePopupMenu() override;

    /** Shows drawable id - 1 on the face and tells the listeners; the same id, or one without a
        drawable, does nothing. */
    void setSelectedId (int id);
    int getSelectedId() const noexcept              { return selectedId; }

    /** Opens the menu of all drawables (once at a time). */
    void showPopup();
    bool isShowingPopup() const noexcept            { return showing; }

    juce::PopupMenu createMenu();

    /** What a menu result does: 0 nothing, n chooses item n. */
    void menuItemChosen (int result);

    juce::DrawableButton* getFace() const noexcept  { return face.get(); }
    int getNumItems() const noexcept                { return drawables.size(); }

    void addListener (Listener* listener)           { listeners.add (listener); }
    void removeListener (Listener* listener)        { listeners.remove (listener); }

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void resized() override;

private:
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<juce::DrawableButton> face;
    juce::OwnedArray<juce::Drawable> drawables;
    bool showing = false;
    int selectedId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawablePopupMenu)
};

} // namespace vantel
