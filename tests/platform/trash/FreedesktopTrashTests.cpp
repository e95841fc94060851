/*
 * Tests moving files into a trash folder. The file goes under files/, and a .trashinfo record
 * under info/ holds the escaped original path and a local deletion date. A second file of the same
 * name gets a numbered entry. A second fixture puts the trash on a small file system of its own,
 * so moves cross file systems and a full disk can be tried; there a failed move must leave the
 * file where it was and no entry in either folder.
 */
#include "platform/trash/FreedesktopTrash.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

using namespace vantel;

namespace
{
    struct TrashTest : ::testing::Test
    {
        // Writes the text to a file under the temporary root, making its folders first.
        juce::File make (const juce::String& relativePath, const juce::String& text)
        {
            auto f = root.getFile().getChildFile (relativePath);
            f.getParentDirectory().createDirectory();
            f.replaceWithText (text);
            return f;
        }

        // A record is named after its entry in files/ plus ".trashinfo".
        juce::StringArray recordLines (const juce::String& entryName) const
        {
            return juce::StringArray::fromLines (trashFolder.getChildFile ("info/" + entryName + ".trashinfo").loadFileAsString());
        }

        juce::TemporaryFile root;
        // The trash lies under the temporary root, which has not been created, so the first move
        // must make it.
        juce::File trashFolder { root.getFile().getChildFile ("data/Trash") };
        FreedesktopTrash trash { trashFolder };
    };
}

TEST_F (TrashTest, MovesTheFileAndWritesARecordCreatingTheTrashWhenMissing)
{
    const auto file = make ("presets/Bank A/50% Pad.olpreset", "one");
    ASSERT_FALSE (trashFolder.exists());

    const auto before = juce::Time::getCurrentTime() - juce::RelativeTime::seconds (1);
    ASSERT_TRUE (trash.moveToRecycleBin (file));

    EXPECT_FALSE (file.exists());
    EXPECT_EQ (trashFolder.getChildFile ("files/50% Pad.olpreset").loadFileAsString(), "one");

    const auto lines = recordLines ("50% Pad.olpreset");
    ASSERT_GE (lines.size(), 3);
    EXPECT_EQ (lines[0], "[Trash Info]");
    EXPECT_EQ (lines[1], "Path=" + FreedesktopTrash::escapePath (file.getFullPathName()));
    // Spaces become %20 and "%" becomes %25, while slashes stay: "50% Pad" gives "50%25%20Pad".
    EXPECT_TRUE (lines[1].endsWith ("/presets/Bank%20A/50%25%20Pad.olpreset"));
    ASSERT_TRUE (lines[2].startsWith ("DeletionDate="));

    const auto date = lines[2].fromFirstOccurrenceOf ("=", false, false);
    // Nineteen characters: the year in four digits, month and day, a T at index 10, then hours,
    // minutes and seconds, with no zone.
    EXPECT_EQ (date.length(), 19);   // YYYY-MM-DDThh:mm:ss, local time
    EXPECT_EQ (date.substring (0, 4).getIntValue(), before.getYear());
    EXPECT_EQ (date[10], 'T');
}

TEST_F (TrashTest, SameNamesGetDistinctEntriesAndFailuresLeaveNoRecord)
{
    // Both files are named x.olpreset, so the second entry becomes x.2.olpreset, and its record
    // still names b/x.olpreset.
    ASSERT_TRUE (trash.moveToRecycleBin (make ("a/x.olpreset", "first")));
    ASSERT_TRUE (trash.moveToRecycleBin (make ("b/x.olpreset", "second")));

    EXPECT_EQ (trashFolder.getChildFile ("files/x.olpreset").loadFileAsString(), "first");
    EXPECT_EQ (trashFolder.getChildFile ("files/x.2.olpreset").loadFileAsString(), "second");
    EXPECT_TRUE (recordLines ("x.2.olpreset")[1].endsWith ("/b/x.olpreset"));

    // A missing file and a default File both fail, and the count of 2 records shows that neither
    // left one.
    EXPECT_FALSE (trash.moveToRecycleBin (root.getFile().getChildFile ("missing.olpreset")));
    EXPECT_FALSE (trash.moveToRecycleBin (juce::File()));
    EXPECT_EQ (trashFolder.getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles), 2);
}

TEST_F (TrashTest, HomeTrashFollowsTheDataHomeFolder)
{
    const auto* dataHome = std::getenv ("XDG_DATA_HOME");
    // The test run must set XDG_DATA_HOME; the home trash is its Trash child.
    ASSERT_NE (dataHome, nullptr);
    EXPECT_EQ (FreedesktopTrash::getHomeTrashFolder(), juce::File (dataHome).getChildFile ("Trash"));
    // A non-ASCII letter is escaped as its two UTF-8 bytes in uppercase hex, while "/" and "~"
    // stay as they are.
    EXPECT_EQ (FreedesktopTrash::escapePath (juce::String::fromUTF8 ("/a b/\xc3\xbc~")), "/a%20b/%C3%BC~");
}

