#include "LoopbackHttpServer.h"

#include "framework/core/PluginProcessor.h"
#include "framework/core/UpdateChecker.h"

#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace vantel;
using Stall = LoopbackHttpServer::Answer::Stall;

namespace
{
    constexpr int callbackWaitMs = 20000;

    bool pumpUntil (const std::function<bool()>& condition, int timeOutMs)
    {
        return movra_test::waitUntil (condition, timeOutMs);
    }

    struct Callback
    {
        bool isChangeLog = false;
        bool newerVersionAvailable = false;
        juce::int64 releaseDate = -1;
        juce::String changeLog;
        bool onMessageThread = false;
    };

    struct RecordingUpdateListener : UpdateChecker::Listener
    {
        explicit RecordingUpdateListener (juce::String nameToUse = {}, juce::StringArray* sharedOrder = nullptr)
            : name (std::move (nameToUse)), order (sharedOrder) {}

        void versionCheckFinished (UpdateChecker*, bool newer, juce::int64 date) override
        {
            record ({ false, newer, date, {}, isMessageThread() });
        }

        void changeLogReceived (UpdateChecker*, const juce::String& text) override
        {
            record ({ true, false, -1, text, isMessageThread() });
        }

        static bool isMessageThread()   { return juce::MessageManager::getInstance()->isThisTheMessageThread(); }

        void record (const Callback& c)
        {
            callbacks.push_back (c);

            if (order != nullptr)
                order->add (name);
        }

        juce::String name;
        juce::StringArray* order;
        std::vector<Callback> callbacks;
    };

    LoopbackHttpServer::Answer answerWith (int status, const juce::String& body,
                                           Stall stall = Stall::none, const juce::String& extraHeaders = {})
    {
        LoopbackHttpServer::Answer a;
        a.status = status;
        a.body = body;
        a.stall = stall;
        a.extraHeaders = extraHeaders;
        return a;
    }

    /** Runs one check against the server and returns the single callback it produced. */
    Callback runCheck (LoopbackHttpServer& server, const juce::String& currentVersion, bool changeLogMode,
                       UpdateChecker::Version* latestVersion = nullptr)
    {
        RecordingUpdateListener listener;
        UpdateChecker checker (currentVersion);
        checker.addListener (&listener);
        checker.setBaseAddress (server.getAddress ("notes"));
        checker.setChangeLogMode (changeLogMode);
        checker.startThread();

        const bool arrived = pumpUntil ([&] { return ! listener.callbacks.empty(); }, callbackWaitMs);
        EXPECT_TRUE (arrived);

        // A checker runs once: its thread has ended, and what it posted has been delivered.
        EXPECT_TRUE (pumpUntil ([&] { return ! checker.isThreadRunning(); }, callbackWaitMs));
        EXPECT_TRUE (movra_test::waitForPostedMessages());
        EXPECT_EQ (listener.callbacks.size(), 1u);

        if (latestVersion != nullptr)
            *latestVersion = checker.getLatestVersion();

        checker.removeListener (&listener);
        return arrived ? listener.callbacks.front() : Callback();
    }

    struct TestProcessor : PluginProcessor
    {
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        double getTailLengthSeconds() const override                  { return 0.0; }
        void processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        int getReleaseYear() override                                 { return 2016; }
        void paramValueChanged (Param*, double, double, int) override {}
    };
}

