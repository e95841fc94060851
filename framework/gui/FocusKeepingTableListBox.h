#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A table list box that takes the keyboard when clicked, as a desktop list does, and keeps it
    when the window system bounces the native focus of the plug-in's window on the click.

    Inside a host's window it takes the keyboard from the host for its arrow keys and Return
    (EmbeddedWindowKeyboard); the keys it does not use go back to the host.

    On an X11 desktop a click into a hosted plug-in first lets the window manager focus the
    host's window, and the plug-in's window takes the native focus back. When the window regains
    it, JUCE gives the keyboard focus to the component that held it when the window lost it (a
    search field, say), whichever component the click has given it to meanwhile. As soon as this
    list gains the focus, it makes its window remember it instead. Once the focus has been taken
    from it on purpose (a click elsewhere gives the keyboard back to the host), the window's
    regain no longer gives it the focus: only a click into the list does.
*/
class FocusKeepingTableListBox : public juce::TableListBox
{
public:
    explicit FocusKeepingTableListBox (const juce::String& componentName = {}, juce::TableListBoxModel* model = nullptr);

    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

private:
    bool updatingWindowMemory = false, givenAway = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusKeepingTableListBox)
};

} // namespace vantel
