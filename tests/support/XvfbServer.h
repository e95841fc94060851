#pragma once

#include "support/SpawnedProgram.h"

#include <memory>

namespace movra_test
{

/** An X server of the test's own (Xvfb), on a display it finds free: for a test that stops the
    server under a program, or counts the connections a program makes to it. Its connections are
    counted from the sockets the server holds. Stopped on destruction. */
class XvfbServer
{
public:
    /** The display the server takes: one drawn at random from 100 up (as the tests' desktops
        take theirs, scripts/with-desktop.sh), or display 0, where a program with no display
        named would go: a server there waits for a lock file that every test run on this
        machine takes for display 0 (two test commands side by side take turns too). */
    enum class DisplayChoice { anyFree, zero };

    /** Starts the server (with these arguments besides the test's own) and waits until it takes
        connections. Not running when the display chosen was taken. */
    explicit XvfbServer (const juce::StringArray& extraArguments = {}, DisplayChoice choice = DisplayChoice::anyFree);
    ~XvfbServer();

    bool isRunning() const;

    /** The display's name, such as ":12". */
    juce::String getDisplayName() const     { return displayName; }

    /** The connections the server holds now. */
    int countConnections() const;

    /** Stops the server with a signal (SIGTERM: shut down; SIGKILL: gone at once) and waits
        until it has ended. */
    void stop (int signal);

private:
    void start (const juce::String& display, const juce::StringArray& extraArguments);
    int countSockets() const;

    std::unique_ptr<SpawnedProgram> server;
    juce::String displayName;
    int displayZeroLock = -1;
    int listeningSockets = 0;

    JUCE_DECLARE_NON_COPYABLE (XvfbServer)
};

} // namespace movra_test
