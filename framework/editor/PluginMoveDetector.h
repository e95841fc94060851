#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** Watches the plug-in window every 59 ms: tells its listeners when the window moved, when the
    host lost or regained the foreground, and when the window reached a display of another kind
    (high resolution means a whole, even scale such as 2).

    The position is checked only while the host owns the foreground, so a change of display is
    noticed after the window has moved. It is the window system's (NativeWindowPlace) when it can
    tell, else the application framework's.
*/
class PluginMoveDetector : private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void pluginWindowMoved (PluginMoveDetector*) = 0;
        virtual void pluginFocusChanged (PluginMoveDetector*, bool inBackground) = 0;
        virtual void hiResDisplayChanged (PluginMoveDetector*, bool hiRes) = 0;
    };

    /** Runs its first check at once. */
    explicit PluginMoveDetector (juce::Component& editorToWatch);
    ~PluginMoveDetector() override;

    /** Sends the listener the current display kind at once, then adds it (once). */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    bool isInForeground() const noexcept        { return inForeground; }
    bool isHiResDisplay() const noexcept        { return hiResDisplay; }

    /** One check, as the timer runs it. */
    void check();

    static constexpr int intervalMs = 59;

    /** High resolution: a scale above 1 that is an even whole number. */
    static bool isHiResScale (double scale) noexcept;

private:
    void timerCallback() override       { check(); }
    juce::Component* findTopLevelComponent() const;
    static juce::Point<float> findWindowOrigin (juce::ComponentPeer&);

    juce::Array<Listener*> listeners;
    juce::WeakReference<juce::Component> editor;
    juce::Component::SafePointer<juce::Component> topLevel;
    float lastX = 0.0f, lastY = 0.0f;
    bool inForeground = false;
    bool hiResDisplay = false;

    JUCE_DECLARE_NON_COPYABLE (PluginMoveDetector)
};

} // namespace vantel