//==============================================================================
TEST (UpdateChecker, ParsesVersionTexts)
{
    struct Case { const char* text; int major, minor, patch; bool beta; int build; };

    const Case cases[] = {
        { "1.2.5",            1, 2, 5,  false, 99 },
        { "1.3",              1, 3, 0,  false, 99 },
        { "  2.0.1 ",         2, 0, 1,  false, 99 },
        { "1.3.0beta2",       1, 3, 0,  true,  2 },
        { "1.3.0 BeTa 17x",   1, 3, 0,  true,  17 },
        { "1.3.0beta",        1, 3, 0,  true,  0 },
        { "1.2.5beta3beta9",  1, 2, 5,  true,  3 },
        { "",                 0, 0, 0,  false, 99 },
        { "garbage",          0, 0, 0,  false, 99 },
        { "1..7",             1, 0, 7,  false, 99 },
        { "99999999999.1.1",  INT_MAX, 1, 1, false, 99 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        int major = -1, minor = -1, patch = -1, build = -1;
        bool beta = ! c.beta;
        parseVersionString (c.text, major, minor, patch, beta, build);

        EXPECT_EQ (major, c.major);
        EXPECT_EQ (minor, c.minor);
        EXPECT_EQ (patch, c.patch);
        EXPECT_EQ (beta, c.beta);
        EXPECT_EQ (build, c.build);
    }
}

TEST (UpdateChecker, ComparesVersionsPartByPart)
{
    struct Case { const char* current; const char* latest; bool newer; };

    const Case cases[] = {
        { "1.2.5",      "1.2.6",       true },
        { "1.2.5",      "1.2.5",       false },
        { "1.2.6",      "1.2.5",       false },
        { "1.2.5beta3", "1.2.5",       true },
        { "1.2.5",      "1.2.5beta98", false },
        { "1.2.5beta2", "1.2.5beta3",  true },
        { "1.2.5",      "0.0.0",       false },
        // A weighted sum of the parts would call these equal.
        { "1.2.10",     "1.3.0",       true },
        { "1.3.0",      "1.2.10",      false },
        { "1.10.0",     "2.0.0",       true },
        { "2.0.0",      "1.10.0",      false },
        { "1.2.99",     "1.3",         true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.current) + " -> " + c.latest);
        EXPECT_EQ (UpdateChecker::isNewerVersion (UpdateChecker::Version::fromString (c.current),
                                                  UpdateChecker::Version::fromString (c.latest)),
                   c.newer);
    }
}

TEST (UpdateChecker, TakesTheCurrentVersionFromTheProcessor)
{
    TestProcessor processor;
    UpdateChecker checker (processor);

    EXPECT_EQ (checker.getThreadName(), "Web Updater");
    EXPECT_TRUE (checker.getBaseAddress().isEmpty());

    const auto& current = checker.getCurrentVersion();
    EXPECT_EQ (current.major, 1);
    EXPECT_EQ (current.minor, 2);
    EXPECT_EQ (current.patch, 5);
    EXPECT_FALSE (current.beta);
    EXPECT_EQ (current.build, 99);

    const auto& latest = checker.getLatestVersion();
    EXPECT_EQ (latest.major + latest.minor + latest.patch + latest.build, 0);
    EXPECT_FALSE (checker.isNewerVersionAvailable());
    EXPECT_EQ (checker.getReleaseDate(), 0);
}

//==============================================================================
TEST (UpdateCheckerConcurrency, ReadsTheVersionAnswer)
{
    struct Case { const char* current; const char* answer; bool newer; juce::int64 date; int latestPatch; };

    const Case cases[] = {
        { "1.2.5",      "winVersion:1.2.6;winReleaseDate:1500000000000", true,  1500000000000, 6 },
        { "1.2.5",      "winVersion:1.2.5;winReleaseDate:1500000000000", false, 1500000000000, 5 },
        { "1.2.5",      "WINVERSION:1.2.6;WinReleaseDate:42",            true,  42,            6 },
        { "1.2.5",      " winVersion:1.2.6;winReleaseDate:7",            false, 7,             0 },
        { "1.2.5",      "winVersion:1.2.9;winVersion:1.2.4",             false, 0,             4 },
        { "1.2.5",      "winVersion:1.3",                                true,  0,             0 },
        { "1.2.5",      "winReleaseDate:99999999999999999999999",        false, LLONG_MAX,     0 },
        { "1.2.5",      "",                                              false, 0,             0 },
        { "1.2.5beta3", "winVersion:1.2.5",                              true,  0,             5 },
        { "1.2.5",      "winVersion:1.2.5beta98",                        false, 0,             5 },
        { "1.2.10",     "winVersion:1.3.0",                              true,  0,             0 },
    };

    LoopbackHttpServer server;
    ASSERT_TRUE (server.isListening());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.current) + " with answer \"" + c.answer + "\"");
        server.setAnswer ("/notes/lastVersion.php", answerWith (200, c.answer));

        UpdateChecker::Version latest;
        const auto result = runCheck (server, c.current, false, &latest);

        EXPECT_FALSE (result.isChangeLog);
        EXPECT_EQ (result.newerVersionAvailable, c.newer);
        EXPECT_EQ (result.releaseDate, c.date);
        EXPECT_EQ (latest.patch, c.latestPatch);
    }

    EXPECT_EQ (server.getRequestedPaths().size(), (int) std::size (cases));
    EXPECT_EQ (server.getRequestedPaths()[0], "/notes/lastVersion.php");
}

