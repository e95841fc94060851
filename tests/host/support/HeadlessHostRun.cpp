/*
 * Runs the headless test host as a separate program and turns the lines it reports into fields.
 * update parses the lines read since its last call. waitForMoreAudibleBlocks calls update until
 * the block count rises. end signals the host to exit, then reads its last reports.
 */
#include "HeadlessHostRun.h"

#include <csignal>

namespace movra_test
{

// The host's arguments are its own path, the format's name and the module's path, plus "editor"
// when the plug-in's editor is to be asked for.
HeadlessHostRun::HeadlessHostRun (PluginFormat format, const juce::StringArray& environmentChanges, bool openEditor,
                                  const juce::File& workingFolder)
{
    juce::StringArray arguments { MOVRA_HEADLESS_HOST, formatName (format), builtModule (format).getFullPathName() };

    if (openEditor)
        arguments.add ("editor");

    program = std::make_unique<SpawnedProgram> (arguments, environmentChanges, workingFolder);
}

void HeadlessHostRun::update()
{
    for (const auto& line : program->readReports())
    {
        const auto words = juce::StringArray::fromTokens (line, " ", {});

        // Each report is matched by its first word and its word count, so a line of any other
        // shape is ignored. A blocks report holds the audible count in its fourth word and the X
        // connections in its sixth, of which the largest seen is kept.
        if (words[0] == "blocks" && words.size() == 6)
        {
            audibleBlocks = words[3].getLargeIntValue();
            mostXConnections = juce::jmax (mostXConnections, words[5].getIntValue());
        }
        else if (words[0] == "editor" && words.size() == 2)
        {
            editorAnswered = true;
            editorOpened = words[1] == "1";
        }
        else if (words[0] == "unloaded" && words.size() == 3)
        {
            xConnectionsLeft = words[2].getIntValue();
        }
        else if (words[0] == "hasEditor" && words.size() == 3)
        {
            hasEditorAtLoad = words[1].getIntValue();
            hasEditorAfterOpen = words[2].getIntValue();
        }
        else if (words[0] == "platform" && words.size() == 2)
        {
            x11Supported = words[1].getIntValue();
        }
        else if (words[0] == "rect" && words.size() == 2)
        {
            editorRect = words[1];
        }
    }
}

bool HeadlessHostRun::waitForMoreAudibleBlocks (juce::int64 count)
{
    update();
    // The target counts from what is already reported. With 1000 blocks reported and count 50, it
    // waits for 1050, or until the host stops, for up to 60 seconds.
    const auto target = audibleBlocks + count;
    waitUntil ([&] { update(); return audibleBlocks >= target || ! program->isRunning(); }, 60000);
    return audibleBlocks >= target;
}

std::optional<int> HeadlessHostRun::end()
{
    program->sendSignal (SIGTERM);
    const auto exitCode = program->waitForExit (60000);
    // Reading after the exit collects the last reports, such as the unloaded line with the X
    // connections left.
    update();
    return exitCode;
}

std::string HeadlessHostRun::describeEnd()
{
    program->isRunning();

    if (program->getEndingSignal() != 0)
        return "the host was ended by signal " + std::to_string (program->getEndingSignal());

    return program->isRunning() ? "the host runs" : "the host exited";
}

} // namespace movra_test
