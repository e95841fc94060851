#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <optional>

namespace vantel
{

class PluginProcessor;

/** Splits a version text such as "1.2.5" or "1.3.0beta2" into its numbers.

    A text without "beta" (in any case) is a release and gets build 99; otherwise build is the
    number after the first "beta" (0 when there is none). Missing parts give 0.
*/
void parseVersionString (const juce::String& text, int& major, int& minor, int& patch, bool& beta, int& build);

//==============================================================================
/** Asks the maker's update service, on a thread of its own, for the latest released version or
    for the change log, and hands the answer to its listeners on the message thread.

    The owner sets the service's base address (and, for a change-log run, the change-log mode)
    and then starts the thread; each start makes one request. An answer that does not arrive,
    arrives with an HTTP status other than 2xx, or breaks off leaves the previous results as
    they are. Stopping the thread (and deleting the checker) cancels a request in progress, and
    no listener is called after the checker has been deleted.
*/
class UpdateChecker : public juce::Thread,
                      public juce::AsyncUpdater,
                      private juce::Thread::Listener
{
public:
    //==============================================================================
    struct Version
    {
        int major = 0, minor = 0, patch = 0, build = 0;
        bool beta = false;

        static Version fromString (const juce::String& text);
    };

    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void versionCheckFinished (UpdateChecker* checker, bool newerVersionAvailable, juce::int64 releaseDate) = 0;
        virtual void changeLogReceived (UpdateChecker* checker, const juce::String& changeLog) = 0;
    };

    //==============================================================================
    /** Takes the current version from the processor's version text. */
    explicit UpdateChecker (PluginProcessor& processor);

    /** Takes the current version from the given version text. */
    explicit UpdateChecker (const juce::String& currentVersionText);

    ~UpdateChecker() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** The service's base address; the request paths are appended to it. Set it before starting. */
    void setBaseAddress (const juce::URL& newBaseAddress)       { baseAddress = newBaseAddress; }
    const juce::URL& getBaseAddress() const noexcept            { return baseAddress; }

    /** When on, the next run fetches the change log instead of the latest version. */
    void setChangeLogMode (bool shouldFetchChangeLog) noexcept  { changeLogMode = shouldFetchChangeLog; }
    bool isChangeLogMode() const noexcept                       { return changeLogMode; }

    /** Runs the thread again to fetch the change log, once the run before has ended (waiting up
        to the given time for it). The thread only starts when it is not running: false when it
        still ran after the wait and no request was started. */
    bool startChangeLogFetch (int timeOutMs);

    const Version& getCurrentVersion() const noexcept           { return currentVersion; }
    const Version& getLatestVersion() const noexcept            { return latestVersion; }
    bool isNewerVersionAvailable() const noexcept               { return newerVersionAvailable; }
    juce::int64 getReleaseDate() const noexcept                 { return releaseDate; }
    const juce::String& getChangeLog() const noexcept           { return changeLog; }

    /** True when latest is a later version than current: major, minor, patch and build are
        compared in that order, a release counting as build 99. */
    static bool isNewerVersion (const Version& current, const Version& latest) noexcept;

    /** What a version answer of the service says: ";"-separated key:value tokens, keys
        "winVersion" and "winReleaseDate" matched without regard to case, the later one winning;
        "0.0.0" and 0 when absent. */
    struct VersionAnswer
    {
        Version version;
        juce::int64 releaseDate = 0;
    };

    static VersionAnswer parseVersionAnswer (const juce::String& answer);

    /** The change log an answer holds: empty when the service says it has none. */
    static juce::String parseChangeLog (const juce::String& answer);

    //==============================================================================
    void run() override;
    void handleAsyncUpdate() override;

private:
    void exitSignalSent() override;

    void fetchLatestVersion();
    void fetchChangeLog();
    void applyVersionAnswer (const juce::String& answer);
    std::optional<juce::String> fetch (const juce::String& pathSegment);
    std::optional<juce::String> readAnswer (juce::WebInputStream& stream);
    void setActiveStream (juce::WebInputStream* stream);
    bool hasFailed (juce::WebInputStream& stream);

    juce::ListenerList<Listener> listeners;
    juce::URL baseAddress;
    Version currentVersion, latestVersion;
    bool newerVersionAvailable = false;
    juce::int64 releaseDate = 0;
    juce::String changeLog;
    std::atomic<bool> changeLogMode { false };

    // The request in progress, so that a stop request can cancel a stalled download.
    juce::CriticalSection activeStreamLock;
    juce::WebInputStream* activeStream = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChecker)
};

} // namespace vantel
