#include "UpdateChecker.h"

#include "PluginProcessor.h"
#include "SafeText.h"

#include <limits>
#include <tuple>

namespace vantel
{

namespace
{
    constexpr int startDelaySteps = 49;
    constexpr int startDelayStepMs = 5;
    constexpr int connectionTimeOutMs = 4000;
    constexpr int redirectsToFollow = 5;
    constexpr int stopTimeOutMs = 15000;
    constexpr size_t maxAnswerBytes = 1024 * 1024;

    const char* const versionPath = "lastVersion.php";
    const char* const changeLogPath = "changeLogWin.php";
    const char* const changeLogMissingMarker = "the page you're looking for is not available";

    /** The decimal integer at the start of the text (after white space and an optional sign),
        held at the type's limits instead of overflowing; 0 when there is none. */
    template <typename IntType>
    IntType leadingInteger (const juce::String& text)
    {
        auto p = text.getCharPointer();
        p.incrementToEndOfWhitespace();

        const bool negative = *p == '-';

        if (*p == '-' || *p == '+')
            ++p;

        constexpr auto limit = std::numeric_limits<IntType>::max();
        IntType value = 0;

        for (; juce::CharacterFunctions::isDigit (*p); ++p)
        {
            const auto digit = (IntType) (*p - '0');
            value = value > (limit - digit) / 10 ? limit : (IntType) (value * 10 + digit);
        }

        return negative ? -value : value;
    }

