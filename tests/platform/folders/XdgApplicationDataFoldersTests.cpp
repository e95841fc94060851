#include "platform/config/UserConfigFolder.h"
#include "platform/folders/XdgApplicationDataFolders.h"

#include <gtest/gtest.h>
#include <cstdlib>

using namespace vantel;

namespace
{
    /** Sets an environment variable for one scope, then restores it. */
    struct ScopedVariable
    {
        ScopedVariable (const char* n, const char* value) : name (n)
        {
            if (auto* old = std::getenv (n))
                previous = old, hadValue = true;

            if (value != nullptr)
                ::setenv (n, value, 1);
            else
                ::unsetenv (n);
        }

        ~ScopedVariable()
        {
            if (hadValue)
                ::setenv (name, previous.c_str(), 1);
            else
                ::unsetenv (name);
        }

        const char* name;
        std::string previous;
        bool hadValue = false;
    };
}

TEST (XdgApplicationDataFolders, CommonFolderIsTheFirstAbsoluteDataFolder)
{
    struct Case { const char* value; const char* expected; };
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
        ScopedVariable variable ("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ (folders.getUserFolder(), juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config"));
    }

    EXPECT_EQ (folders.getUserFolder(), UserConfigFolder::getCurrent().getFolder());
}
