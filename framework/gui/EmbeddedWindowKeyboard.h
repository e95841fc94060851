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

    A list the user clicks (a table of presets) takes the keyboard as a desktop list takes it, for
    its arrow keys and Return: a component marked with setTakesKeys. A key that such a component
    does not use goes back to the host with the keyboard, as it would have gone had the host kept
    it, and a click elsewhere in the editor gives the keyboard back too.

    The window system asks mayTakeFromHost each time a window inside a host's window is about to
    take the keyboard focus (the build's copy of the application framework's X11 window asks
    juce::embeddedWindowMayTakeKeyboard, defined beside this class).
    Each editor keeps one of these, which watches the keyboard focus and gives the keyboard back.
    Message thread only.
*/
class EmbeddedWindowKeyboard : private juce::FocusChangeListener,
                               private juce::KeyListener,
                               private juce::MouseListener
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

    /** Marks a component that takes the keys it uses from the host once clicked (a list). */
    static void setTakesKeys (juce::Component& component);

    /** Whether the component takes typing or is marked as taking keys. */
    static bool takesKeys (const juce::Component* component);

private:
    void globalFocusChanged (juce::Component* focusedComponent) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    void mouseDown (const juce::MouseEvent&) override;

    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedWindowKeyboard)
};

} // namespace vantel
