#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A popup menu whose items are rows of buttons side by side, one of the buttons selected.
    The menu owns the buttons; they are reparented into the popup's rows while it is open.
*/
class ButtonsPopupMenu : public juce::Component,
                         public juce::Button::Listener
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void buttonsPopupMenuItemChosen (ButtonsPopupMenu*, int index) = 0;
    };

    //==============================================================================
    /** One row of the popup. A click on the row does not close the menu by itself. */
    class MultipleButtonMenuItem : public juce::PopupMenu::CustomComponent,
                                   private juce::Timer
    {
    public:
        explicit MultipleButtonMenuItem (const juce::Array<juce::Button*>& rowButtons);

        int getNumButtons() const noexcept          { return buttons.size(); }
        juce::Button* getButton (int index) const   { return dynamic_cast<juce::Button*> (buttons[index].get()); }

        /** Lights the button under dx (the mouse's distance from the row's left edge) while the
            row is highlighted; with the row not highlighted every button returns to normal. */
        void updateHover (bool rowHighlighted, int dx);

        void getIdealSize (int& idealWidth, int& idealHeight) override;
        void resized() override;
        void paint (juce::Graphics&) override;

    private:
        void timerCallback() override               { repaint(); }

        juce::Array<juce::WeakReference<juce::Component>> buttons;
    };

    //==============================================================================
    /** Takes ownership of every non-null button. */
    ButtonsPopupMenu (const juce::Array<juce::Button*>& buttonsToOwn, int numColumns);
    ~ButtonsPopupMenu() override;

    /** Opens the popup below the target unless one is already showing. */
    void show (juce::Component& target, const juce::PopupMenu::Options& options);

    /** The popup as show() would open it: one row item per columns buttons, IDs from 1. */
    juce::PopupMenu createMenu (juce::Component& target);

    /** The options as show() passes them on: the row holding the selected button is kept in view. */
    juce::PopupMenu::Options adjustOptions (const juce::PopupMenu::Options& options) const;

    void setSelectedIndex (int index, bool notify);
    int getSelectedIndex() const noexcept           { return selectedIndex; }
    bool isShowing() const noexcept                 { return showing; }
    int getNumColumns() const noexcept              { return columns; }

    int getNumButtons() const noexcept              { return buttons.size(); }
    juce::Button* getButton (int index) const       { return buttons[index]; }
    const juce::OwnedArray<juce::Button>& getButtons() const noexcept { return buttons; }

    void addListener (Listener* listener)           { listeners.add (listener); }
    void removeListener (Listener* listener)        { listeners.remove (listener); }

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void lookAndFeelChanged() override;

private:
    juce::ListenerList<Listener> listeners;
    juce::OwnedArray<juce::Button> buttons;
    bool showing = false;
    int selectedIndex = -1;
    int columns;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ButtonsPopupMenu)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsPopupMenu)
};

} // namespace vantel
