#include "framework/gui/FocusKeepingTextEditor.h"

#include "platform/focus/NativeKeyboardFocus.h"

namespace vantel
{

namespace
{
    int mouseDownsSoFar()   { return juce::Desktop::getInstance().getMouseButtonClickCounter(); }
}

FocusKeepingTextEditor::FocusKeepingTextEditor (const juce::String& componentName, juce::juce_wchar passwordCharacter)
    : juce::TextEditor (componentName, passwordCharacter)
{
}

FocusKeepingTextEditor::~FocusKeepingTextEditor()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

//==============================================================================
void FocusKeepingTextEditor::focusGained (FocusChangeType cause)
{
    if (updatingWindowMemory)
        return;

    if (focusedAsFarAsJuceToldUs)
    {
        // Given again what it holds: the window system restoring it, or it taking the focus back.
        gainKeepingCaretAndSelection();
    }
    else
    {
        // The first mouse-down after the window lost the focus out of this editor is the click
        // that bounced it: a click into a focused editor, which places the caret.
        const bool clickBackIntoThis = cause == focusChangedByMouseClick && lostToTheWindowSystem
                                           && mouseDownsSoFar() == mouseDownsWhenLost + 1;

        juce::TextEditor::focusGained (clickBackIntoThis ? focusChangedDirectly : cause);
        focusedAsFarAsJuceToldUs = true;
        juce::Desktop::getInstance().addFocusChangeListener (this);
        makeWindowRememberThisEditor();
    }

    lostToTheWindowSystem = false;
    mouseDownsWhenFocused = mouseDownsSoFar();
}

void FocusKeepingTextEditor::focusLost (FocusChangeType cause)
{
    if (updatingWindowMemory)
        return;

    // The window losing the native focus clears the focus before it tells the component.
    const bool toTheWindowSystem = cause == focusChangedByMouseClick && juce::Component::getCurrentlyFocusedComponent() == nullptr;

    if (toTheWindowSystem && keepFocusFromTheHostAround())
        return;

    lostToTheWindowSystem = toTheWindowSystem;
    mouseDownsWhenLost = mouseDownsSoFar();
    forgetFocus();
    juce::TextEditor::focusLost (cause);
}

void FocusKeepingTextEditor::forgetFocus()
{
    focusedAsFarAsJuceToldUs = false;
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void FocusKeepingTextEditor::makeWindowRememberThisEditor()
{
    // A window gives the focus back to the component that held it when the window lost it. A
    // loss and a new grab, while the window holds the native focus, make that this editor.
    auto* peer = getPeer();

    if (peer == nullptr || ! peer->isFocused() || ! hasKeyboardFocus (false))
        return;

    {
        const juce::ScopedValueSetter<bool> setter (updatingWindowMemory, true);
        peer->handleFocusLoss();
        grabKeyboardFocus();
    }

    if (! hasKeyboardFocus (false))
        focusLost (focusChangedDirectly);
}

bool FocusKeepingTextEditor::keepFocusFromTheHostAround()
{
    auto* peer = getPeer();

    if (peer == nullptr)
        return false;

    auto& nativeFocus = NativeKeyboardFocus::getCurrent();
    auto* window = peer->getNativeHandle();

    // The keys reach this window while the focus lies on it (the host may have given it back
    // already, before the window heard of the loss) or around it with the pointer over it.
    const bool keysReachThisWindow = nativeFocus.isOnThisWindow (window)
                                      || (nativeFocus.isOnAWindowAround (window) && nativeFocus.isPointerOver (window));

    if (! keysReachThisWindow || ! isShowing())
        return false;

    {
        const juce::ScopedValueSetter<bool> setter (updatingWindowMemory, true);
        grabKeyboardFocus();
    }

    return hasKeyboardFocus (false);
}

void FocusKeepingTextEditor::gainKeepingCaretAndSelection()
{
    const auto selection = getHighlightedRegion();
    const auto caret = getCaretPosition();
    juce::TextEditor::focusGained (focusChangedDirectly);

    if (selection.isEmpty())
        setCaretPosition (caret);
    else
        setHighlightedRegion (selection);
}

//==============================================================================
void FocusKeepingTextEditor::returnPressed()
{
    juce::TextEditor::returnPressed();
    endEditAfterListeners();
}

void FocusKeepingTextEditor::escapePressed()
{
    juce::TextEditor::escapePressed();
    endEditAfterListeners();
}

void FocusKeepingTextEditor::endEditAfterListeners()
{
    // The listeners hear of the key through a message posted just now; this one comes after it.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<FocusKeepingTextEditor> (this)]
    {
        if (safeThis != nullptr && safeThis->hasKeyboardFocus (false))
            safeThis->giveAwayKeyboardFocus();
    });
}

//==============================================================================
bool FocusKeepingTextEditor::canTakeFocusBack() const
{
    auto* peer = getPeer();

    return isShowing() && isEnabled() && getWantsKeyboardFocus() && ! isCurrentlyBlockedByAnotherModalComponent()
        && peer != nullptr && peer->isFocused() && mouseDownsSoFar() == mouseDownsWhenFocused;
}

void FocusKeepingTextEditor::globalFocusChanged (juce::Component*)
{
    if (! focusedAsFarAsJuceToldUs || hasKeyboardFocus (false))
        return;

    // The focus moved on without a focus-loss call.
    if (canTakeFocusBack())
        grabKeyboardFocus();
    else
        focusLost (focusChangedDirectly);
}

} // namespace vantel
