#include "SpawnedProgram.h"

#include "support/WaitUntil.h"

#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace movra_test
{

namespace
{
    /** This process's environment with the changes made. */
    std::vector<std::string> changedEnvironment (const juce::StringArray& changes)
    {
        std::vector<std::string> variables;

        for (auto** v = environ; *v != nullptr; ++v)
        {
            const juce::String variable (*v);
            const auto name = variable.upToFirstOccurrenceOf ("=", false, false);
            bool changed = false;

            for (const auto& change : changes)
                changed = changed || change.upToFirstOccurrenceOf ("=", false, false) == name;

            if (! changed)
                variables.push_back (*v);
        }

        for (const auto& change : changes)
            if (change.contains ("="))
                variables.push_back (change.toStdString());

        return variables;
    }

    std::vector<char*> pointersTo (std::vector<std::string>& strings)
    {
        std::vector<char*> pointers;

        for (auto& s : strings)
            pointers.push_back (s.data());

        pointers.push_back (nullptr);
        return pointers;
    }
}

SpawnedProgram::SpawnedProgram (const juce::StringArray& arguments, const juce::StringArray& environmentChanges,
                                const juce::File& workingFolder)
{
    int pipeEnds[2];

    if (arguments.isEmpty() || pipe2 (pipeEnds, O_CLOEXEC) != 0)
        return;

    std::vector<std::string> argumentTexts;

    for (const auto& a : arguments)
        argumentTexts.push_back (a.toStdString());

    auto environment = changedEnvironment (environmentChanges);
    auto argv = pointersTo (argumentTexts);
    auto envp = pointersTo (environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    posix_spawn_file_actions_adddup2 (&actions, pipeEnds[1], 3);
    posix_spawn_file_actions_addclosefrom_np (&actions, 4);

    if (workingFolder != juce::File())
        posix_spawn_file_actions_addchdir_np (&actions, workingFolder.getFullPathName().toRawUTF8());

    if (posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;

    posix_spawn_file_actions_destroy (&actions);
    ::close (pipeEnds[1]);
    reportPipe = pipeEnds[0];
    fcntl (reportPipe, F_SETFL, O_NONBLOCK);
}

SpawnedProgram::~SpawnedProgram()
{
    if (isRunning())
    {
        sendSignal (SIGKILL);
        reap (true);
    }

    if (reportPipe >= 0)
        ::close (reportPipe);
}

bool SpawnedProgram::reap (bool wait)
{
    if (pid <= 0 || ended)
        return ended;

    int status = 0;

    if (waitpid (pid, &status, wait ? 0 : WNOHANG) != pid)
        return false;

    ended = true;

    if (WIFEXITED (status))
        exitCode = WEXITSTATUS (status);
    else if (WIFSIGNALED (status))
        endingSignal = WTERMSIG (status);

    return true;
}

bool SpawnedProgram::isRunning()
{
    return pid > 0 && ! reap (false);
}

juce::StringArray SpawnedProgram::readReports()
{
    char buffer[4096];

    for (ssize_t n; reportPipe >= 0 && (n = ::read (reportPipe, buffer, sizeof (buffer))) > 0;)
        pendingReport += juce::String::fromUTF8 (buffer, (int) n);

    juce::StringArray lines;

    while (pendingReport.contains ("\n"))
    {
        lines.add (pendingReport.upToFirstOccurrenceOf ("\n", false, false));
        pendingReport = pendingReport.fromFirstOccurrenceOf ("\n", false, false);
    }

    return lines;
}

void SpawnedProgram::sendSignal (int signal)
{
    if (isRunning())
        ::kill (pid, signal);
}

std::optional<int> SpawnedProgram::waitForExit (int deadlineMs)
{
    waitUntilOffMessageThread ([this] { return ! isRunning(); }, deadlineMs);
    return exitCode;
}

} // namespace movra_test