TEST (UpdateCheckerConcurrency, AppendsTheRequestPathToTheBaseAddress)
{
    LoopbackHttpServer server;
    ASSERT_TRUE (server.isListening());
    server.setAnswer ("/notes/lastVersion.php", answerWith (200, "winVersion:1.2.6"));

    for (const auto& folder : { "notes", "notes/" })
    {
        RecordingUpdateListener listener;
        UpdateChecker checker ("1.2.5");
        checker.addListener (&listener);
        checker.setBaseAddress (server.getAddress (folder));
        checker.startThread();

        ASSERT_TRUE (pumpUntil ([&] { return ! listener.callbacks.empty(); }, callbackWaitMs));
        EXPECT_TRUE (listener.callbacks.front().newerVersionAvailable);
    }

    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ({ "/notes/lastVersion.php", "/notes/lastVersion.php" }));
}

TEST (UpdateCheckerConcurrency, AnErrorStatusIsNoAnswer)
{
    struct Case { const char* name; LoopbackHttpServer::Answer answer; bool newer; juce::int64 date; };

    const auto versionText = "winVersion:9.9.9;winReleaseDate:5";
    const auto redirectTo = [] (const char* path) { return "Location: " + juce::String (path) + "\r\n"; };

    const Case cases[] = {
        { "404",               answerWith (404, versionText),                                 false, 0 },
        { "500",               answerWith (500, versionText),                                 false, 0 },
        { "302 to a 404",      answerWith (302, versionText, Stall::none, redirectTo ("/missing")), false, 0 },
        // A redirect is followed and the final answer counts.
        { "302 to an answer",  answerWith (302, "moved", Stall::none, redirectTo ("/moved")), true,  5 },
    };

    LoopbackHttpServer server;
    ASSERT_TRUE (server.isListening());
    server.setAnswer ("/missing", answerWith (404, versionText));
    server.setAnswer ("/moved", answerWith (200, versionText));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.setAnswer ("/notes/lastVersion.php", c.answer);

        const auto result = runCheck (server, "1.2.5", false);
        EXPECT_EQ (result.newerVersionAvailable, c.newer);
        EXPECT_EQ (result.releaseDate, c.date);
    }
}

TEST (UpdateCheckerConcurrency, FetchesTheChangeLog)
{
    struct Case { const char* name; LoopbackHttpServer::Answer answer; juce::String expected; };

    const auto notes = juce::String::fromUTF8 ("Version 1.2.6\r\n- Smoother dr\xc3\xbc\x63k \"filter\"\n- Fixes");

    const Case cases[] = {
        { "notes",          answerWith (200, notes),                                                        notes },
        { "missing marker", answerWith (200, "Sorry! The Page You're Looking For Is Not Available. Retry"),  {} },
        { "404 page",       answerWith (404, "<html>Nothing here, but this text is long</html>"),          {} },
        { "500 page",       answerWith (500, "Internal error"),                                             {} },
    };

    LoopbackHttpServer server;
    ASSERT_TRUE (server.isListening());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.setAnswer ("/notes/changeLogWin.php", c.answer);

        const auto result = runCheck (server, "1.2.5", true);
        EXPECT_TRUE (result.isChangeLog);
        EXPECT_EQ (result.changeLog, c.expected);
    }

    EXPECT_EQ (server.getRequestedPaths()[0], "/notes/changeLogWin.php");
}

