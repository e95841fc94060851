#pragma once

#include "framework/gui/EmbeddedWindowKeyboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace vantel
{

/** A list (a table, a tree of folders) that takes the keyboard when clicked, as a desktop list
    does, and keeps it when the window system bounces the native focus of the plug-in's window
    on the click.

    Inside a host's window it takes the keyboard from the host for its arrow keys and Return
    (EmbeddedWindowKeyboard); the keys it does not use go back to the host.

    On an X11 desktop a click into a hosted plug-in first lets the window manager focus the
    host's window, and the plug-in's window takes the native focus back. When the window regains
    it, JUCE gives the keyboard focus to the component that held it when the window lost it (a
    search field, say), whichever component the click has given it to meanwhile. As soon as this
    list gains the focus, it makes its window remember it instead. Once the focus has been taken
    from it on purpose (a click elsewhere gives the keyboard back to the host), the window's
    regain no longer gives it the focus: only a click into the list does.

    ListType is the JUCE list it is (juce::TableListBox, juce::FileTreeComponent...), built with
    that list's own arguments; it has a viewport (getViewport).
*/
template <class ListType>
class FocusKeepingList : public ListType
{
public:
    template <typename... ListArguments>
    explicit FocusKeepingList (ListArguments&&... arguments) : ListType (std::forward<ListArguments> (arguments)...)
    {
        EmbeddedWindowKeyboard::setTakesKeys (*this);

        // A click inside goes to the list itself, which moves through its rows with the keys: a
        // viewport that wanted the focus would only scroll with them and is not marked as
        // taking keys.
        if (auto* viewport = this->getViewport())
            viewport->setWantsKeyboardFocus (false);
    }

    void focusGained (juce::Component::FocusChangeType cause) override
    {
        if (cause == juce::Component::focusChangedByMouseClick)
            givenAway = false;

        // The window giving back what it remembers, after the focus was given away.
        if (givenAway && ! updatingWindowMemory)
        {
            this->giveAwayKeyboardFocus();
            return;
        }

        ListType::focusGained (cause);

        auto* peer = this->getPeer();

        if (updatingWindowMemory || peer == nullptr || ! peer->isFocused() || ! this->hasKeyboardFocus (false))
            return;

        // A loss and a new grab, while the window holds the native focus, make this list the
        // component the window gives the focus back to.
        const juce::ScopedValueSetter<bool> setter (updatingWindowMemory, true);
        peer->handleFocusLoss();
        this->grabKeyboardFocus();
    }

    void focusLost (juce::Component::FocusChangeType cause) override
    {
        // Given away directly, to no other component: not the window system's doing.
        if (! updatingWindowMemory && cause == juce::Component::focusChangedDirectly && juce::Component::getCurrentlyFocusedComponent() == nullptr)
            givenAway = true;

        ListType::focusLost (cause);
    }

private:
    bool updatingWindowMemory = false, givenAway = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusKeepingList)
};

} // namespace vantel
