// The build's copy of JUCE asks here whether a component lies in the desktop's active window (as
// JUCE itself does on Windows): a plug-in's pop-up menus and call-out boxes then stay open while
// the host's window that holds the plug-in is active, whichever of the host's windows has the
// keyboard focus. JUCE's own answer on Linux is always no, and its menus closed as soon as the
// host put the keyboard focus on a window of its own.
#include "NativeWindowPlace.h"
#include "plugin/JuceOverlayHooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

bool juce::isEmbeddedInForegroundProcess (Component* c)
{
    auto* peer = c != nullptr ? c->getPeer() : nullptr;
    return peer != nullptr && vantel::NativeWindowPlace::getCurrent().isInsideActiveWindow (peer->getNativeHandle());
}
