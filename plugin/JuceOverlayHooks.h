#pragma once

/*  The functions through which the build's mended copy of JUCE (the patches in
    plugin/juce-patches, applied in the order of their `series` file) asks the program.

    The patched JUCE sources include this header, and each definition includes it and is written
    with its qualified name (juce::...), so a signature that drifts on either side fails to compile
    instead of leaving an undefined symbol. It holds no framework code: only these declarations.

    The VST3 wrapper's state mend (vst3-state-lengths-checked.patch) also includes
    plugin/Vst3StateLayout.h, a header-only reading of the lengths in a VST3 state (no framework
    code either), and calls movra::vst3state directly.
*/

struct _XDisplay;

namespace juce
{

class Component;

/** Whether a window inside a host's window may take the keyboard focus from the host for this
    component (null when the window itself asks, as on a click).
    Asked by embedded-window-keyboard-for-typing.patch (juce_linux_Windowing.cpp);
    defined in framework/gui/EmbeddedWindowKeyboard.cpp.
*/
bool embeddedWindowMayTakeKeyboard (Component* componentTakingFocus, void* nativeWindow);

/** Whether a component lies in the host's window that is the desktop's active window.
    Declared by JUCE itself in juce_gui_basics.cpp and answered on Linux by
    embedded-foreground-process.patch; defined in platform/window/EmbeddedForeground.cpp.
*/
bool isEmbeddedInForegroundProcess (Component* c);

/** Keeps the X errors of this connection on it (the process's one error handler is the host's).
    Asked by x11-errors-stay-on-own-connection.patch (juce_linux_XWindowSystem.cpp);
    defined in platform/x11/X11ConnectionErrors.cpp.
*/
void keepX11ErrorsOnConnection (_XDisplay* display);

/** The number of X errors this connection has had so far.
    Asked by x11-errors-stay-on-own-connection.patch; defined in platform/x11/X11ConnectionErrors.cpp.
*/
unsigned int countX11ErrorsOnConnection (_XDisplay* display);

/** True once the connection's server has gone: from then on every call on the connection does
    nothing, and the connection is no longer read.
    Asked by x11-server-gone-ends-no-host.patch; defined in platform/x11/X11ConnectionErrors.cpp.
*/
bool hasX11ConnectionEnded (_XDisplay* display);

} // namespace juce
