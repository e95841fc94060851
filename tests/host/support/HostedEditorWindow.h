#pragma once

#include "host/support/HostTestSupport.h"
#include "support/DisplayLock.h"
#include "support/WaitUntil.h"

// After JUCE: Xlib's macros (None, Bool, Status...) clash with names in JUCE's headers, and
// with the test framework's (include this after it).
#include "support/X11Pointer.h"
#include "support/X11WindowGrab.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace movra_test
{

/** Pixels of the area that differ between two images of the same size. */
inline int countChangedPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}

/** The built VST3 (or VST2) module's editor in a host window on the X server: read back from the server
    and driven by the server's own pointer, as a user drives it. Positions are in the editor's
    coordinates. The window lies away from the top-left corner, where other test programs on
    the same display put theirs (a second editor of the same test program somewhere else).

    The display must be a desktop's: an X server with a window manager, which moves the native
    keyboard focus on every click as a desktop does (scripts/with-desktop.sh gives one). Without
    one, or without a display, nothing is created and isReady() is false. */
class HostedEditorWindow
{
public:
    static constexpr int windowX = 500, windowY = 650;

    explicit HostedEditorWindow (PluginFormat format = PluginFormat::vst3, juce::Point<int> position = { windowX, windowY })
        : origin (position)
    {
        // JUCE cannot put a window on a display that is not there.
        if (! grabber.isAvailable() || ! pointer.isAvailable() || ! grabber.hasWindowManager())
            return;

        plugin = loadBuiltPlugin (format);

        if (plugin == nullptr)
            return;

        editor.reset (plugin->createEditorIfNeeded());

        if (editor == nullptr)
            return;

        window.setOpaque (true);
        window.setBounds (origin.x, origin.y, editor->getWidth(), editor->getHeight());
        window.addAndMakeVisible (*editor);
        window.addToDesktop (juce::ComponentPeer::windowHasDropShadow);
        window.setVisible (true);
        putTheWindowWhereAsked();
    }

    ~HostedEditorWindow()
    {
        if (editor != nullptr)
        {
            window.removeChildComponent (editor.get());
            plugin->editorBeingDeleted (editor.get());
            editor.reset();
        }

        const auto shown = nativeWindow();
        window.removeFromDesktop();

        // Gone from the server before the display is let go to the next test.
        waitUntil ([&] { return shown == 0 || ! pointer.isWindowShown (shown); });
    }

    bool isReady() const        { return editor != nullptr && placed; }

    /** What isReady() misses, for a failure message. */
    juce::String describeMissing()
    {
        if (! grabber.isAvailable() || ! pointer.isAvailable())
            return "no X display with the XTest extension (run under scripts/with-desktop.sh)";

        if (! grabber.hasWindowManager())
            return "no window manager on the X display (run under scripts/with-desktop.sh)";

        if (editor != nullptr && ! placed)
            return "the host's window never showed where it was put";

        return plugin == nullptr ? "the built VST3 did not load" : "the built VST3 made no editor";
    }
    int getWidth() const        { return editor != nullptr ? editor->getWidth() : 0; }
    int getHeight() const       { return editor != nullptr ? editor->getHeight() : 0; }

    juce::Image grab()
    {
        return grabber.grab (window.getPeer() != nullptr ? window.getPeer()->getNativeHandle() : nullptr,
                             getWidth(), getHeight());
    }

    /** The editor's part of the screen with any window over it (a pop-up menu of its own). */
    juce::Image grabScreen()
    {
        keepTheWindowWhereAsked();
        return grabber.grabScreen (origin.x, origin.y, getWidth(), getHeight());
    }

    /** The host's own window, which holds the plug-in's (0 before it is on the desktop). */
    unsigned long nativeWindow() const
    {
        return window.getPeer() != nullptr ? (unsigned long) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle() : 0;
    }

    /** Puts the X keyboard focus on the host's own window, as a host does after a click into the
        plug-in (Ardour's window answers the window manager late, after the plug-in has handled
        the click), and waits until the server has it there. */
    bool giveTheKeyboardToTheHostWindow (int deadlineMs = 20000)
    {
        pointer.focusWindow (nativeWindow());
        return waitUntil ([&] { return pointer.isFocusOn (nativeWindow()); }, deadlineMs);
    }