TEST (UpdateCheckerConcurrency, ChangeLogModeEndsWithItsCallback)
{
    LoopbackHttpServer server;
    ASSERT_TRUE (server.isListening());
    server.setAnswer ("/notes/changeLogWin.php", answerWith (200, "notes"));
    server.setAnswer ("/notes/lastVersion.php", answerWith (200, "winVersion:1.2.6"));

    RecordingUpdateListener listener;
    UpdateChecker checker ("1.2.5");
    checker.addListener (&listener);
    checker.setBaseAddress (server.getAddress ("notes"));
    checker.setChangeLogMode (true);
    checker.startThread();

    ASSERT_TRUE (pumpUntil ([&] { return listener.callbacks.size() == 1; }, callbackWaitMs));
    EXPECT_FALSE (checker.isChangeLogMode());
    EXPECT_EQ (checker.getChangeLog(), "notes");

    // The next start is a version check again.
    ASSERT_TRUE (pumpUntil ([&] { return ! checker.isThreadRunning(); }, callbackWaitMs));
    checker.startThread();
    ASSERT_TRUE (pumpUntil ([&] { return listener.callbacks.size() == 2; }, callbackWaitMs));
    EXPECT_FALSE (listener.callbacks[1].isChangeLog);
    EXPECT_TRUE (listener.callbacks[1].newerVersionAvailable);
    EXPECT_EQ (checker.getChangeLog(), "notes");
}

//==============================================================================
TEST (UpdateCheckerConcurrency, CallsListenersOnTheMessageThreadNewestFirst)
{
    LoopbackHttpServer server;
    ASSERT_TRUE (server.isListening());
    server.setAnswer ("/notes/lastVersion.php", answerWith (200, "winVersion:1.2.6;winReleaseDate:3"));

    juce::StringArray order;
    RecordingUpdateListener first ("first", &order), second ("second", &order), third ("third", &order);

    UpdateChecker checker ("1.2.5");
    checker.addListener (&first);
    checker.addListener (&second);
    checker.addListener (&first);
    checker.addListener (&third);
    checker.removeListener (&third);
    checker.setBaseAddress (server.getAddress ("notes"));

    // Adding sends nothing.
    EXPECT_TRUE (order.isEmpty());

    checker.startThread();
    // One message calls every listener: the third would have heard it by now.
    ASSERT_TRUE (pumpUntil ([&] { return order.size() >= 2; }, callbackWaitMs));

    EXPECT_EQ (order, juce::StringArray ({ "second", "first" }));
    ASSERT_EQ (first.callbacks.size(), 1u);
    EXPECT_TRUE (first.callbacks[0].onMessageThread);
    EXPECT_TRUE (second.callbacks[0].onMessageThread);
    EXPECT_TRUE (third.callbacks.empty());
}

TEST (UpdateCheckerConcurrency, DeletingDuringTheStartDelayMakesNoRequestAndNoCallback)
{
    LoopbackHttpServer server;
    ASSERT_TRUE (server.isListening());
    server.setAnswer ("/notes/lastVersion.php", answerWith (200, "winVersion:1.2.6"));

    RecordingUpdateListener listener;
    auto checker = std::make_unique<UpdateChecker> ("1.2.5");
    checker->addListener (&listener);
    checker->setBaseAddress (server.getAddress ("notes"));
    checker->startThread();
    checker.reset();

    // A later checker's request reaches the server after any the deleted one could have made
    // (the server takes connections in order); by its answer, nothing else has arrived.
    RecordingUpdateListener laterListener;
    UpdateChecker later ("1.2.5");
    later.addListener (&laterListener);
    later.setBaseAddress (server.getAddress ("notes"));
    later.setChangeLogMode (true);
    later.startThread();
    ASSERT_TRUE (pumpUntil ([&] { return ! laterListener.callbacks.empty(); }, callbackWaitMs));

    EXPECT_TRUE (listener.callbacks.empty());
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ("/notes/changeLogWin.php"));
}

