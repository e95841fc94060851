#pragma once

struct _XDisplay;

namespace movra_test
{

/** A connection of the test's own to the display named by DISPLAY, as Xlib's XOpenDisplay opens
    it, once the server takes it: a server busy with many test programs' connections at once can
    refuse one for a moment. Null when it took none within the deadline. No Xlib in this header:
    its macros would break the JUCE headers included after it. */
_XDisplay* openXDisplayWhenTaken (int deadlineMs = 20000);

/** Puts the display's pointer in the screen's bottom right corner, where no test shows a window,
    and waits until the server has moved it: a window a test then shows appears away from wherever
    an earlier test left the pointer, so no late crossing event of the real pointer reaches it
    after the events the test sends itself. */
void parkPointerInACorner();

/** Waits until the X server shows the window (a JUCE peer's native handle) as viewable: JUCE asks
    the server for the keyboard focus only for a viewable window, so a test grabs the focus once,
    after this, instead of asking again until it holds. */
bool waitUntilWindowIsViewable (void* nativeWindow, int deadlineMs = 20000);

} // namespace movra_test
