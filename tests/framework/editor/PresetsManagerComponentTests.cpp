/*
 * Tests for the presets manager page, which shows the current preset's root folder and its path
 * inside that root, and marks the preset when it has unsaved changes. The fixture writes one
 * preset under the factory root, one under the designers root and two under the user root before
 * it builds the processor, so the manager can find them. Each test builds a ManagerPage on the
 * fixture's manager. It then drives the manager by loading, deleting, editing parameters or moving
 * the user folder, and reads the label back. The last test makes the changes on other threads and
 * checks that the label changes only once the message loop has run.
 */
#include "framework/core/PresetTestFixture.h"

#include "framework/editor/PresetsManagerComponent.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "platform/shell/support/RecordingShell.h"
#include "support/WaitUntil.h"

#include <thread>

namespace
{
    /** The page as a client derives it: the presets-changed callbacks only counted. */
    struct ManagerPage : vantel::PresetsManagerComponent
    {
        // The null argument and the title text are passed as they stand; the layout test expects
        // the title label to read "Presets".
        explicit ManagerPage (vantel::PresetFileManager& m)
            : vantel::PresetsManagerComponent (m, nullptr, "Presets") {}

        // Each of the three list callbacks adds to the same counter, so a test can only tell that
        // some list changed, not which one.
        void factoryPresetsChanged (vantel::PresetFileManager*) override    { ++listsChanged; }
        void designersPresetsChanged (vantel::PresetFileManager*) override  { ++listsChanged; }
        void userPresetsChanged (vantel::PresetFileManager*) override       { ++listsChanged; }

        // Reads the label the page draws, rather than what getLocationText would compute, so it
        // shows whether the page actually redrew.
        juce::String location()                                             { return getLocationLabel().getText(); }

        int listsChanged = 0;
    };

    struct PresetsManagerPageTest : public PresetTest
    {
        PresetsManagerPageTest()
        {
            // The factory preset sits two levels down so that its bank folder appears in the
            // expected line "Factory :  Bank/soft".
            factoryPreset = writePreset (factoryFolder().getChildFile ("Bank/soft.olpreset"), 1);
            designersPreset = writePreset (designersFolder().getChildFile ("x.olpreset"), 2);
            userPreset = writePreset (userFolder().getChildFile ("My Bank/sub/lead.olpreset"), 3);
            otherUserPreset = writePreset (userFolder().getChildFile ("other.olpreset"), 4);
            // The processor is made after the files exist, so its manager sees all four presets
            // from the start.
            makeProcessor();
        }

        juce::File factoryPreset, designersPreset, userPreset, otherUserPreset;
    };

    using PresetsManagerPageConcurrency = PresetsManagerPageTest;
}

//==============================================================================
TEST_F (PresetsManagerPageTest, TheLocationLineNamesTheRootAndThePathInsideIt)
{
    ManagerPage page (manager());

    struct Case { juce::File file; const char* text; };

    // The line is the root's name, a colon with two spaces after it, then the path inside the root
    // with every ".olpreset" removed, the folder's included: "odd.olpreset/p.olpreset" becomes
    // "odd/p". A file outside all three roots, or a default File, gives an empty line.
    for (const auto& c : { Case { factoryPreset, "Factory :  Bank/soft" },
                           Case { designersPreset, "Designers :  x" },
                           Case { userPreset, "User :  My Bank/sub/lead" },
                           Case { userFolder().getChildFile ("odd.olpreset/p.olpreset"), "User :  odd/p" },
                           Case { root.getFile().getChildFile ("elsewhere/a.olpreset"), "" },
                           Case { juce::File(), "" } })
    {
        EXPECT_EQ (page.getLocationText (c.file), c.text) << c.file.getFullPathName();
    }

    // Loading a preset shows its line.
    manager().loadPresetFile (designersPreset, nullptr);
    // Loading through the manager updates the label with no call on the page, so the page must be
    // listening to the manager.
    EXPECT_EQ (page.location(), "Designers :  x");
    EXPECT_EQ (page.getCurrentFile(), designersPreset);

    manager().loadPresetFile (userPreset, nullptr);
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead");

    // A page made while a preset is current shows it at once.
    ManagerPage second (manager());
    // The second page is built after the load and has had no notification, so it must read the
    // current file while it is being constructed.
    EXPECT_EQ (second.location(), "User :  My Bank/sub/lead");
    EXPECT_EQ (second.getTitleLabel().getText(), "Presets");
}

