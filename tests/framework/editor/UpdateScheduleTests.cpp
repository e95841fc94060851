// The editor's daily update check against a loopback stand-in for the update service, on a
// clock the test sets: the check, the change-log request, the notice over the editor and the
// times stored in the preferences.
#include "framework/core/LoopbackHttpServer.h"
#include "framework/core/GlobalPreferences.h"
#include "framework/editor/EditorTestSupport.h"
#include "framework/gui/PluginWindowsLookAndFeel.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using vantel::PluginEditor;

namespace
{
    constexpr juce::int64 day = 86400000, start = 1800000000000;

    class ClockedEditor : public vantel::test::LimitedEditor
    {
    public:
        ClockedEditor (vantel::PluginProcessor& p, juce::String address, juce::int64 now)
            : LimitedEditor (p, { 0, 0, 5000, 5000 }, 0.0), serviceAddress (std::move (address)), clock (now)
        {
            setSize (750, 316);
            initialise();
        }

        juce::String getReleaseNotesUrl() override  { return serviceAddress; }

    protected:
        juce::int64 getCurrentTimeMs() const override   { return clock; }

    private:
        juce::String serviceAddress;
        juce::int64 clock;
    };

    struct EditorUpdateNoticeConcurrency : public ::testing::Test
    {
        EditorUpdateNoticeConcurrency()
        {
            server.setAnswer ("/notes/lastVersion.php", { 200, "winVersion:1.3.0;winReleaseDate:" + juce::String (start - 30 * day), {}, {} });
            server.setAnswer ("/notes/changeLogWin.php", { 200, "Version 1.3.0\n- A smoother filter", {}, {} });

            // Nothing checked or shown yet (the preferences file outlives a test in the same process).
            auto& preferences = *processor->getPreferences();
            preferences.setValue ("lastVersionCheck", "0");
            preferences.setValue ("lastChangeLogTime", "0");
            preferences.setValue ("checkVersionOnStartup", "1");
        }

        std::unique_ptr<ClockedEditor> openEditor (juce::int64 now)
        {
            return std::make_unique<ClockedEditor> (*processor, server.getAddress ("notes").toString (false), now);
        }

        juce::String preference (const char* key)     { return processor->getPreferences()->getValue (key); }

        int countRequests (const char* path)
        {
            const auto paths = server.getRequestedPaths();
            return (int) std::count (paths.begin(), paths.end(), juce::String (path));
        }

        vantel::test::FixedDisplay display { { 0, 0, 1920, 1050 } };
        std::unique_ptr<movra_test::TestProcessor> processor = movra_test::makeTestProcessor();
        LoopbackHttpServer server;
    };
}

//==============================================================================
TEST_F (EditorUpdateNoticeConcurrency, ANewerVersionShowsItsChangeLogOverTheEditorOncePerWeek)
{
    ASSERT_TRUE (server.isListening());

    {
        auto editor = openEditor (start);
        auto& notice = editor->getChangeLogNotice();

        ASSERT_TRUE (movra_test::waitUntil ([&] { return notice.isVisible(); }));
        EXPECT_EQ (notice.getChangeLog(), "Version 1.3.0\n- A smoother filter");
        EXPECT_EQ (notice.getBounds(), editor->getLocalBounds());
        EXPECT_EQ (preference ("lastVersionCheck"), juce::String (start));
        EXPECT_EQ (preference ("lastChangeLogTime"), juce::String (start));
        EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ({ "/notes/lastVersion.php", "/notes/changeLogWin.php" }));

        // Every other control waits for the notice to close.
        EXPECT_FALSE (editor->getHeader().isEnabled());
        EXPECT_FALSE (editor->getFooter().isEnabled());
        EXPECT_TRUE (notice.isEnabled());

        notice.getCloseButton().triggerClick();
        ASSERT_TRUE (movra_test::waitUntil ([&] { return ! notice.isVisible(); }));
        EXPECT_TRUE (editor->getHeader().isEnabled());
        EXPECT_TRUE (editor->getFooter().isEnabled());
    }

    // Within a day of the last check: no check at all.
    EXPECT_FALSE (openEditor (start + day - 1)->getUpdateChecker()->isThreadRunning());
    EXPECT_EQ (server.getRequestedPaths().size(), 2);

    // A day later: the version is asked again, but the change log was shown less than a week ago.
    {
        auto editor = openEditor (start + day);
        ASSERT_TRUE (movra_test::waitUntil ([&] { return preference ("lastVersionCheck") == juce::String (start + day); }));
        ASSERT_TRUE (movra_test::waitUntil ([&] { return ! editor->getUpdateChecker()->isThreadRunning(); }));
        ASSERT_TRUE (movra_test::waitForPostedMessages());
        EXPECT_EQ (countRequests ("/notes/lastVersion.php"), 2);
        EXPECT_EQ (countRequests ("/notes/changeLogWin.php"), 1);
        EXPECT_FALSE (editor->getChangeLogNotice().isVisible());
        EXPECT_EQ (preference ("lastChangeLogTime"), juce::String (start));
    }

    // A week after the last notice it shows again.
    auto editor = openEditor (start + 8 * day);
    EXPECT_TRUE (movra_test::waitUntil ([&] { return editor->getChangeLogNotice().isVisible(); }));
    EXPECT_EQ (preference ("lastChangeLogTime"), juce::String (start + 8 * day));
    EXPECT_EQ (countRequests ("/notes/changeLogWin.php"), 2);
}

TEST_F (EditorUpdateNoticeConcurrency, AChangeLogRequestThatCannotStartLeavesTheChangeLogTimeUnwritten)
{
    ASSERT_TRUE (server.isListening());

    // The version request hangs, so the checker's thread is still busy with it.
    LoopbackHttpServer::Answer stalled;
    stalled.stall = LoopbackHttpServer::Answer::Stall::beforeAnswer;
    server.setAnswer ("/notes/lastVersion.php", stalled);

    auto editor = openEditor (start);
    ASSERT_TRUE (movra_test::waitUntil ([&] { return server.getNumStalledConnections() == 1; }));

    editor->versionCheckFinished (editor->getUpdateChecker(), true, start);

    EXPECT_EQ (preference ("lastVersionCheck"), juce::String (start));
    EXPECT_EQ (preference ("lastChangeLogTime"), "0");
    EXPECT_FALSE (editor->getUpdateChecker()->isChangeLogMode());
    EXPECT_EQ (countRequests ("/notes/changeLogWin.php"), 0);
}
