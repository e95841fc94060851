// The preferences file on a nearly full disk, and files that do not load: the user's settings
// are never replaced by a truncated file or by the defaults.
#include "PreferencesTestProcessor.h"

#include "platform/config/UserConfigFolder.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

using namespace vantel;

namespace
{
    struct FolderOverride : UserConfigFolder
    {
        juce::File folder;
        juce::File getFolder() const override   { return folder; }
    };

    juce::File settingsIn (const juce::File& configFolder)
    {
        return configFolder.getChildFile ("Ondrel/Movra/Movra.settings");
    }

    /** Every file beside the settings file that holds a set-aside copy, by name. */
    juce::Array<juce::File> setAsideCopies (const juce::File& settings)
    {
        auto copies = settings.getParentDirectory().findChildFiles (juce::File::findFiles, false,
                                                                    settings.getFileName() + ".unreadable*");
        copies.sort();
        return copies;
    }
}

TEST (GlobalPreferencesOnAFullDisk, ASaveThatDoesNotFitLeavesTheLastGoodFile)
{
    movra_test::SmallFileSystem disk (64);

    if (! disk.isMounted())
        GTEST_SKIP() << disk.getReason();

    FolderOverride folder;
    folder.folder = disk.getFolder();
    const UserConfigFolder::ScopedOverride useFolder (folder);

    {
        PreferencesTestProcessor processor;
        auto& prefs = processor.prefs();
        prefs.setLanguage ("fr");
        prefs.setCheckVersionOnStartup (false);
        prefs.setRecentFiles ("PARAMS", "/presets/one.olpreset\n/presets/two.olpreset");
        processor.frozen().setFrozen ("beta", true);
        prefs.setDefaultFrozenStates();
        ASSERT_TRUE (prefs.saveIfNeeded());
    }

    const auto settings = settingsIn (disk.getFolder());
    const auto good = settings.loadFileAsString();
    ASSERT_TRUE (good.contains ("\"fr\""));

    // Room for a page of the next file, which is larger than that.
    disk.fillLeaving (4096);

    {
        PreferencesTestProcessor processor;
        auto& prefs = processor.prefs();
        juce::StringArray longList;

        for (int i = 0; i < 10; ++i)
            longList.add ("/presets/" + juce::String::repeatedString ("long bank name/", 30) + juce::String (i) + ".olpreset");

        prefs.setRecentFiles ("PARAMS", longList.joinIntoString ("\n"));
        prefs.setLanguage ("es");
        EXPECT_FALSE (prefs.saveIfNeeded());
    }

    EXPECT_EQ (settings.loadFileAsString(), good);

    // Nothing else is left in the folder, and the next instance finds every setting.
    EXPECT_EQ (settings.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*"), 1);

    disk.emptyFiller();
    PreferencesTestProcessor next;
    EXPECT_EQ (next.prefs().getLanguage(), "fr");
    EXPECT_FALSE (next.prefs().shouldCheckVersionOnStartup());
    EXPECT_EQ (next.prefs().getRecentFiles ("PARAMS"), "/presets/one.olpreset\n/presets/two.olpreset");
    EXPECT_TRUE (next.frozen().isFrozen ("beta"));
}

TEST (GlobalPreferencesFiles, AFileThatDoesNotLoadIsSetAsideAndNoCopyIsOverwritten)
{
    juce::TemporaryFile root;
    FolderOverride folder;
    folder.folder = root.getFile();
    const UserConfigFolder::ScopedOverride useFolder (folder);

    const auto settings = settingsIn (root.getFile());
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());

    // A file cut short by an old crash, and one that is not a preferences file at all.
    const juce::String damaged[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n  <VALUE name=\"language\" val=\"fr\"/>\r\n  <VALUE name=\"PA",
        "<SOMETHING_ELSE><VALUE name=\"language\" val=\"es\"/></SOMETHING_ELSE>",
    };

    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE (settings.replaceWithText (damaged[i]));

        {
            PreferencesTestProcessor processor;
            EXPECT_EQ (processor.prefs().getLanguage(), "") << i;
            processor.prefs().setLanguage ("pt");
        }

        const auto copies = setAsideCopies (settings);
        ASSERT_EQ (copies.size(), i + 1);
        EXPECT_EQ (copies[0].getFileName(), "Movra.settings.unreadable");

        // The first copy keeps the first damaged file; the second has a name of its own.
        EXPECT_EQ (copies[0].loadFileAsString(), damaged[0]);

        if (i == 1)
        {
            EXPECT_EQ (copies[1].loadFileAsString(), damaged[1]);
        }

        PreferencesTestProcessor reopened;
        EXPECT_EQ (reopened.prefs().getLanguage(), "pt") << i;
    }

    // An empty file holds nothing to keep: it is simply replaced.
    ASSERT_TRUE (settings.replaceWithText ({}));

    {
        PreferencesTestProcessor processor;
        processor.prefs().setLanguage ("fr");
    }

    EXPECT_EQ (setAsideCopies (settings).size(), 2);
    PreferencesTestProcessor reopened;
    EXPECT_EQ (reopened.prefs().getLanguage(), "fr");
}
