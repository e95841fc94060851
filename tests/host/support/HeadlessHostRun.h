#pragma once

#include "host/support/HostTestSupport.h"
#include "support/SpawnedProgram.h"

#include <memory>
#include <optional>
#include <string>

namespace movra_test
{

/** The test host that never uses X (movra_headless_host) running one instance of a built module,
    as a program of its own beside the test, and what it has reported so far. */
class HeadlessHostRun
{
public:
    /** Starts the host with the environment changes given (SpawnedProgram's), asking the plug-in
        for its editor as a host does when openEditor is set, in the working folder given (else
        the test's). */
    HeadlessHostRun (PluginFormat format, const juce::StringArray& environmentChanges, bool openEditor = false,
                     const juce::File& workingFolder = {});

    /** Reads what the host has reported since. */
    void update();

    /** Waits until the host has put out this many more blocks with sound, or has ended. */
    bool waitForMoreAudibleBlocks (juce::int64 count);

    /** Ends the host as its user does: it unloads the plug-in and exits; the exit code. */
    std::optional<int> end();

    std::string describeEnd();

    std::unique_ptr<SpawnedProgram> program;
    juce::int64 audibleBlocks = 0;
    int mostXConnections = 0, xConnectionsLeft = -1;
    bool editorAnswered = false, editorOpened = false;

    /** The answers to what a host asks before it opens the editor (see the host's reports): the
        VST2 effect's editor flag at load and after effOpen, the VST3 view's X11 support (-1
        until reported), and the editor's size, "none" or "<width>x<height>" (empty until
        reported). */
    int hasEditorAtLoad = -1, hasEditorAfterOpen = -1, x11Supported = -1;
    juce::String editorRect;
};

} // namespace movra_test