TEST_F (PresetsManagerPageTest, TheDirtyMarkIsAddedOnceAndRemovedWhenClean)
{
    manager().loadPresetFile (userPreset, nullptr);
    ManagerPage page (manager());
    ASSERT_EQ (page.location(), "User :  My Bank/sub/lead");

    // Changing a parameter after the load makes the preset dirty, and the page adds " *" on its
    // own.
    setAlpha (7.0);
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead *");

    // Reporting dirty again for the same file leaves one mark, not two.
    page.dirtyStateChanged (&manager(), userPreset, true);
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead *");

    // Another file's report changes nothing.
    page.dirtyStateChanged (&manager(), otherUserPreset, false);
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead *");

    // Clearing the mark twice is harmless: the second report finds the line already clean.
    page.dirtyStateChanged (&manager(), userPreset, false);
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead");
    page.dirtyStateChanged (&manager(), userPreset, false);
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead");

    // Through the manager: reloading makes the preset clean, the next change dirty, the next
    // reload clean again.
    manager().loadPresetFile (userPreset, nullptr);
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead");
    setAlpha (8.0);
    EXPECT_TRUE (page.location().endsWith (" *"));
    manager().loadPresetFile (userPreset, nullptr);
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead");
}

TEST_F (PresetsManagerPageTest, DeletingTheCurrentPresetEmptiesTheLineAndAnotherLeavesIt)
{
    manager().loadPresetFile (userPreset, nullptr);
    ManagerPage page (manager());

    // Deleting a preset that is not current leaves the line as it is.
    ASSERT_TRUE (manager().deletePreset (otherUserPreset));
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead");

    // Deleting the current preset empties the line rather than leaving the name of a file that is
    // gone.
    ASSERT_TRUE (manager().deletePreset (userPreset));
    EXPECT_EQ (page.location(), "");
}

TEST_F (PresetsManagerPageTest, FolderChangesTakeEffectForTheNextLineAndListsAreTheClientsToShow)
{
    ManagerPage page (manager());
    manager().loadPresetFile (otherUserPreset, nullptr);
    ASSERT_EQ (page.location(), "User :  other");

    const auto newUser = root.getFile().getChildFile ("elsewhere");
    const auto moved = writePreset (newUser.getChildFile ("b.olpreset"), 5);
    // The new user folder is outside the old one, so otherUserPreset no longer belongs to any
    // root.
    manager().setUserFolder (newUser);

    // The label keeps its old text because moving the folder does not redraw it; only the next
    // computed line uses the new folder.
    EXPECT_EQ (page.location(), "User :  other");    // nothing redrawn
    EXPECT_EQ (page.getLocationText (moved), "User :  b");
    EXPECT_EQ (page.getLocationText (otherUserPreset), "");
    // The user list did change, so at least one of the counted callbacks must have fired.
    EXPECT_GT (page.listsChanged, 0);
}

TEST_F (PresetsManagerPageTest, TheRevealButtonShowsTheCurrentFile)
{
    // The shell records the reveals it is asked for instead of opening a file browser.
    movra_test::RecordingShell shell;
    ManagerPage page (manager());

    page.getRevealButton().triggerClick();
    // With no current file, a click reveals nothing; every posted message is flushed first, so a
    // late reveal would still show up here.
    ASSERT_TRUE (movra_test::waitForPostedMessages());
    EXPECT_TRUE (shell.revealed.isEmpty());

    manager().loadPresetFile (factoryPreset, nullptr);
    page.getRevealButton().triggerClick();
    // The reveal goes through the message loop, so the test waits for it instead of checking at
    // once.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return shell.revealed.size() == 1; }));
    EXPECT_EQ (shell.revealed[0], factoryPreset.getFullPathName());
}

