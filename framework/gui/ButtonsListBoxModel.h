#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

class ButtonsListBox;

/** The model of a ButtonsListBox: one button row per item text. */
class ButtonsListBoxModel : public juce::ListBoxModel,
                            public juce::ChangeBroadcaster
{
public:
    enum ButtonKind
    {
        tickBoxButton = 0,  // a toggle button drawn as a tick box
        textButton    = 1   // a text button whose click toggles its state
    };

    ButtonsListBoxModel (ButtonsListBox* owner, int buttonKind);

    void setItems (const juce::StringArray& newItems)   { items = newItems; }
    const juce::StringArray& getItems() const noexcept  { return items; }

    int getNumRows() override;
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow (int row, bool isRowSelected, juce::Component* existing) override;
    void selectedRowsChanged (int lastRowSelected) override;

private:
    juce::StringArray items;
    int kind;
    juce::WeakReference<ButtonsListBox> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsListBoxModel)
};

} // namespace vantel
