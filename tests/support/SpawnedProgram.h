#pragma once

#include <juce_core/juce_core.h>

#include <optional>

#include <sys/types.h>

namespace movra_test
{

/** A program the test starts beside itself, as a separate process: a test host that must outlive
    what a test does to it, an X server the test stops. It gets this process's environment with
    the changes given ("NAME=value" sets a variable, "NAME" alone removes it), no other open file
    of this process, its output to /dev/null, and a pipe on its file descriptor 3 through which it
    reports to the test, a line at a time; it runs in the working folder given, else in this
    process's. It is ended (killed) on destruction if still running. */
class SpawnedProgram
{
public:
    /** Starts the program: the first argument is its path. */
    explicit SpawnedProgram (const juce::StringArray& arguments, const juce::StringArray& environmentChanges = {},
                             const juce::File& workingFolder = {});
    ~SpawnedProgram();

    bool hasStarted() const noexcept        { return pid > 0; }
    pid_t getPid() const noexcept           { return pid; }

    /** True while the program runs. */
    bool isRunning();

    /** The lines the program has reported since the last call (without waiting for more). */
    juce::StringArray readReports();

    /** Sends the program a signal. */
    void sendSignal (int signal);

    /** Waits, up to the deadline, for the program to end: its exit code, or nothing when it has
        not ended or a signal ended it (see getEndingSignal). */
    std::optional<int> waitForExit (int deadlineMs = 20000);

    /** The signal that ended the program, or 0. */
    int getEndingSignal() const noexcept    { return endingSignal; }

private:
    bool reap (bool wait);

    pid_t pid = -1;
    int reportPipe = -1;
    juce::String pendingReport;
    std::optional<int> exitCode;
    int endingSignal = 0;
    bool ended = false;

    JUCE_DECLARE_NON_COPYABLE (SpawnedProgram)
};

} // namespace movra_test
