#pragma once

namespace vantel
{

/** Where a parameter change comes from; passed with every value change. */
enum ParamSource : int
{
    paramSourceHost      = 0,   // host automation (not reported back to the host)
    paramSourceGesture   = 1,   // a user gesture in a widget
    paramSourceMidi      = 2,   // a MIDI controller
    paramSourceUndo      = 3,   // undo or redo
    paramSourceLoad      = 4,   // preset or state load, and a new listener's first notification
    paramSourceCode      = 5    // code acting for the user or for another parameter
};

/** The kind of a parameter. */
enum ParamType : int
{
    paramTypeFloat = 0,
    paramTypeInt   = 1,
    paramTypeBool  = 2
};

} // namespace vantel
