// What a save does to the file it replaces and to the folder it writes into, for both kinds of
// file the framework writes: a preset saved by its manager and the preferences file. The user's
// permissions and links stay as they were; the temporary files of a save killed half-way go.
#include "PresetTestFixture.h"

#include "framework/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    /** Tests that save a preset and the preferences through the same steps. */
    class FileSaveTest : public PresetTest
    {
    protected:
        // One kind of file under test: a label for traces, plus member pointers to its path, its
        // save call and the text only its latest save can contain. writers() lists both kinds so
        // each test runs the same steps on each.
        struct Writer
        {
            const char* name;
            juce::File (FileSaveTest::*target)();
            bool (FileSaveTest::*save)();
            juce::String (FileSaveTest::*savedMark)();
        };

        // Each test gets a processor, and the Bank folder the preset path needs, before any save.
        FileSaveTest()
        {
            makeProcessor();
            userFolder().getChildFile ("Bank").createDirectory();
        }

        juce::File presetFile()             { return userFolder().getChildFile ("Bank/Kept.olpreset"); }
        juce::File settingsFile()           { return folders.user.getChildFile ("Ondrel/Movra/Movra.settings"); }

        bool savePreset()
        {
            // Raising alpha by 1 before every save makes each save's text differ from the one
            // before, so presetMark can tell a rewritten file from an old one.
            setAlpha (alphaValue() + 1.0);
            return manager().savePresetFile (presetFile());
        }

        bool saveSettings()
        {
            auto& prefs = processor->prefs();
            // Widening the default size by one gives each save a new value to write, which
            // settingsMark then looks for; the height stays at 400.
            prefs.setDefaultSize (prefs.getDefaultWidth() + 1, 400);
            return prefs.saveIfNeeded();
        }

        // Text only the last save can have written.
        juce::String presetMark()           { return "alpha=\"" + juce::String (alphaValue(), 1) + "\""; }
        juce::String settingsMark()         { return "val=\"" + juce::String (processor->prefs().getDefaultWidth()) + "\""; }

        static std::vector<Writer> writers()
        {
            return { { "a preset",          &FileSaveTest::presetFile,   &FileSaveTest::savePreset,   &FileSaveTest::presetMark },
                     { "the preferences",   &FileSaveTest::settingsFile, &FileSaveTest::saveSettings, &FileSaveTest::settingsMark } };
        }

        // stat follows links, so this is the mode of the file a link leads to. The 07777 mask
        // keeps the permission and special bits, and a failed stat gives 0.
        static mode_t modeOf (const juce::File& file)
        {
            struct stat info;
            return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 07777) : 0;
        }

        // lstat looks at the link itself rather than where it leads.
        static bool isLink (const juce::File& file)
        {
            struct stat info;
            return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISLNK (info.st_mode);
        }

        static juce::String linkTargetOf (const juce::File& file)
        {
            char target[4096];
            // readlink adds no terminator, so the returned length bounds the text; a failure gives
            // an empty string.
            const auto length = ::readlink (file.getFullPathName().toRawUTF8(), target, sizeof (target));
            return length > 0 ? juce::String::fromUTF8 (target, (int) length) : juce::String();
        }
    };
}

TEST_F (FileSaveTest, ASaveKeepsThePermissionsOfTheFileItReplaces)
{
    for (auto& writer : writers())
    {
        SCOPED_TRACE (writer.name);
        const auto file = (this->*writer.target)();

        for (mode_t mode : { 0600, 0640, 0604, 0664 })
        {
            // The first save makes sure the file exists for chmod; the second save is the one
            // checked.
            ASSERT_TRUE ((this->*writer.save)());
            ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), mode), 0);

            ASSERT_TRUE ((this->*writer.save)());
            // std::oct prints the expected mode in octal on failure.
            EXPECT_EQ (modeOf (file), mode) << std::oct << mode;
            // The new mark shows the file was really rewritten, not merely left in place with its
            // mode.
            EXPECT_TRUE (file.loadFileAsString().contains ((this->*writer.savedMark)()));
        }
    }
}

