// The update service's answers: the version answer and the change log, as the checker reads them
// from the network.
#include "FuzzSupport.h"

#include "framework/core/UpdateChecker.h"

using vantel::UpdateChecker;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    movra_fuzz::initialiseOnce();

    // Collected in a stream, as the checker collects it.
    const auto answer = movra_fuzz::textFrom (data, size);

    const auto parsed = UpdateChecker::parseVersionAnswer (answer);
    const auto current = UpdateChecker::Version::fromString ("1.2.5");
    const auto latest = parsed.version;

    // The comparison is a strict order whatever the answer held.
    if (UpdateChecker::isNewerVersion (latest, latest))
        movra_fuzz::fail ("a version is newer than itself");

    if (UpdateChecker::isNewerVersion (current, latest) && UpdateChecker::isNewerVersion (latest, current))
        movra_fuzz::fail ("two versions are each newer than the other");

    const auto direct = UpdateChecker::Version::fromString (answer);
    juce::ignoreUnused (UpdateChecker::isNewerVersion (direct, current));

    const auto changeLog = UpdateChecker::parseChangeLog (answer);

    if (changeLog.isNotEmpty() && changeLog != answer)
        movra_fuzz::fail ("the change log is neither the answer nor empty");

    return 0;
}
