#include "framework/gui/FocusKeepingTableListBox.h"

#include "framework/gui/EmbeddedWindowKeyboard.h"

namespace vantel
{

FocusKeepingTableListBox::FocusKeepingTableListBox (const juce::String& componentName, juce::TableListBoxModel* model)
    : juce::TableListBox (componentName, model)
{
    EmbeddedWindowKeyboard::setTakesKeys (*this);
}

void FocusKeepingTableListBox::focusGained (FocusChangeType cause)
{
    if (cause == focusChangedByMouseClick)
        givenAway = false;

    // The window giving back what it remembers, after the focus was given away.
    if (givenAway && ! updatingWindowMemory)
    {
        giveAwayKeyboardFocus();
        return;
    }

    juce::TableListBox::focusGained (cause);

    auto* peer = getPeer();

    if (updatingWindowMemory || peer == nullptr || ! peer->isFocused() || ! hasKeyboardFocus (false))
        return;

    // A loss and a new grab, while the window holds the native focus, make this list the
    // component the window gives the focus back to.
    const juce::ScopedValueSetter<bool> setter (updatingWindowMemory, true);
    peer->handleFocusLoss();
    grabKeyboardFocus();
}

void FocusKeepingTableListBox::focusLost (FocusChangeType cause)
{
    // Given away directly, to no other component: not the window system's doing.
    if (! updatingWindowMemory && cause == focusChangedDirectly && juce::Component::getCurrentlyFocusedComponent() == nullptr)
        givenAway = true;

    juce::TableListBox::focusLost (cause);
}

} // namespace vantel