TEST_F (FileSaveTest, AFileTheUserMadeReadOnlyIsNotReplaced)
{
    // A second folder that links lead into, apart from the folders the two files live in.
    const auto elsewhere = root.getFile().getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());

    for (auto& writer : writers())
    {
        // The file itself, and the file a link leads to.
        for (const bool throughLink : { false, true })
        {
            for (mode_t mode : { 0444, 0400, 0440, 0404 })
            {
                // The trace shows the mode as octal digits after a 0, so 0444 prints as 0444.
                SCOPED_TRACE (juce::String (writer.name) + (throughLink ? " through a link" : "") + ", mode 0" + juce::String (std::to_string (mode / 64) + std::to_string ((mode / 8) % 8) + std::to_string (mode % 8)));
                const auto file = (this->*writer.target)();
                const auto real = throughLink ? elsewhere.getChildFile (file.getFileName()) : file;

                // The link is made on the first pass through a link and reused on later passes;
                // the plain file that stood there is removed first.
                if (throughLink && ! isLink (file))
                {
                    file.deleteFile();
                    ASSERT_EQ (::symlink (real.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);
                }

                ASSERT_TRUE ((this->*writer.save)());
                // Read-only is set on the real file, whether it is reached directly or through the
                // link.
                ASSERT_EQ (::chmod (real.getFullPathName().toRawUTF8(), mode), 0);
                const auto before = real.loadFileAsString();

                // The save must fail and leave contents, mode and link as they were, with no .~
                // temporary file in either folder.
                EXPECT_FALSE ((this->*writer.save)());
                EXPECT_EQ (real.loadFileAsString(), before);
                EXPECT_EQ (modeOf (real), mode);
                EXPECT_EQ (throughLink, isLink (file));
                EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".~*").size(), 0);
                EXPECT_EQ (real.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".~*").size(), 0);

                // Writable again, it is saved as before.
                ASSERT_EQ (::chmod (real.getFullPathName().toRawUTF8(), 0644), 0);
            }
        }
    }
}

TEST_F (FileSaveTest, ASaveThroughASymbolicLinkReplacesTheFileItLeadsToAndKeepsTheLink)
{
    const auto elsewhere = root.getFile().getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.getChildFile ("deeper").createDirectory());

    struct Link { const char* name; juce::String (*linkText) (const juce::File& link, const juce::File& real); bool through; };

    // Link text is either the target's absolute path or its path relative to the link's own
    // folder, which is how a relative symlink is resolved.
    const Link links[] = {
        { "an absolute link",          [] (const juce::File&, const juce::File& real) { return real.getFullPathName(); },  false },
        { "a relative link",           [] (const juce::File& link, const juce::File& real) { return real.getRelativePathFrom (link.getParentDirectory()); }, false },
        { "a link to another link",    [] (const juce::File&, const juce::File& real) { return real.getFullPathName(); },  true },
    };

    for (auto& writer : writers())
    {
        for (auto& l : links)
        {
            SCOPED_TRACE (juce::String (writer.name) + ", " + l.name);
            const auto file = (this->*writer.target)();
            const auto real = elsewhere.getChildFile ("deeper").getChildFile (file.getFileName());
            const auto middle = elsewhere.getChildFile ("middle-" + file.getFileName());

            // Each case starts with no file or middle link and a real file holding old contents.
            file.deleteFile();
            middle.deleteFile();
            ASSERT_TRUE (real.replaceWithText ("old contents"));

            // file -> (middle ->) real
            const auto firstTarget = l.through ? middle : real;

            if (l.through)
            {
                ASSERT_EQ (::symlink (real.getFullPathName().toRawUTF8(), middle.getFullPathName().toRawUTF8()), 0);
            }

            const auto linkText = l.linkText (file, firstTarget);
            // The link's own text is kept so it can be compared with the link after the save.
            ASSERT_EQ (::symlink (linkText.toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);

            ASSERT_TRUE ((this->*writer.save)());

            // After the save the file is still a link with unchanged text, a middle link stays a
            // link, and the new content sits in the real file.
            EXPECT_TRUE (isLink (file));
            EXPECT_EQ (linkTargetOf (file), linkText);
            EXPECT_TRUE (! l.through || isLink (middle));
            EXPECT_TRUE (real.loadFileAsString().contains ((this->*writer.savedMark)()));
            EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".~*").size(), 0);
        }
    }
}

