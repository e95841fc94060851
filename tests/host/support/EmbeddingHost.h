#pragma once

#include "host/support/HostTestSupport.h"

#include <atomic>
#include <memory>
#include <thread>

namespace movra_test
{

/** The built module's editor embedded the way Ardour embeds a plug-in's on an X11 desktop, by a
    host that is not built on the application framework:
    - each editor opens in a top-level window of the host's own (its own X connection) that the
      window manager manages, inside a child window of it: the plug-in window's parent;
    - the host keeps the keyboard in a small input-only window of its own, where it puts the focus
      when the window manager offers it (as GTK does), so its shortcut keys reach it wherever the
      pointer is, and it records the keys that reach its windows;
    - it runs the plug-in's messages from its own run loop (the VST3 run loop interface, the VST2
      idle call), which the test's waits turn.
    The plug-in instance lives as long as the host; editors open and close in fresh host windows.
    Positions are in the editor's coordinates, input goes through the X server's own pointer and
    keyboard (XTest). The display must be a desktop's (scripts/with-desktop.sh). */
class EmbeddingHost
{
public:
    explicit EmbeddingHost (PluginFormat format);
    ~EmbeddingHost();

    bool isReady() const;
    juce::String describeMissing() const;

    /** Opens the editor in a new host window and waits until the window manager has handed the
        host's window the keyboard and the editor has painted the whole of its window once (what
        it shows of its state after that first paint, a test waits for with waitForEditor). */
    bool openEditor();

    enum class Closing
    {
        editorFirst,        // the plug-in is told first, then the host's window goes
        parentWindowFirst,  // the plug-in window's parent goes, a window moves, then the plug-in is told
        hostWindowFirst     // the whole host window goes (a window closed), then the plug-in is told
    };

    void closeEditor (Closing closing = Closing::editorFirst);
    bool isEditorOpen() const;

    int getWidth() const;
    int getHeight() const;

    /** Makes the host's window that size, as its user drags its edge, with the plug-in window's
        parent in it: a VST3 view is then told its new size as Ardour tells it (onSize with the
        parent's size, never asking checkSizeConstraint first); a VST2 editor is told nothing,
        and only finds its parent window resized, as under Ardour.
        A window too big for where it lies moves towards the screen's top-left corner first, so
        that it shows whole. Waits until the window is there; the editor's area is then the new
        size. */
    void imposeSize (int width, int height);

    /** The size the plug-in's view asks for (VST3 getSize, VST2 effEditGetRect). */
    juce::Point<int> askEditorSize();

    /** The editor's part of the screen, with any window over it. */
    juce::Image grabEditor();

    template <typename Condition>
    bool waitForEditor (Condition&& condition, int deadlineMs = 20000)
    {
        return waitForReadBack ([&] { return grabEditor(); }, condition, deadlineMs);
    }

    void moveTo (juce::Point<int> p);
    void click (juce::Point<int> p, unsigned int button = 1);
    void doubleClick (juce::Point<int> p);
    void drag (juce::Point<int> from, juce::Point<int> to);

    /** Presses and releases the key of an X keysym name ("a", "Return", "space"). */
    void typeKey (const char* keysymName);

    /** Types each character's key, without waiting for anything in between, as fast as a
        user types. */
    void type (const char* text);

    /** The pop-up windows showing on the desktop (a menu that is a window of its own). */
    int countPopupWindows();

    /** The keysym names of the keys that reached the host's own windows, in order. */
    juce::StringArray getKeysTheHostReceived();

    /** Whether the X server's keyboard focus lies on the host's own window or its input window. */
    bool hostHoldsTheKeyboard();

    /** The window that holds the X server's keyboard focus, once the host has done what the
        window manager asked of it so far. */
    unsigned long getKeyboardFocus();

    /** Destroys the host's input window, as a host's window that held the keyboard goes away, and
        gives the host a new one for the keyboard the window manager offers it. */
    void replaceTheHostsInputWindow();

    /** The host's top-level window of the open editor. */
    unsigned long getHostWindow() const;

    /** The host's X connection (its errors are its own, not the plug-in's). */
    void* getHostDisplay() const;

    struct Pimpl;

private:
    std::unique_ptr<Pimpl> pimpl;

    JUCE_DECLARE_NON_COPYABLE (EmbeddingHost)
};

//==============================================================================
/** The process's X error handler while it lives, as a GTK host's is: it sees every X error of
    every connection of the process that the connection does not keep to itself (GTK ends the
    process at the first). Errors of the connections named as the host's are counted apart;
    any other connection's error is the plug-in's. */
class HostXErrorHandler
{
public:
    HostXErrorHandler();
    ~HostXErrorHandler();

    /** Names a connection as the host's; its count starts from none. */
    void addHostConnection (void* display);

    /** The errors of the connections not named as the host's: "request R, error E" with how
        many times each came, in the order of their first coming; empty when none came. */
    juce::String describePlugInErrors() const;

    /** Errors seen on one of the host's connections. */
    int countErrorsOf (void* display) const;

private:
    JUCE_DECLARE_NON_COPYABLE (HostXErrorHandler)
};

//==============================================================================
/** A thread of the host that works on an X connection of its own while the plug-in runs, as a
    host's other threads may, and meets errors there: each round it asks for a property of a window
    that does not exist. It counts the failed requests; the process's handler must see every one's
    error, whatever the plug-in does meanwhile. */
class HostXErrorThread
{
public:
    explicit HostXErrorThread (HostXErrorHandler& handler);
    ~HostXErrorThread();

    /** Stops after the round running and returns the number of failed requests. */
    int stop();

    /** Rounds done so far. */
    int getRounds() const noexcept      { return rounds.load(); }

    void* getDisplay() const noexcept   { return display; }

private:
    void run();

    void* display = nullptr;
    std::atomic<bool> stopping { false };
    std::atomic<int> rounds { 0 }, caused { 0 };
    std::unique_ptr<std::thread> thread;

    JUCE_DECLARE_NON_COPYABLE (HostXErrorThread)
};

} // namespace movra_test