    /** Pumps the host's run loop (which runs the plug-in's) until the editor shows what the
        condition looks for in a fresh read-back. */
    template <typename Condition>
    bool waitForImage (Condition&& condition, int deadlineMs = 20000)
    {
        return waitForReadBack ([&] { return grab(); }, condition, deadlineMs);
    }

    /** Moves there by way of a neighbouring pixel, so that the plug-in sees a motion even when
        the pointer already rests there (left by an earlier test). */
    void moveTo (juce::Point<int> p)
    {
        keepTheWindowWhereAsked();
        pointer.moveTo (origin.x + p.x + 1, origin.y + p.y);
        pumpMessages (1);
        pointer.moveTo (origin.x + p.x, origin.y + p.y);
        pumpMessages (1);
    }

    /** Moves there at once, without turning the message loop, and waits until the server has
        sent the move's events to the windows' clients. */
    void placePointer (juce::Point<int> p)
    {
        keepTheWindowWhereAsked();
        pointer.moveTo (origin.x + p.x, origin.y + p.y);
        pointer.sync();
    }

    /** Makes a user's gesture with the server's pointer in real time, on a thread of its own,
        while the host's run loop keeps turning, as a user's hand moves whatever the programs are
        doing; returns once the gesture is done. The gesture is given the pointer and the
        position on the screen of a point of the editor. */
    template <typename Gesture>
    bool gestureInRealTime (Gesture&& gesture)
    {
        keepTheWindowWhereAsked();
        std::atomic<bool> done { false };

        std::thread hand ([&]
        {
            gesture (pointer, [this] (juce::Point<int> p) { return origin + p; });
            pointer.sync();
            done = true;
        });

        const bool finished = waitUntil ([&] { return done.load(); }, 60000);
        hand.join();
        return finished;
    }

    void click (juce::Point<int> p, unsigned int button = 1)
    {
        moveTo (p);
        pointer.press (button);
        pumpMessages (1);
        pointer.release (button);
        pumpMessages (1);
    }

    /** Two clicks sent to the server together, as fast as a user's double click, whatever the
        load on this program. */
    void doubleClick (juce::Point<int> p)
    {
        moveTo (p);

        for (int i = 0; i < 2; ++i)
        {
            pointer.press();
            pointer.release();
        }

        pumpMessages (1);
    }

    /** The plug-in's own state block as the host stores it. */
    std::unique_ptr<juce::XmlElement> pluginState()
    {
        juce::MemoryBlock hostState;
        plugin->getStateInformation (hostState);
        return parseHostState (hostState);
    }

    /** A parameter value as the plug-in's state holds it, or -1. */
    double stateValue (const char* paramID)
    {
        auto state = pluginState();
        auto* params = state != nullptr ? state->getChildByName ("PARAMS") : nullptr;
        return params != nullptr ? params->getDoubleAttribute (paramID, -1.0) : -1.0;
    }

    bool waitForValue (const char* paramID, double expected, int deadlineMs = 20000)
    {
        return waitUntil ([&] { return std::abs (stateValue (paramID) - expected) < 1.0e-3; }, deadlineMs);
    }

    const juce::Point<int> origin;
    bool placed = false;

    /** Waits until the server shows the host's window where it was put. A window manager that
        maps the window before it reads where the host asked for it places it by its own rule (on
        a busy machine, now and then): the host then puts it back, as a host places its windows. */
    void putTheWindowWhereAsked()
    {
        const auto shown = nativeWindow();
        const auto atOrigin = [&]
        {
            const auto position = pointer.positionOnScreen (shown);
            return pointer.isWindowShown (shown) && position.has_value()
                && position->first == origin.x && position->second == origin.y;
        };

        if (! waitUntil ([&] { return pointer.isWindowShown (shown) && pointer.positionOnScreen (shown).has_value(); }))
            return;

        if (atOrigin())
        {
            placed = true;
            return;
        }

        window.setTopLeftPosition (origin.x + 1, origin.y);
        window.setTopLeftPosition (origin.x, origin.y);
        placed = waitUntil (atOrigin);

        // The plug-in looks at its window's place on a timer (59 ms) and closes its pop-ups when
        // the window has moved: a user who sees a window jump back clicks into it after a moment,
        // by which time the plug-in has seen the move too. Clicked at once, the menu the click
        // opened closed at the plug-in's next look.
        if (placed)
            waitForTimersOf (userPauseAfterAWindowJumpMs);
    }