TEST_F (FileSaveTest, ASaveRemovesOnlyItsOwnStaleTemporaryFilesFromTheFolder)
{
    // A modification time staleTemporaryFileAge plus 60 seconds in the past, so stale entries are
    // clearly beyond the age limit.
    const auto stale = juce::Time::getCurrentTime() - juce::RelativeTime::seconds (vantel::SafeFile::staleTemporaryFileAge + 60);

    struct Entry { const char* name; bool isStale; bool removed; };

    // Only the first entry is to be removed. Each other entry differs from it in one respect: it
    // is recent, upper-case, or seven or nine digits long. Or it carries an extra suffix or
    // prefix, holds a non-hex letter, or has an ordinary name.
    const Entry entries[] = {
        { ".~0a1b2c3d.tmp",      true,  true },     // what a killed save leaves
        { ".~deadbeef.tmp",      false, false },    // a save that may still be running
        { ".~DEADBEEF.tmp",      true,  false },    // not a name this program makes
        { ".~0a1b2c3.tmp",       true,  false },
        { ".~0a1b2c3d4.tmp",     true,  false },
        { ".~0a1b2c3d.tmp.bak",  true,  false },
        { "x.~0a1b2c3d.tmp",     true,  false },
        { ".~0a1b2c3g.tmp",      true,  false },
        { "Other.olpreset",      true,  false },
    };

    for (auto& writer : writers())
    {
        SCOPED_TRACE (writer.name);
        const auto folder = (this->*writer.target)().getParentDirectory();
        ASSERT_TRUE (folder.createDirectory());

        for (auto& e : entries)
        {
            const auto file = folder.getChildFile (e.name);
            // Every entry is created; only the stale ones get the old time.
            ASSERT_TRUE (file.replaceWithText ("left behind"));

            if (e.isStale)
            {
                ASSERT_TRUE (file.setLastModificationTime (stale));
            }
        }

        // A folder and a link with a temporary file's name are not temporary files.
        const auto folderLike = folder.getChildFile (".~1a1b2c3d.tmp");
        const auto linkLike = folder.getChildFile (".~2a1b2c3d.tmp");
        ASSERT_TRUE (folderLike.createDirectory());
        ASSERT_TRUE (folderLike.setLastModificationTime (stale));
        ASSERT_EQ (::symlink ("Other.olpreset", linkLike.getFullPathName().toRawUTF8()), 0);
        // utimensat with AT_SYMLINK_NOFOLLOW dates the link itself, setting both access and
        // modification time to the whole seconds of the stale time.
        const timespec staleTimes[2] = { { (time_t) (stale.toMilliseconds() / 1000), 0 }, { (time_t) (stale.toMilliseconds() / 1000), 0 } };
        ASSERT_EQ (::utimensat (AT_FDCWD, linkLike.getFullPathName().toRawUTF8(), staleTimes, AT_SYMLINK_NOFOLLOW), 0);

        // One save must remove the matching stale file and spare every other entry, the directory
        // and the link.
        ASSERT_TRUE ((this->*writer.save)());

        for (auto& e : entries)
            EXPECT_EQ (folder.getChildFile (e.name).exists(), ! e.removed) << e.name;

        EXPECT_TRUE (folderLike.isDirectory());
        EXPECT_TRUE (isLink (linkLike));

        // Removes everything this pass created.
        for (auto& e : entries)
            folder.getChildFile (e.name).deleteFile();

        folderLike.deleteRecursively();
        linkLike.deleteFile();
    }
}
