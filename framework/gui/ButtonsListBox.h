#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantel
{

class ButtonsListBoxModel;

/** A scrolling list whose rows are toggle buttons, in single-choice mode (the rows act as radio
    buttons) or multiple-choice mode. Listeners hear the row clicked and the state of every row.
*/
class ButtonsListBox : public juce::Component,
                       public juce::ChangeListener
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** row is the first selected row (-1 when none), text its item text. */
        virtual void buttonsListBoxButtonClicked (ButtonsListBox*, const juce::String& text, int row) = 0;

        /** One state per item, true where the row is selected. */
        virtual void buttonsListBoxStatesChanged (ButtonsListBox*, const juce::StringArray& texts,
                                                  juce::Array<bool> states) = 0;
    };

    //==============================================================================
    ButtonsListBox();
    ~ButtonsListBox() override;

    /** Appends a row unless an equal text is already there. */
    void addItem (const juce::String& text);
    void refreshItems();
    const juce::StringArray& getItems() const noexcept  { return items; }

    void setMultipleSelectionEnabled (bool shouldBeEnabled);
    bool isMultipleSelectionEnabled() const noexcept    { return multipleSelection; }

    /** Selects the row without scrolling, as code (not the mouse) would. */
    void selectRow (int row);
    void deselectRow (int row);

    /** Keeps position and width; the height becomes rowHeight times the number of items. */
    void setHeightToFitRows (int rowHeightToFit);

    /** The minimum height of a row in pixels (20 unless changed). */
    void setRowHeight (int newHeight) noexcept      { rowHeight = newHeight; }
    int getRowHeight() const noexcept               { return rowHeight; }

    void addListener (Listener* listener)           { listeners.add (listener); }
    void removeListener (Listener* listener)        { listeners.remove (listener); }

    juce::ListBox& getListBox() noexcept            { return listBox; }

    //==============================================================================
    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    //==============================================================================
    /** Layout and drawing that ButtonsListBox asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual int getButtonsListBoxRowHeight (ButtonsListBox& listBox) = 0;
    };

private:
    juce::ListenerList<Listener> listeners;
    juce::ListBox listBox;
    std::unique_ptr<ButtonsListBoxModel> model;
    juce::StringArray items;
    bool multipleSelection = false;
    int rowHeight = 20;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ButtonsListBox)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsListBox)
};

} // namespace vantel
