#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace movra_test
{

/** The desktop's window manager kept from running for a moment, as a loaded machine leaves it
    without a processor while a user's action reaches the programs on the desktop: what the
    programs ask of it meanwhile (bring a window to the front, give one the keyboard), it does only
    after they have handled the action, at the time it gets to it.

    The window manager is the process of the display's (the one the desktop's check window names,
    of the same display). The display must be a desktop's (scripts/with-desktop.sh). A window
    manager still held when this goes, or when the test's process ends however it ends, is let
    go. */
class BusyWindowManager
{
public:
    BusyWindowManager();
    ~BusyWindowManager();

    bool isFound() const;
    juce::String describeMissing() const;

    /** Waits until the window manager has dealt with everything sent to it so far, then stops
        it. False when it did not answer in time or could not be stopped. */
    bool hold();

    /** Lets it run again and waits until it has dealt with everything sent to it before: it
        answers a request made now, after those. False when it did not answer in time. */
    bool letGo();

    struct Pimpl;

private:
    std::unique_ptr<Pimpl> pimpl;

    JUCE_DECLARE_NON_COPYABLE (BusyWindowManager)
};

} // namespace movra_test
