/*
 * Declares the row component. It owns its button, keeps the kind chosen at construction, and keeps
 * the row index that its owner assigns with setRow.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantel
{

/** One row of a ButtonsListBox: a toggle button that selects or deselects its row. */
class ButtonListBoxComponent : public juce::Component,
                               public juce::Button::Listener
{
public:
    ButtonListBoxComponent (const juce::String& text, int buttonKind);
    ~ButtonListBoxComponent() override;

    juce::Button& getButton() noexcept          { return *button; }
    int getKind() const noexcept                { return kind; }

    void setRow (int newRow) noexcept           { row = newRow; }
    int getRow() const noexcept                 { return row; }

    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    std::unique_ptr<juce::Button> button;
    int kind;
    // −1 means no row has been assigned yet.
    int row = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonListBoxComponent)
};

} // namespace vantel
