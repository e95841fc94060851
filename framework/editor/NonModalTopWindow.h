#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A tool window: a dialog-style window with a 20 px title bar and a close button only.

    The editor's tool windows live inside the editor as child components. When shown, a window
    is centred on its owner and can block its parent's other children (disabling every direct
    child of the blocked parent but the window itself and the editor's "dialogWorkaroundTb"
    button). A window that follows the foreground checks every 61 ms which process owns the
    foreground window and hides itself while another process does, coming back when the host is
    in front again. The content is never owned by the window.
*/
class NonModalTopWindow : public juce::DialogWindow,
                          public juce::Timer
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void nonModalTopWindowClosed (NonModalTopWindow* window) = 0;
    };

    static constexpr int titleBarHeight = 20;
    static constexpr int foregroundCheckIntervalMs = 61;

    //==============================================================================
    /** A window on the desktop without content or owner that follows the foreground. */
    NonModalTopWindow (const juce::String& title, juce::Colour background);

    /** A window with its content (not owned), the component it is centred on when shown, and
        the component whose other children it disables while it shows. Any of the three may be
        null. A window given an owner or a blocked parent is meant to live inside a component
        and is not put on the desktop (no native window is made only to be thrown away when it
        is added to its parent). */
    NonModalTopWindow (const juce::String& title, juce::Colour background, juce::Component* content,
                       juce::Component* owner, bool followForeground, juce::Component* blockedParent);

    ~NonModalTopWindow() override;

    /** Shows the window (centred on its owner and blocking its blocked parent when it was not
        visible yet) and brings it to the front, or hides it and unblocks. */
    virtual void showWindow (bool show);

    /** Whether the window is meant to be visible (the foreground check may hide it meanwhile). */
    bool isShown() const noexcept                           { return shown; }

    void setOwner (juce::Component* newOwner)               { owner = newOwner; }
    juce::Component* getOwner() const noexcept              { return owner.get(); }
    juce::Component* getBlockedParent() const noexcept      { return blockedParent.get(); }
    juce::Component* getContent() const noexcept            { return content.get(); }
    bool isFollowingForeground() const noexcept             { return followForeground; }

    /** Added to the window's content border, on each side. */
    void setContentInsets (int top, int left, int bottom, int right);
    juce::BorderSize<int> getContentInsets() const noexcept { return contentInsets; }

    void addListener (Listener* l)                          { closeListeners.add (l); }
    void removeListener (Listener* l)                       { closeListeners.remove (l); }

    //==============================================================================
    juce::BorderSize<int> getContentComponentBorder() override;
    void closeButtonPressed() override;

    /** Keeps the title-bar buttons enabled: the document window enables them only while it is
        the active top-level window, which a window inside a plug-in editor may never count as
        (the host owns the desktop's focus), and its close button would never work. */
    void activeWindowStatusChanged() override;
    void timerCallback() override;

private:
    void setUpWindow (juce::Colour background);
    void setBlocking (bool block);
    juce::Component* findChildOfBlockedParentHoldingThis() const;

    juce::ListenerList<Listener> closeListeners;
    juce::WeakReference<juce::Component> content, blockedParent, owner;
    juce::BorderSize<int> contentInsets;
    bool resizeToFitContent = false;
    bool followForeground = true;
    bool shown = false;
    bool blocking = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NonModalTopWindow)
};

} // namespace vantel
