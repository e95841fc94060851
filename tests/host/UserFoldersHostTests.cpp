// The built modules in a host whose environment names no absolute home or XDG folder (HOME,
// XDG_CONFIG_HOME and XDG_DATA_HOME empty, unset or relative, as a service or a sandboxed host may
// run them): the plug-in reads and writes nothing anywhere, neither at the file system's root nor
// under the host's working folder nor in the home the password database names, and the host
// lives and plays, also once its editor is made (JUCE's own folders, its fonts', follow the same
// rule). With an absolute HOME the same host does write its preferences there.
#include <gtest/gtest.h>

#include "host/support/HeadlessHostRun.h"
#include "support/PipeWatchdog.h"
#include "support/XvfbServer.h"

#include <filesystem>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using movra_test::HeadlessHostRun;
using movra_test::PluginFormat;

namespace
{
    namespace fs = std::filesystem;

    /** Everything at and below a path, without following links: a line per entry with its
        inode, size and modification time. Empty when nothing is there. */
    juce::StringArray entriesAt (const fs::path& path)
    {
        juce::StringArray entries;

        auto add = [&entries] (const fs::path& p)
        {
            struct stat info {};

            if (::lstat (p.c_str(), &info) == 0)
                entries.add (juce::String (p.string()) + " " + juce::String ((juce::int64) info.st_ino) + " "
                             + juce::String ((juce::int64) info.st_size) + " " + juce::String ((juce::int64) info.st_mtim.tv_sec)
                             + "." + juce::String ((juce::int64) info.st_mtim.tv_nsec));
        };

        std::error_code ec;
        const auto status = fs::symlink_status (path, ec);

        if (! fs::exists (status))
            return entries;

        add (path);

        if (fs::is_directory (status))
            for (fs::recursive_directory_iterator it (path, fs::directory_options::skip_permission_denied, ec), end;
                 ! ec && it != end; it.increment (ec))
                add (it->path());

        entries.sort (false);
        return entries;
    }

    /** Where the plug-in's folders land when a missing folder is taken for the root (as root, it
        may create them), and its folders in the home the password database names. */
    std::vector<fs::path> placesOutsideTheSandbox()
    {
        std::vector<fs::path> places { "/.config", "/.local", "/Ondrel", "/presets", "/midi", "/MIDI Programs" };

        if (const auto* account = getpwuid (getuid()); account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/')
        {
            places.push_back (fs::path (account->pw_dir) / ".config/Ondrel");
            places.push_back (fs::path (account->pw_dir) / ".local/share/Trash");
        }

        return places;
    }

    /** A preferences file without the language, which an instance that reads it writes back at
        once with its language added. */
    void seedPreferences (const juce::File& configFolder)
    {
        const auto file = configFolder.getChildFile ("Ondrel/Movra/Movra.settings");
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                           "  <VALUE name=\"allowHiResUI\" val=\"1\"/>\n</PROPERTIES>\n"));
    }

    struct Environment
    {
        const char* name;
        juce::StringArray changes;
        bool writesInTheWorkingFolder;
    };
}

class NoUserFolderHost : public ::testing::TestWithParam<PluginFormat> {};

