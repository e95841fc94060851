/*
 * Checks XdgUserConfigFolder::resolve on given values, with and without a home folder. It then
 * checks that the process-wide UserConfigFolder follows the real XDG_CONFIG_HOME.
 */
#include "platform/config/XdgUserConfigFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vantel;

TEST (XdgUserConfigFolder, FollowsTheBaseDirectoryRule)
{
    const juce::File home ("/home/someone");

    struct Case { const char* variable; const char* expected; };

    // "~/elsewhere" is not expanded and counts as relative. The expected "/srv/conf" for
    // "/srv/conf/" shows that no trailing separator remains.
    for (auto c : { Case { nullptr,           "/home/someone/.config" },
                    Case { "",                "/home/someone/.config" },
                    Case { "relative/config", "/home/someone/.config" },
                    Case { "~/elsewhere",     "/home/someone/.config" },
                    Case { "/srv/conf",       "/srv/conf" },
                    Case { "/srv/conf/",      "/srv/conf" } })
        EXPECT_EQ (XdgUserConfigFolder::resolve (c.variable, home).getFullPathName(), c.expected)
            << (c.variable != nullptr ? c.variable : "(unset)");

    // Without a home only an absolute variable names a folder: never "/.config".
    for (auto c : { Case { nullptr,           "" },
                    Case { "",                "" },
                    Case { "relative/config", "" },
                    Case { "/srv/conf",       "/srv/conf" } })
        EXPECT_EQ (XdgUserConfigFolder::resolve (c.variable, {}).getFullPathName(), c.expected)
            << (c.variable != nullptr ? c.variable : "(unset)") << ", no home";
}

TEST (XdgUserConfigFolder, ReadsTheEnvironmentOfTheProcess)
{
    // The test entry points XDG_CONFIG_HOME at a fresh folder.
    const auto* configHome = std::getenv ("XDG_CONFIG_HOME");
    // Stops the test here when the variable is missing, so a null pointer never reaches
    // juce::File.
    ASSERT_NE (configHome, nullptr);
    EXPECT_EQ (UserConfigFolder::getCurrent().getFolder(), juce::File (configHome));
}
