/*
 * Checks where the XDG folders lead: the common folder is the first absolute entry of
 * XDG_DATA_DIRS, or /usr/local/share when there is none, and the user folder is XDG_CONFIG_HOME,
 * else ~/.config, and is the same as the user config folder.
 */
#include "platform/config/UserConfigFolder.h"
#include "platform/folders/XdgApplicationDataFolders.h"

#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

using namespace vantel;

using ScopedVariable = movra_test::ScopedEnvironmentVariable;

TEST (XdgApplicationDataFolders, CommonFolderIsTheFirstAbsoluteDataFolder)
{
    struct Case { const char* value; const char* expected; };
    // Relative and empty entries are passed over, so ":/srv/data" skips its empty first entry.
    const Case cases[] = {
        { "/opt/share:/usr/share",          "/opt/share" },
        { "relative/share:/usr/share",      "/usr/share" },
        { ":/srv/data",                     "/srv/data" },
        { "",                               "/usr/local/share" },
        { nullptr,                          "/usr/local/share" },
    };

    XdgApplicationDataFolders folders;

    for (auto& c : cases)
    {
        // One folders object serves every case, so each call reads the variable as it is then.
        ScopedVariable variable ("XDG_DATA_DIRS", c.value);
        EXPECT_EQ (folders.getCommonFolder().getFullPathName(), c.expected) << (c.value != nullptr ? c.value : "(unset)");
    }
}

TEST (XdgApplicationDataFolders, UserFolderIsThePreferencesFolder)
{
    XdgApplicationDataFolders folders;

    {
        ScopedVariable variable ("XDG_CONFIG_HOME", "/tmp/some-config");
        EXPECT_EQ (folders.getUserFolder().getFullPathName(), "/tmp/some-config");
    }

    {
        // nullptr unsets the variable instead of setting it empty.
        ScopedVariable variable ("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ (folders.getUserFolder(), juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config"));
    }

    EXPECT_EQ (folders.getUserFolder(), UserConfigFolder::getCurrent().getFolder());
}
