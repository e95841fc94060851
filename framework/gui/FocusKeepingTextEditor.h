#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A text editor that keeps the keyboard focus it is given when the window system bounces the
    native focus of the plug-in's window, so that no typed key goes elsewhere.

    On an X11 desktop a click into a hosted plug-in first lets the window manager focus the
    host's window; the plug-in's window takes the native focus back while it handles the click.
    JUCE sees its window lose the focus before the click and regain it after, and on the regain
    gives the keyboard focus to the component that held it when the window lost it, without
    telling the editor the click had focused. The same happens to an editor shown after a click
    in a pop-up menu (the menu's window takes the native focus).

    This editor:
    - makes its window remember it as the component to give the focus back to, as soon as it
      gains the focus, so that the regain restores it and the next key reaches it;
    - takes the native focus back at once when the host puts it on its own window around the
      plug-in's while the pointer is over the plug-in (a JUCE host does so after every click,
      late): the keys typed meanwhile reach the plug-in's window, and this editor; and keeps
      it when the window hears of a loss late, once the native focus is back on the plug-in's
      window (on a busy machine the window manager's focus on the click and the host's answer
      both come before the plug-in reads the first): the keys typed then reach this editor too;
    - takes the focus back, keeping its caret and selection, if the focus still moved on
      without a focus-loss call, as long as the window holds the native focus, the editor shows
      and no mouse button was pressed since;
    - treats the click that bounced the focus out of it and back as a click into a focused
      editor: the caret goes where the click was, instead of selecting all the text;
    - ends the edit on Escape, and on Return when Return does not start a new line: once its
      listeners have heard of the key, it lets the keyboard focus go when it still holds it (a
      plug-in's editor then gives the keyboard back to the host).
*/
class FocusKeepingTextEditor : public juce::TextEditor,
                               private juce::FocusChangeListener
{
public:
    explicit FocusKeepingTextEditor (const juce::String& componentName = {}, juce::juce_wchar passwordCharacter = 0);
    ~FocusKeepingTextEditor() override;

    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

protected:
    void returnPressed() override;
    void escapePressed() override;

private:
    void endEditAfterListeners();
    void globalFocusChanged (juce::Component* focusedComponent) override;
    void makeWindowRememberThisEditor();
    bool keepFocusFromTheHostAround();
    void gainKeepingCaretAndSelection();
    bool canTakeFocusBack() const;
    void forgetFocus();

    bool focusedAsFarAsJuceToldUs = false;
    bool updatingWindowMemory = false;
    bool lostToTheWindowSystem = false;
    int mouseDownsWhenFocused = 0, mouseDownsWhenLost = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusKeepingTextEditor)
};

} // namespace vantel