//==============================================================================
namespace
{
    /** A trash on a small file system of its own, so every move into it crosses file systems;
        the files to delete live in the test's temporary folder on another one. */
    struct TrashOnAnotherFileSystem : ::testing::Test
    {
        void SetUp() override
        {
            // Skips instead of failing when the small file system is not mounted, and gives the
            // reason.
            if (! disk.isMounted())
                GTEST_SKIP() << disk.getReason();

            // The trash folders exist before the disk fills up, as they would on a user's disk.
            ASSERT_TRUE (trashFolder.getChildFile ("files").createDirectory());
            ASSERT_TRUE (trashFolder.getChildFile ("info").createDirectory());
        }

        // Repeats numbered lines until the text reaches size and then cuts it to exactly size
        // characters; no two lines are alike, so a copy with bytes lost or moved compares unequal.
        juce::File make (const juce::String& name, int size)
        {
            juce::String text;

            while (text.length() < size)
                text << "<PARAMS alpha=\"" << text.length() << "\"/>\r\n";

            auto f = root.getFile().getChildFile (name);
            f.getParentDirectory().createDirectory();
            f.replaceWithText (text.substring (0, size));
            return f;
        }

        // The first count takes visible files and folders, and the second hidden files, so a
        // hidden partial file left in the folder would show too.
        int countEntries (const juce::String& subFolder) const
        {
            return trashFolder.getChildFile (subFolder).getNumberOfChildFiles (juce::File::findFilesAndDirectories
                                                                                | juce::File::ignoreHiddenFiles, "*")
                 + trashFolder.getChildFile (subFolder).getNumberOfChildFiles (juce::File::findFiles, ".*");
        }

        juce::TemporaryFile root;
        movra_test::SmallFileSystem disk { 256 };
        juce::File trashFolder { disk.getFolder().getChildFile ("Trash") };
        FreedesktopTrash trash { trashFolder };
    };
}

TEST_F (TrashOnAnotherFileSystem, AMoveAcrossFileSystemsCopiesEveryByteAndWritesTheRecord)
{
    const auto file = make ("presets/Big Pad.olpreset", 40000);
    const auto original = file.loadFileAsString();

    ASSERT_TRUE (trash.moveToRecycleBin (file));

    EXPECT_FALSE (file.exists());
    // A move across file systems has to copy the file rather than rename it, so the whole content
    // is compared with what was read before the move.
    EXPECT_EQ (trashFolder.getChildFile ("files/Big Pad.olpreset").loadFileAsString(), original);

    const auto record = juce::StringArray::fromLines (trashFolder.getChildFile ("info/Big Pad.olpreset.trashinfo").loadFileAsString());
    ASSERT_GE (record.size(), 3);
    EXPECT_EQ (record[1], "Path=" + FreedesktopTrash::escapePath (file.getFullPathName()));
}

TEST_F (TrashOnAnotherFileSystem, AFullTrashKeepsTheFileWhereItWasAndLeavesNothingBehind)
{
    struct Case
    {
        const char* what;
        juce::int64 bytesLeft;
        int fileSize;
    };

    // Nothing left at all; room for the record but not for the file; room for part of the file.
    const Case cases[] = { { "full", 0, 9000 }, { "record only", 4096, 40000 }, { "part of the file", 16384, 40000 } };

    for (auto& c : cases)
    {
        // Each case starts from an emptied disk filled to the given room, and the assert makes
        // sure the file cannot fit.
        disk.emptyFiller();
        disk.fillLeaving (c.bytesLeft);
        ASSERT_LT (disk.getFreeBytes(), c.fileSize) << c.what;

        // The same path each pass: a failed move keeps the file, and make writes it again at the
        // new size.
        const auto file = make ("presets/Pad.olpreset", c.fileSize);
        const auto original = file.loadFileAsString();

        EXPECT_FALSE (trash.moveToRecycleBin (file)) << c.what;
        EXPECT_EQ (file.loadFileAsString(), original) << c.what;
        // Neither a partial file nor a record may remain, whichever one ran out of room.
        EXPECT_EQ (countEntries ("files"), 0) << c.what;
        EXPECT_EQ (countEntries ("info"), 0) << c.what;
    }

    // Once there is room again the same file goes.
    disk.emptyFiller();
    // The last case's file is still in place, so it is moved as it is, without making it again.
    const auto file = root.getFile().getChildFile ("presets/Pad.olpreset");
    ASSERT_TRUE (trash.moveToRecycleBin (file));
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (countEntries ("files"), 1);
}
