#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MovraLookAndFeel;

/** The process-wide MovraLookAndFeel, the application framework's default look-and-feel while
    any editor of the effect exists.

    Each editor holds one of these (after the framework's own shared default is in place). The
    first holder creates the instance and installs it as the default; the last one puts back the
    default that was in force before (or the application framework's own when that one is gone)
    and deletes the instance, whatever the order in which editors open and close.
*/
class SharedMovraLookAndFeel
{
public:
    SharedMovraLookAndFeel();
    ~SharedMovraLookAndFeel();

    MovraLookAndFeel& get() const noexcept      { return *lookAndFeel; }
    operator MovraLookAndFeel&() const noexcept { return *lookAndFeel; }

    //==============================================================================
    /** Counts one more user, creating and installing the instance for the first. */
    static MovraLookAndFeel* acquire();

    /** Counts one user less; the last one uninstalls and deletes the instance. */
    static void release();

    /** How many users hold it now. */
    static int getUseCount();

private:
    MovraLookAndFeel* lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (SharedMovraLookAndFeel)
};
