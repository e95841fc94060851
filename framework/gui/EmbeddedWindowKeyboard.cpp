#include "framework/gui/EmbeddedWindowKeyboard.h"

#include "platform/focus/NativeKeyboardFocus.h"
#include "plugin/JuceOverlayHooks.h"

namespace vantel
{

namespace
{
    const juce::Identifier takesKeysProperty ("vantelTakesKeys");

    /** The X keysym of a key: JUCE's key codes on X11 are keysyms, the extended keys' (arrows,
        function keys) and the control keys' (Return, Escape...) cut to their low byte. */
    unsigned long keysymOf (const juce::KeyPress& key)
    {
        // The extended keys' (arrows, function keys, Delete) mark in JUCE's X11 key codes.
        constexpr int extendedKey = 0x10000000;
        const int code = key.getKeyCode();

        if ((code & extendedKey) != 0)
            return 0xff00ul | (unsigned long) (code & 0xff);

        for (auto controlKey : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey, juce::KeyPress::backspaceKey, juce::KeyPress::tabKey })
            if (code == controlKey)
                return 0xff00ul | (unsigned long) code;

        // Characters: Latin-1 keysyms are their code points, the others are marked as Unicode.
        return code < 0x100 ? (unsigned long) code : 0x1000000ul | (unsigned long) code;
    }

    unsigned int modifierMaskOf (const juce::KeyPress& key)
    {
        const auto mods = key.getModifiers();
        return (mods.isShiftDown() ? 1u : 0u) | (mods.isCtrlDown() ? 4u : 0u) | (mods.isAltDown() ? 8u : 0u);
    }
}

EmbeddedWindowKeyboard::EmbeddedWindowKeyboard (juce::Component& editorToWatch) : editor (editorToWatch)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
    editor.addKeyListener (this);
    editor.addMouseListener (this, true);
}

EmbeddedWindowKeyboard::~EmbeddedWindowKeyboard()
{
    editor.removeMouseListener (this);
    editor.removeKeyListener (this);
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void EmbeddedWindowKeyboard::setTakesKeys (juce::Component& component)
{
    component.getProperties().set (takesKeysProperty, true);
}

bool EmbeddedWindowKeyboard::takesKeys (const juce::Component* component)
{
    return takesTyping (component) || (component != nullptr && (bool) component->getProperties()[takesKeysProperty]);
}

bool EmbeddedWindowKeyboard::takesTyping (const juce::Component* component)
{
    auto* field = dynamic_cast<const juce::TextInputTarget*> (component);
    return field != nullptr && field->isTextInputActive();
}

bool EmbeddedWindowKeyboard::mayTakeFromHost (juce::Component* componentTakingFocus, void* nativeWindow)
{
    if (! takesKeys (componentTakingFocus))
        return false;

    NativeKeyboardFocus::getCurrent().noteFocusOutside (nativeWindow);
    return true;
}

void EmbeddedWindowKeyboard::globalFocusChanged (juce::Component* focusedComponent)
{
    auto* peer = editor.getPeer();

    if (peer == nullptr)
        return;

    if (focusedComponent != nullptr && focusedComponent->getPeer() == peer && takesKeys (focusedComponent))
        return;

    // Only a keyboard this window took from the host goes back, and only while it holds it.
    NativeKeyboardFocus::getCurrent().giveBack (peer->getNativeHandle());
}

bool EmbeddedWindowKeyboard::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Heard only of the keys that nothing between the focused component and the editor used.
    // A field's keys stay with it; a list's others go to the host, as if it had kept them.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* peer = editor.getPeer();

    if (peer == nullptr || focused == nullptr || ! editor.isParentOf (focused) || ! takesKeys (focused) || takesTyping (focused))
        return false;

    return NativeKeyboardFocus::getCurrent().giveBackWithKey (peer->getNativeHandle(), { keysymOf (key), modifierMaskOf (key) });
}

void EmbeddedWindowKeyboard::mouseDown (const juce::MouseEvent& e)
{
    // A click outside a list that holds the keyboard, on something that takes no keys, leaves
    // the keyboard with the host, as a click on a control does.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused != nullptr && editor.isParentOf (focused) && ! takesTyping (focused) && takesKeys (focused)
         && e.eventComponent != focused && ! focused->isParentOf (e.eventComponent))
        focused->giveAwayKeyboardFocus();
}

} // namespace vantel

// The build's copy of JUCE's Linux windowing asks here before a window inside a host's window
// takes the keyboard focus.
bool juce::embeddedWindowMayTakeKeyboard (Component* componentTakingFocus, void* nativeWindow)
{
    return vantel::EmbeddedWindowKeyboard::mayTakeFromHost (componentTakingFocus, nativeWindow);
}
