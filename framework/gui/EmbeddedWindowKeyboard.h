#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** The keyboard of an editor whose window lives inside a host's window, as a plug-in's does.

    The host keeps the keyboard for its shortcut keys (the space bar starts its transport): a
    click on a control that takes no typing leaves it there. Only a field that takes typing takes
    the keyboard from the host, and once no field of the editor is being typed into any more
    (Return, Escape, a click elsewhere, the field gone) the keyboard goes back to where the host
    had it.

    The window system asks mayTakeFromHost each time a window inside a host's window is about to
    take the keyboard focus (the build's copy of the application framework's X11 window asks
    juce::embeddedWindowMayTakeKeyboard, defined beside this class).
    Each editor keeps one of these, which watches the keyboard focus and gives the keyboard back.
    Message thread only.
*/
class EmbeddedWindowKeyboard : private juce::FocusChangeListener
{
public:
    explicit EmbeddedWindowKeyboard (juce::Component& editor);
    ~EmbeddedWindowKeyboard() override;

    /** Whether the window may take the keyboard focus from the host for this component (null
        when the window itself asks, as on a click): only for a component that takes typing.
        When it may, where the host has the keyboard now is noted. */
    static bool mayTakeFromHost (juce::Component* componentTakingFocus, void* nativeWindow);

    /** Whether the component takes typing now (an editable text field). */
    static bool takesTyping (const juce::Component* component);

private:
    void globalFocusChanged (juce::Component* focusedComponent) override;

    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedWindowKeyboard)
};

} // namespace vantel
