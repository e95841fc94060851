#pragma once

struct _XDisplay;

namespace movra_test
{

/** A connection of the test's own to the display named by DISPLAY, as Xlib's XOpenDisplay opens
    it, once the server takes it: a server busy with many test programs' connections at once can
    refuse one for a moment. Null when it took none within the deadline. No Xlib in this header:
    its macros would break the JUCE headers included after it. */
_XDisplay* openXDisplayWhenTaken (int deadlineMs = 20000);

} // namespace movra_test
