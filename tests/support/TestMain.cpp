// Test entry: every test process gets its own home, configuration and data folders, so no test
// touches the user's files and tests never see each other's preferences or presets.
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace
{
    std::filesystem::path makeTestHome()
    {
        std::random_device rd;
        auto base = std::filesystem::temp_directory_path()
                  / ("movra-test-" + std::to_string (rd()) + "-" + std::to_string (rd()));
        std::filesystem::create_directories (base / "home");
        std::filesystem::create_directories (base / "config");
        std::filesystem::create_directories (base / "data");
        std::filesystem::create_directories (base / "shared");

        ::setenv ("HOME", (base / "home").c_str(), 1);
        ::setenv ("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
        ::setenv ("XDG_DATA_HOME", (base / "data").c_str(), 1);
        ::setenv ("XDG_DATA_DIRS", (base / "shared").c_str(), 1);

        // Tests reach no network but loopback: any other request (an editor's update check, say)
        // goes to a closed loopback port through curl's proxy settings and fails at once.
        for (auto* name : { "http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy" })
            ::setenv (name, "http://127.0.0.1:9", 1);

        for (auto* name : { "no_proxy", "NO_PROXY" })
            ::setenv (name, "127.0.0.1,localhost,::1", 1);

        return base;
    }
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // As in a host: a write to a connection the other side closed is an error, not the end.
    std::signal (SIGPIPE, SIG_IGN);

    const bool listing = ::testing::GTEST_FLAG (list_tests);
    const auto base = listing ? std::filesystem::path() : makeTestHome();

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    if (! base.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all (base, ec);
    }

    return result;
}
