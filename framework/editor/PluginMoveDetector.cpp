/*
 * Polls whether this process owns the foreground window and where the editor's top-level native
 * window sits, and tells the registered listeners about changes. It checks once when constructed,
 * then on a timer. check() works in a fixed order: first the foreground change, then the window
 * origin (only while in front), then the display scale (only after the origin changed). Each
 * notification loop walks a copy of the listener array and checks membership again, so a listener
 * removed inside a callback is not called afterwards.
 */
#include "PluginMoveDetector.h"

#include "platform/display/DisplayScale.h"
#include "platform/foreground/ForegroundWindowOwner.h"
#include "platform/window/NativeWindowPlace.h"

namespace vantel
{

PluginMoveDetector::PluginMoveDetector (juce::Component& editorToWatch)
    : editor (&editorToWatch)
{
    // No listener can be registered yet, so this first check only records the foreground state and
    // window origin that later checks compare against.
    check();
    startTimer (intervalMs);
}

PluginMoveDetector::~PluginMoveDetector()
{
    stopTimer();
}

void PluginMoveDetector::addListener (Listener* listener)
{
    if (listener == nullptr)
        return;

    // The current kind is sent even when the listener is already registered; only the insertion
    // below is guarded.
    listener->hiResDisplayChanged (this, hiResDisplay);

    // Most recently added first.
    if (! listeners.contains (listener))
        listeners.insert (0, listener);
}

void PluginMoveDetector::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

bool PluginMoveDetector::isHiResScale (double scale) noexcept
{
    // Traced: 2.0 and 4.0 give true; 1.0 and 1.5 stop here with false, and 3.0 fails the even test
    // below.
    if (scale <= 1.0 || scale != std::floor (scale))
        return false;

    return std::fmod (scale, 2.0) == 0.0;
}

juce::Component* PluginMoveDetector::findTopLevelComponent() const
{
    auto* component = editor.get();

    while (component != nullptr && component->getParentComponent() != nullptr)
        component = component->getParentComponent();

    return component;
}

juce::Point<float> PluginMoveDetector::findWindowOrigin (juce::ComponentPeer& peer)
{
    // The window system's answer first: JUCE keeps a single screen position for the parents of
    // all embedded windows, so beside another instance's editor it reports moves that never happened.
    if (const auto position = NativeWindowPlace::getCurrent().getScreenPosition (peer.getNativeHandle()))
        return position->toFloat();

    return peer.localToGlobal (juce::Point<float>());
}

void PluginMoveDetector::check()
{
    const bool foreground = ForegroundWindowOwner::getCurrent().isForegroundWindowOwnedByThisProcess();

    if (foreground != inForeground)
    {
        inForeground = foreground;

        for (auto* l : juce::Array<Listener*> (listeners))
            if (listeners.contains (l))
                l->pluginFocusChanged (this, ! inForeground);
    }

    if (! inForeground)
        return;

    // The SafePointer turns null if the cached top-level component is deleted, so a later check
    // searches again.
    if (topLevel == nullptr)
        topLevel = findTopLevelComponent();

    if (topLevel == nullptr)
        return;

    auto* peer = topLevel->getPeer();

    if (peer == nullptr)
        return;

    const auto origin = findWindowOrigin (*peer);

    // Exact float comparison: any change in the origin, however small, counts as a move.
    if (origin.x == lastX && origin.y == lastY)
        return;

    lastX = origin.x;
    lastY = origin.y;

    for (auto* l : juce::Array<Listener*> (listeners))
        if (listeners.contains (l))
            l->pluginWindowMoved (this);

    if (auto* watched = editor.get())
    {
        const bool hiRes = isHiResScale (DisplayScale::getCurrent().getScaleForArea (watched->getScreenBounds()));

        if (hiRes != hiResDisplay)
        {
            hiResDisplay = hiRes;

            for (auto* l : juce::Array<Listener*> (listeners))
                if (listeners.contains (l))
                    l->hiResDisplayChanged (this, hiResDisplay);
        }
    }
}

} // namespace vantel
