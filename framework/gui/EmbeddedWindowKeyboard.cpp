#include "framework/gui/EmbeddedWindowKeyboard.h"

#include "platform/focus/NativeKeyboardFocus.h"
#include "plugin/JuceOverlayHooks.h"

namespace vantel
{

EmbeddedWindowKeyboard::EmbeddedWindowKeyboard (juce::Component& editorToWatch) : editor (editorToWatch)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

EmbeddedWindowKeyboard::~EmbeddedWindowKeyboard()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

bool EmbeddedWindowKeyboard::takesTyping (const juce::Component* component)
{
    auto* field = dynamic_cast<const juce::TextInputTarget*> (component);
    return field != nullptr && field->isTextInputActive();
}

bool EmbeddedWindowKeyboard::mayTakeFromHost (juce::Component* componentTakingFocus, void* nativeWindow)
{
    if (! takesTyping (componentTakingFocus))
        return false;

    NativeKeyboardFocus::getCurrent().noteFocusOutside (nativeWindow);
    return true;
}

void EmbeddedWindowKeyboard::globalFocusChanged (juce::Component* focusedComponent)
{
    auto* peer = editor.getPeer();

    if (peer == nullptr)
        return;

    if (focusedComponent != nullptr && focusedComponent->getPeer() == peer && takesTyping (focusedComponent))
        return;

    // Only a keyboard this window took from the host goes back, and only while it holds it.
    NativeKeyboardFocus::getCurrent().giveBack (peer->getNativeHandle());
}

} // namespace vantel

// The build's copy of JUCE's Linux windowing asks here before a window inside a host's window
// takes the keyboard focus.
bool juce::embeddedWindowMayTakeKeyboard (Component* componentTakingFocus, void* nativeWindow)
{
    return vantel::EmbeddedWindowKeyboard::mayTakeFromHost (componentTakingFocus, nativeWindow);
}