TEST (UpdateCheckerConcurrency, DeletingDuringAStalledAnswerCancelsIt)
{
    struct Case { const char* name; bool changeLogMode; Stall stall; };

    // A body that trickles in never meets the connection's own time-out, and the read waits for
    // a buffer's worth of it (20 s): only the cancel ends that read before the deletion gives
    // up on the thread. Before any byte arrives, the cancel and the time-out end the wait alike.
    const Case cases[] = {
        { "version, nothing sent",         false, Stall::beforeAnswer },
        { "version, body trickling",       false, Stall::trickle },
        { "change log, nothing sent",      true,  Stall::beforeAnswer },
        { "change log, body trickling",    true,  Stall::trickle },
    };

    LoopbackHttpServer server;
    ASSERT_TRUE (server.isListening());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.setAnswer (c.changeLogMode ? "/notes/changeLogWin.php" : "/notes/lastVersion.php",
                          answerWith (200, "winVersion:9.9.9;winReleaseDate:5", c.stall));

        RecordingUpdateListener listener;
        auto checker = std::make_unique<UpdateChecker> ("1.2.5");
        checker->addListener (&listener);
        checker->setBaseAddress (server.getAddress ("notes"));
        checker->setChangeLogMode (c.changeLogMode);
        checker->startThread();

        ASSERT_TRUE (pumpUntil ([&] { return server.getNumStalledConnections() == 1; }, callbackWaitMs));

        // The deletion stops the thread, which cancels the request: the checker closes the
        // connection (the server would trickle on for a minute) and reports nothing.
        checker.reset();

        EXPECT_TRUE (movra_test::waitForPostedMessages());
        EXPECT_TRUE (listener.callbacks.empty());
        EXPECT_TRUE (pumpUntil ([&] { return server.getNumStalledConnections() == 0; }, 20000));
    }
}

TEST (UpdateCheckerConcurrency, AStalledAnswerEndsByItselfWithoutAResult)
{
    LoopbackHttpServer server;
    ASSERT_TRUE (server.isListening());
    server.setAnswer ("/notes/lastVersion.php", answerWith (200, "winVersion:9.9.9;winReleaseDate:5", Stall::inBody));

    RecordingUpdateListener listener;
    UpdateChecker checker ("1.2.5");
    checker.addListener (&listener);
    checker.setBaseAddress (server.getAddress ("notes"));

    checker.startThread();

    // The connection time-out also bounds a download that stops moving: the checker gives up
    // by itself, long before the server would let go of the connection (60 s).
    ASSERT_TRUE (pumpUntil ([&] { return ! listener.callbacks.empty(); }, 40000));

    // The part that did arrive is not taken as an answer.
    EXPECT_FALSE (listener.callbacks[0].newerVersionAvailable);
    EXPECT_EQ (listener.callbacks[0].releaseDate, 0);
}

TEST (UpdateCheckerConcurrency, AnUnreachableServiceFindsNothing)
{
    juce::URL closedAddress;

    {
        LoopbackHttpServer gone;
        ASSERT_TRUE (gone.isListening());
        closedAddress = gone.getAddress ("notes");
    }

    for (const auto& address : { closedAddress, juce::URL() })
    {
        SCOPED_TRACE (address.toString (false));
        RecordingUpdateListener listener;
        UpdateChecker checker ("1.2.5");
        checker.addListener (&listener);
        checker.setBaseAddress (address);
        checker.startThread();

        ASSERT_TRUE (pumpUntil ([&] { return ! listener.callbacks.empty(); }, callbackWaitMs));
        EXPECT_FALSE (listener.callbacks[0].newerVersionAvailable);
        EXPECT_EQ (listener.callbacks[0].releaseDate, 0);
        EXPECT_EQ (checker.getLatestVersion().build, 0);
    }
}
