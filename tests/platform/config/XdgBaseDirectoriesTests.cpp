/*
 * Runs a table of HOME and XDG variable values through XdgBaseDirectories and checks the home,
 * config and data folders it names. Each case sets XDG_CONFIG_HOME and XDG_DATA_HOME to the same
 * value.
 */
#include "platform/config/XdgBaseDirectories.h"

#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

using namespace vantel;

using ScopedVariable = movra_test::ScopedEnvironmentVariable;

// An unset, empty or relative variable counts as unset, HOME's too: without an absolute folder
// none is named, never one at the root or under the working folder.
TEST (XdgBaseDirectories, OnlyAbsolutePathsNameFolders)
{
    // An expected path of "" means juce::File(), whose full path name is empty.
    struct Case { const char* home; const char* variable; const char* expectedConfig; const char* expectedData; };
    // The row " /srv/x" is not absolute because of its leading space, so it falls back to HOME.
    // The row with an empty HOME and "/srv/x" shows that an absolute variable still names its
    // folder without a home.
    const Case cases[] = {
        { "/home/someone", nullptr,        "/home/someone/.config", "/home/someone/.local/share" },
        { "/home/someone", "",             "/home/someone/.config", "/home/someone/.local/share" },
        { "/home/someone", "relative",     "/home/someone/.config", "/home/someone/.local/share" },
        { "/home/someone", " /srv/x",      "/home/someone/.config", "/home/someone/.local/share" },
        { "/home/someone", "/srv/x",       "/srv/x",                "/srv/x" },
        { nullptr,         nullptr,        "",                      "" },
        { "",              "",             "",                      "" },
        { "relative/home", "",             "",                      "" },
        { "~",             "relative",     "",                      "" },
        { "",              "/srv/x",       "/srv/x",                "/srv/x" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("HOME=") + (c.home != nullptr ? c.home : "(unset)")
                      + ", variable=" + (c.variable != nullptr ? c.variable : "(unset)"));
        ScopedVariable home ("HOME", c.home);
        ScopedVariable config ("XDG_CONFIG_HOME", c.variable);
        ScopedVariable data ("XDG_DATA_HOME", c.variable);

        // The home folder is empty exactly when HOME is unset or does not start with '/'. For
        // example "~" and "relative/home" both give juce::File().
        EXPECT_EQ (XdgBaseDirectories::getHomeFolder() == juce::File(), c.home == nullptr || c.home[0] != '/');
        EXPECT_EQ (XdgBaseDirectories::getConfigHome().getFullPathName(), c.expectedConfig);
        EXPECT_EQ (XdgBaseDirectories::getDataHome().getFullPathName(), c.expectedData);
    }
}