TEST_F (PresetsManagerPageTest, LayoutAndColoursComeFromTheLookAndFeel)
{
    vantel::VantelLookAndFeel lf;
    ManagerPage page (manager());
    page.setLookAndFeel (&lf);
    page.setSize (600, 400);

    // c = 7, g = 10, h = 13: the labels and the button along the bottom at y = 400 - 39.
    EXPECT_EQ (page.getTitleLabel().getBounds(), juce::Rectangle<int> (7, 361, 140, 26));
    EXPECT_EQ (page.getLocationLabel().getBounds(), juce::Rectangle<int> (147, 361, 396, 26));
    EXPECT_EQ (page.getRevealButton().getBounds(), juce::Rectangle<int> (500, 361, 60, 35));
    // The location font is 1.8 times h: 1.8 × 13 = 23.4 pixels.
    EXPECT_FLOAT_EQ (page.getLocationLabel().getFont().getHeight(), 1.8f * 13.0f);

    // The page is not opaque until a background colour is set, so with the default look it paints
    // no fill of its own.
    EXPECT_FALSE (page.isOpaque());
    EXPECT_EQ (page.getTitleLabel().findColour (juce::Label::textColourId).getARGB(), 0xff555555u);

    page.setColour (vantel::VantelColourIds::presetsManagerBackgroundColourId, juce::Colour (0xff101820));
    page.setColour (vantel::VantelColourIds::presetsManagerTextColourId, juce::Colour (0xffeeddcc));
    EXPECT_TRUE (page.isOpaque());
    EXPECT_EQ (page.getLocationLabel().findColour (juce::Label::textColourId).getARGB(), 0xffeeddccu);
    // The middle of a 600 by 300 snapshot holds no label, so it shows the background fill.
    EXPECT_EQ (page.createComponentSnapshot ({ 0, 0, 600, 300 }).getPixelAt (300, 150).getARGB(), 0xff101820u);

    // The look and feel is a local, so it is detached before it is destroyed.
    page.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (PresetsManagerPageConcurrency, ReportsFromOtherThreadsChangeTheLabelOnTheMessageThread)
{
    manager().loadPresetFile (userPreset, nullptr);
    ManagerPage page (manager());
    ASSERT_EQ (page.location(), "User :  My Bank/sub/lead");

    // A host automating a parameter: the preset becomes dirty on the host's thread.
    std::thread host ([this] { alpha().setValue (9.0, vantel::paramSourceHost, nullptr); });

    // While the host thread runs, the message loop does not, so the label must keep its clean text
    // however long the loop spins.
    while (! manager().isDirty())
        EXPECT_EQ (page.location(), "User :  My Bank/sub/lead");

    // Even after the host thread has finished, the label has not changed; the change reaches it
    // only through waitUntil, which runs the message loop.
    host.join();
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead");
    EXPECT_TRUE (movra_test::waitUntil ([&] { return page.location() == "User :  My Bank/sub/lead *"; }));

    // A preset loaded on another thread (a host restoring a state, say).
    std::thread loader ([this] { manager().loadPresetFile (factoryPreset, nullptr); });
    // The load has finished on the loader thread, yet the label still shows the old dirty line
    // until messages are handled; the factory preset has just been loaded, so its line has no
    // mark.
    loader.join();
    EXPECT_EQ (page.location(), "User :  My Bank/sub/lead *");
    EXPECT_TRUE (movra_test::waitUntil ([&] { return page.location() == "Factory :  Bank/soft"; }));
}
