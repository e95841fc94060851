// Test entry: every test gets its own home, configuration and data folders (TestHome), so no test
// touches the user's files and tests never see each other's preferences or presets, and starts
// without the translations an earlier test installed (TranslationReset).
#include "TestHome.h"
#include "TranslationReset.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <cstdlib>
#include <memory>

namespace
{
    // Tests reach no network but loopback: any other request (an editor's update check, say) goes
    // to a closed loopback port through curl's proxy settings and fails at once.
    void keepToLoopback()
    {
        for (auto* name : { "http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy" })
            ::setenv (name, "http://127.0.0.1:9", 1);

        for (auto* name : { "no_proxy", "NO_PROXY" })
            ::setenv (name, "127.0.0.1,localhost,::1", 1);
    }
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // As in a host: a write to a connection the other side closed is an error, not the end.
    std::signal (SIGPIPE, SIG_IGN);

    keepToLoopback();

    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    const bool listing = ::testing::GTEST_FLAG (list_tests);
    std::unique_ptr<movra_test::TestHome> home (listing ? nullptr : new movra_test::TestHome());

    movra_test::TranslationReset translationReset;
    listeners.Append (&translationReset);

    if (home != nullptr)
        listeners.Append (home.get());

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    if (home != nullptr)
        listeners.Release (home.get());

    listeners.Release (&translationReset);

    return result;
}
