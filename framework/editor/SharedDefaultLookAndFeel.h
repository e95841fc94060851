#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

class VantelLookAndFeel;

/** The process-wide default look-and-feel of the framework's editors.

    The first editor to acquire it creates a VantelLookAndFeel and makes it the application
    framework's default; the last one to release it puts the framework's own default back and
    deletes it, whatever the order in which editors open and close.
*/
class SharedDefaultLookAndFeel
{
public:
    static VantelLookAndFeel* acquire();
    static void release();

    /** How many editors hold it now. */
    static int getUseCount();

private:
    SharedDefaultLookAndFeel() = delete;
};

} // namespace vantel