    bool isSuccessStatus (int statusCode) noexcept
    {
        return statusCode >= 200 && statusCode < 300;
    }
}

//==============================================================================
void parseVersionString (const juce::String& text, int& major, int& minor, int& patch, bool& beta, int& build)
{
    auto numbers = text;
    const auto betaIndex = text.indexOfIgnoreCase ("beta");

    beta = betaIndex >= 0;

    if (beta)
    {
        build = leadingInteger<int> (text.substring (betaIndex + 4).trim());
        numbers = text.substring (0, betaIndex).trim();
    }
    else
    {
        build = 99;
        numbers = text.trim();
    }

    juce::StringArray parts;
    parts.addTokens (numbers, ".", "\"");

    major = leadingInteger<int> (parts[0]);
    minor = leadingInteger<int> (parts[1]);
    patch = leadingInteger<int> (parts[2]);
}

UpdateChecker::Version UpdateChecker::Version::fromString (const juce::String& text)
{
    Version v;
    parseVersionString (text, v.major, v.minor, v.patch, v.beta, v.build);
    return v;
}

bool UpdateChecker::isNewerVersion (const Version& current, const Version& latest) noexcept
{
    // Compared part by part: a single weighted sum lets a large minor or patch number
    // overtake the next major or minor one (1.10.0 against 2.0.0).
    return std::tie (current.major, current.minor, current.patch, current.build)
         < std::tie (latest.major, latest.minor, latest.patch, latest.build);
}

//==============================================================================
UpdateChecker::UpdateChecker (PluginProcessor& processor)
    : UpdateChecker (processor.getVersionString())
{
}

UpdateChecker::UpdateChecker (const juce::String& currentVersionText)
    : juce::Thread ("Web Updater"),
      currentVersion (Version::fromString (currentVersionText))
{
    juce::Thread::addListener (this);
}

UpdateChecker::~UpdateChecker()
{
    stopThread (stopTimeOutMs);
    juce::Thread::removeListener (this);
    cancelPendingUpdate();
}

void UpdateChecker::addListener (Listener* listener)
{
    listeners.add (listener);
}

void UpdateChecker::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
void UpdateChecker::run()
{
    if (changeLogMode)
    {
        fetchChangeLog();
    }
    else
    {
        for (int i = 0; i < startDelaySteps; ++i)
        {
            if (threadShouldExit())
                return;

            wait (startDelayStepMs);
        }

        fetchLatestVersion();
        newerVersionAvailable = isNewerVersion (currentVersion, latestVersion);
    }

    if (! threadShouldExit())
        triggerAsyncUpdate();
}

bool UpdateChecker::startChangeLogFetch (int timeOutMs)
{
    // The version run calls its listeners just before it ends; a thread that still runs cannot
    // be started again (the start would do nothing).
    if (! waitForThreadToExit (timeOutMs))
        return false;

    changeLogMode = true;

    if (startThread())
        return true;

    changeLogMode = false;
    return false;
}

void UpdateChecker::handleAsyncUpdate()
{
    if (changeLogMode)
    {
        changeLogMode = false;
        listeners.call ([this] (Listener& l) { l.changeLogReceived (this, changeLog); });
    }
    else
    {
        listeners.call ([this] (Listener& l) { l.versionCheckFinished (this, newerVersionAvailable, releaseDate); });
    }
}

void UpdateChecker::exitSignalSent()
{
    const juce::ScopedLock sl (activeStreamLock);

    if (activeStream != nullptr)
        activeStream->cancel();
}

//==============================================================================
void UpdateChecker::fetchLatestVersion()
{
    if (auto answer = fetch (versionPath))
        applyVersionAnswer (*answer);
}

void UpdateChecker::applyVersionAnswer (const juce::String& answer)
{
    const auto parsed = parseVersionAnswer (answer);
    releaseDate = parsed.releaseDate;
    latestVersion = parsed.version;
}

UpdateChecker::VersionAnswer UpdateChecker::parseVersionAnswer (const juce::String& answer)
{
    juce::String versionText ("0.0.0"), releaseDateText ("0");

    juce::StringArray tokens;
    tokens.addTokens (answer, ";", "\"");

    // Keys are matched without regard to case and a later token wins; tokens are not trimmed.
    for (const auto& token : tokens)
    {
        const auto key = token.upToFirstOccurrenceOf (":", false, false);
        const auto value = token.fromFirstOccurrenceOf (":", false, false);

        if (key.equalsIgnoreCase ("winVersion"))
            versionText = value;
        else if (key.equalsIgnoreCase ("winReleaseDate"))
            releaseDateText = value;
    }

    return { Version::fromString (versionText), leadingInteger<juce::int64> (releaseDateText) };
}

juce::String UpdateChecker::parseChangeLog (const juce::String& answer)
{
    return answer.containsIgnoreCase (changeLogMissingMarker) ? juce::String() : answer;
}

void UpdateChecker::fetchChangeLog()
{
    if (auto answer = fetch (changeLogPath))
        changeLog = parseChangeLog (*answer);
}

//==============================================================================
std::optional<juce::String> UpdateChecker::fetch (const juce::String& pathSegment)
{
    if (threadShouldExit() || baseAddress.isEmpty())
        return {};

    juce::WebInputStream stream (baseAddress.getChildURL (pathSegment), false);
    stream.withConnectionTimeout (connectionTimeOutMs)
          .withNumRedirectsToFollow (redirectsToFollow);

    setActiveStream (&stream);

    // A stop requested before the stream was published could not cancel it.
    std::optional<juce::String> answer;

    if (! threadShouldExit())
        answer = readAnswer (stream);

    setActiveStream (nullptr);
    return answer;
}

std::optional<juce::String> UpdateChecker::readAnswer (juce::WebInputStream& stream)
{
    // The status is known once the first bytes of the body (or the end) have arrived; an error
    // page (404, 500, a captive portal's page) is no answer.
    if (! stream.connect (nullptr) || hasFailed (stream) || ! isSuccessStatus (stream.getStatusCode()))
        return {};

    juce::MemoryOutputStream body;
    char buffer[4096];

    while (! threadShouldExit())
    {
        const auto numRead = stream.read (buffer, (int) sizeof (buffer));

        if (numRead <= 0)
            break;

        if (body.getDataSize() + (size_t) numRead > maxAnswerBytes)
            return {};

        body.write (buffer, (size_t) numRead);
    }

    // A stop, a broken connection or a time-out leaves a partial answer: ignore it.
    if (threadShouldExit() || hasFailed (stream))
        return {};

    return SafeText::fromBytes (body.getData(), body.getDataSize());
}

void UpdateChecker::setActiveStream (juce::WebInputStream* stream)
{
    const juce::ScopedLock sl (activeStreamLock);
    activeStream = stream;
}

bool UpdateChecker::hasFailed (juce::WebInputStream& stream)
{
    // The stream reads its connection handle without a lock while a cancel from the stopping
    // thread clears it: ask only while no cancel can run.
    const juce::ScopedLock sl (activeStreamLock);
    return stream.isError();
}

} // namespace vantel