    /** How long a user takes to click into a window they have just seen jump. */
    static constexpr int userPauseAfterAWindowJumpMs = 400;
    /** Puts the host's window back where it was put, when the window manager has moved it since
        it showed it there: now and then, on a busy two-core machine, openbox moved a window it
        had just mapped in its place to the screen's top-left corner, and every later click and
        read of the screen then missed the editor. Each such move is reported. */
    void keepTheWindowWhereAsked()
    {
        if (! placed)
            return;

        const auto position = pointer.positionOnScreen (nativeWindow());

        if (! position.has_value() || (position->first == origin.x && position->second == origin.y))
            return;

        std::cerr << "note: the window manager moved the host's window to " << position->first << "," << position->second
                  << " after it had shown it in its place; the host puts it back\n";
        putTheWindowWhereAsked();
    }

    ScopedDisplayLock displayLock;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Component window;
    X11WindowGrab grabber;
    X11Pointer pointer;
};

//==============================================================================
/** Pixels of the area whose red, green and blue all lie at or above the level. */
inline int countBrightPixels (const juce::Image& image, juce::Rectangle<int> area, int level = 120)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            count += (c.getRed() >= level && c.getGreen() >= level && c.getBlue() >= level) ? 1 : 0;
        }

    return count;
}

/** True where a pixel differs from a background colour by more than 60 in any channel (text). */
inline bool isFarFromColour (juce::Colour c, juce::Colour background)
{
    return std::abs (c.getRed() - background.getRed()) > 60 || std::abs (c.getGreen() - background.getGreen()) > 60
        || std::abs (c.getBlue() - background.getBlue()) > 60;
}

/** The runs of three or more rows between first and last (both included) for which rowHasText
    holds: a menu's text rows, without its thinner separator lines. */
template <typename RowTest>
std::vector<juce::Range<int>> findTextRowRuns (int first, int last, RowTest&& rowHasText)
{
    std::vector<juce::Range<int>> rows;
    int runStart = -1;

    for (int y = first; y <= last + 1; ++y)
    {
        const bool text = y <= last && rowHasText (y);

        if (text && runStart < 0)
            runStart = y;

        if (! text && runStart >= 0)
        {
            if (y - runStart >= 3)
                rows.push_back ({ runStart, y });

            runStart = -1;
        }
    }

    return rows;
}

/** The rows of text of a popup menu that opened over the editor between two read-backs: the
    menu's extent is where most pixels of a row changed, below (or above) the button it opened
    from, outside the bars (whose colour the menu shares); its text rows are the runs of rows
    with pixels far from the menu's background colour. Runs of fewer than three rows (separator
    lines) are left out. */
inline std::vector<juce::Range<int>> findMenuTextRows (const juce::Image& before, const juce::Image& after,
                                                       juce::Rectangle<int> button, bool below,
                                                       juce::Range<int> barFreeRows, juce::Colour menuBackground)
{
    const int x0 = button.getX() + 2, x1 = button.getRight() - 2;

    auto rowChanged = [&] (int y)
    {
        int changed = 0;

        for (int x = x0; x < x1; ++x)
            changed += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;

        return changed * 2 > x1 - x0;
    };

    auto rowHasText = [&] (int y)
    {
        for (int x = x0; x < x1; ++x)
            if (isFarFromColour (after.getPixelAt (x, y), menuBackground))
                return true;

        return false;
    };

    // The menu's far edge: the last row, away from the button, that the menu changed.
    int start = below ? button.getBottom() : button.getY() - 1;
    int end = start;
    const int step = below ? 1 : -1;

    for (int y = start; y >= 0 && y < after.getHeight(); y += step)
        if (barFreeRows.contains (y) && rowChanged (y))
            end = y;

    return findTextRowRuns (juce::jmin (start, end), juce::jmax (start, end), rowHasText);
}

} // namespace movra_test
