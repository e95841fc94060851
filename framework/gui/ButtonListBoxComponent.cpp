/*
 * One list row: a single animated button that fills the row. A click turns the button's toggle
 * state into selecting or deselecting this row in the ListBox of the enclosing ButtonsListBox.
 */
#include "framework/gui/ButtonListBoxComponent.h"

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/ButtonsListBox.h"

namespace vantel
{

namespace
{
    // Attaches a 120 ms mouse animator to the new button before handing it out as a plain Button.
    template <typename ButtonType>
    std::unique_ptr<juce::Button> createAnimatedButton (const juce::String& text)
    {
        auto button = std::make_unique<AnimatedComponent<ButtonType>> (text);
        button->animator.setComponent (button.get(), 120);
        return button;
    }
}

ButtonListBoxComponent::ButtonListBoxComponent (const juce::String& text, int buttonKind)
    : kind (buttonKind)
{
    // Kind 1 gives a text button that toggles when clicked; any other value gives a toggle button.
    if (kind == 1)
    {
        button = createAnimatedButton<juce::TextButton> (text);
        button->setClickingTogglesState (true);
    }
    else
    {
        button = createAnimatedButton<juce::ToggleButton> (text);
    }

    addAndMakeVisible (*button);
    button->addListener (this);
}

ButtonListBoxComponent::~ButtonListBoxComponent()
{
    button->removeListener (this);
}

void ButtonListBoxComponent::resized()
{
    button->setBounds (getLocalBounds());
}

void ButtonListBoxComponent::buttonClicked (juce::Button* b)
{
    auto* owner = findParentComponentOfClass<ButtonsListBox>();

    // row stays −1 until the owner calls setRow, so a click does nothing before then, and nothing
    // outside a ButtonsListBox.
    if (owner == nullptr || row < 0)
        return;

    // In single-choice mode, selecting this row deselects the others first, so the rows act as
    // radio buttons.
    if (b->getToggleState())
        owner->getListBox().selectRow (row, true, ! owner->isMultipleSelectionEnabled());
    else
        owner->getListBox().deselectRow (row);
}

} // namespace vantel