// Each environment in a fresh working folder holding preferences where a relative HOME or XDG
// folder would lead: the folder stays exactly as it was (nothing read and written back, nothing
// made), and so does every place outside it. Root-level folders the host made (the fault, as
// root) are removed again; nothing else is.
TEST_P (NoUserFolderHost, NothingIsReadOrWrittenOutsideTheSandbox)
{
    // The test's own home, which goes with the test.
    const auto sandbox = juce::File (juce::String::fromUTF8 (std::getenv ("HOME")));
    const auto absoluteHome = sandbox.getChildFile ("working/home");

    const Environment environments[] = {
        { "empty",                { "HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=" },                    false },
        { "unset",                { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME" },                       false },
        { "relative",             { "HOME=home", "XDG_CONFIG_HOME=config", "XDG_DATA_HOME=data" },      false },
        { "a tilde",              { "HOME=~", "XDG_CONFIG_HOME=~/.config", "XDG_DATA_HOME=~/data" },    false },
        { "an empty home only",   { "HOME=", "XDG_CONFIG_HOME=config", "XDG_DATA_HOME" },               false },
        // The control: the host does reach the preferences, and the check sees the write.
        { "an absolute home",     { "HOME=" + absoluteHome.getFullPathName(), "XDG_CONFIG_HOME=", "XDG_DATA_HOME=" }, true },
    };

    const auto places = placesOutsideTheSandbox();

    for (const auto& environment : environments)
    {
        SCOPED_TRACE (environment.name);
        const auto working = sandbox.getChildFile ("working");
        ASSERT_TRUE (working.deleteRecursively());
        ASSERT_TRUE (working.createDirectory());

        // A folder named "~" too (getChildFile would take "~/..." for the home).
        for (const auto* config : { "/home/.config", "/config", "/~/.config" })
            seedPreferences (juce::File (working.getFullPathName() + config));

        const auto workingBefore = entriesAt (working.getFullPathName().toStdString());
        std::vector<juce::StringArray> before;

        for (const auto& place : places)
            before.push_back (entriesAt (place));

        {
            auto changes = environment.changes;
            changes.add ("DISPLAY");
            HeadlessHostRun host (GetParam(), changes, false, working);
            ASSERT_TRUE (host.program->hasStarted());
            EXPECT_TRUE (host.waitForMoreAudibleBlocks (50)) << host.describeEnd();
            EXPECT_EQ (host.end(), std::optional<int> (0)) << host.describeEnd();
        }

        for (size_t i = 0; i < places.size(); ++i)
        {
            EXPECT_EQ (entriesAt (places[i]).joinIntoString ("\n"), before[i].joinIntoString ("\n")) << places[i];

            // What the host made at the root (only these names, which nothing else makes there).
            if (before[i].isEmpty() && places[i].parent_path() == "/")
            {
                std::error_code ec;
                fs::remove_all (places[i], ec);
            }
        }

        const auto workingAfter = entriesAt (working.getFullPathName().toStdString());

        if (environment.writesInTheWorkingFolder)
            EXPECT_TRUE (absoluteHome.getChildFile (".config/Ondrel/Movra/Movra.settings").loadFileAsString().contains ("language"));
        else
            EXPECT_EQ (workingAfter.joinIntoString ("\n"), workingBefore.joinIntoString ("\n"));
    }
}

// An editor made, with a display, under a HOME or XDG_DATA_HOME that is not absolute: JUCE's
// font folders ("~/.fonts" and $XDG_DATA_HOME/fonts among them) come from absolute folders only.
// The host lives on (HOME=~ made JUCE's home call itself without end) and reads nothing under its
// working folder: a named pipe there, named as a font, would hold it.
TEST_P (NoUserFolderHost, AnEditorMadeReadsNoFontsUnderTheWorkingFolder)
{
    movra_test::XvfbServer server;
    ASSERT_TRUE (server.isRunning());

    const auto working = juce::File (juce::String::fromUTF8 (std::getenv ("HOME"))).getChildFile ("working");
    ASSERT_TRUE (working.createDirectory());

    for (const auto* environment : { "HOME=~", "HOME=home", "XDG_DATA_HOME=data" })
    {
        SCOPED_TRACE (environment);
        movra_test::PipeWatchdog homeFont (working.getChildFile ("home/.fonts/pipe.ttf"), 60000);
        movra_test::PipeWatchdog dataFont (working.getChildFile ("data/fonts/pipe.ttf"), 60000);
        ASSERT_TRUE (homeFont.wasCreated() && dataFont.wasCreated());

        HeadlessHostRun host (GetParam(), { environment, "DISPLAY=" + server.getDisplayName() }, true, working);
        ASSERT_TRUE (host.program->hasStarted());

        movra_test::waitUntil ([&] { host.update(); return host.editorAnswered || ! host.program->isRunning(); }, 120000);
        homeFont.finish();
        dataFont.finish();

        EXPECT_TRUE (host.editorAnswered) << host.describeEnd();
        EXPECT_FALSE (homeFont.hung());
        EXPECT_FALSE (dataFont.hung());
        EXPECT_TRUE (host.waitForMoreAudibleBlocks (50)) << host.describeEnd();
        EXPECT_EQ (host.end(), std::optional<int> (0)) << host.describeEnd();
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, NoUserFolderHost, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (movra_test::formatName (info.param)); });
