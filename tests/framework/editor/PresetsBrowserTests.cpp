/*
 * Tests the tabbed presets browser against a real preset manager. Each test writes preset files
 * into the factory and user folders, builds a browser hosted on the desktop, then drives it
 * through loads, clicks, search text and context-menu choices. The fixture keeps the browser and
 * its host as members, so its helpers can read the tab order, the user tab's table and selection,
 * and the four info-panel fields. Results that arrive later are polled with waitUntil rather than
 * checked at once.
 */
#include "support/BrowserTestSupport.h"

#include "framework/editor/PresetsBrowserTabbedComponent.h"
#include "framework/core/LocalisedStringsManager.h"
#include "framework/editor/PresetsTableModel.h"
#include "framework/gui/PluginWindowsLookAndFeel.h"

#include <atomic>
#include <thread>

using movra_test::waitUntil;
using vantel::PresetsBrowserTabbedComponent;
using vantel::PresetsTableModel;
using vantel::test::DesktopHost;

namespace
{
    // Every folder tab's bank tree reads its folders on its own thread, hence the suite's name.
    class PresetsBrowserConcurrency : public vantel::test::BrowserTest
    {
    protected:
        // Resets the host before the browser, because the host was built around a reference to the
        // browser. One test also calls this inside its loop to drop a browser between cases;
        // resetting empty pointers again at the real teardown does nothing.
        void TearDown() override
        {
            host.reset();
            browser.reset();
        }

        // Makes a processor only when none exists, so a test that already loaded a preset keeps
        // that state. Judging by the first test, flags 15 give factory, user and recent tabs, 12
        // give user and recent, 8 give recent alone and 3 give factory alone.
        PresetsBrowserTabbedComponent& makeBrowser (int flags, int width = 600, int height = 300)
        {
            if (processor == nullptr)
                makeProcessor();

            browser = std::make_unique<PresetsBrowserTabbedComponent> (&manager(), 2, flags);
            host = std::make_unique<DesktopHost> (*browser, lf, width, height);
            return *browser;
        }

        // Copies only the first getNumTabs names, in tab order, so the result can be compared with
        // a whole StringArray.
        juce::StringArray tabNames() const
        {
            juce::StringArray names;

            for (int i = 0; i < browser->getNumTabs(); ++i)
                names.add (browser->getTabNames()[i]);

            return names;
        }

        // Dereferences the tab at the user position, so it is only used once the user folder holds
        // a preset; with an empty user folder the browser shows no user tab.
        vantel::PresetsBrowserComponent& userTab()  { return *browser->getFolderTab (browser->getUserTabPosition()); }

        static juce::StringArray namesIn (vantel::PresetsTable& table)
        {
            juce::StringArray names;

            // Asks the model for each row's file and keeps the name without its extension, so the
            // array follows the order the table displays.
            for (int row = 0; row < table.getListBox().getNumRows(); ++row)
                names.add (table.getModel().getFileForRow (row).getFileNameWithoutExtension());

            return names;
        }

        static juce::File selectedFileIn (vantel::PresetsTable& table)
        {
            // Passes the list box's selected row to the model, so the result follows the visible
            // selection rather than the current preset.
            return table.getModel().getFileForRow (table.getListBox().getSelectedRow());
        }

        static PresetsTableModel::PresetsTableLabel* cellOf (vantel::PresetsTable& table, const juce::File& file)
        {
            table.getListBox().getNumRows();
            // Returns the label in the name column of the file's row. Tests wait for it to be
            // non-null before using it, because the rows fill in after the browser appears.
            return table.getModel().getLabel (table.getModel().getRowOf (file), PresetsTableModel::presetNameColumn);
        }

        /** True once the user tab is in front with the file's bank chosen and its row selected. */
        bool showsInUserTab (const juce::File& file)
        {
            return browser->getCurrentTabIndex() == browser->getUserTabPosition()
                && userTab().getSelectedBank() == file.getParentDirectory()
                && selectedFileIn (userTab().getTable()) == file;
        }

        static juce::StringArray infoTexts (vantel::PresetInfoComponent& panel)
        {
            // The order is name, bank, author, description. The bank is only the innermost folder:
            // a preset at Deep/Level2/Level3/U1 shows "Level3".
            return { panel.getNameField().getText(), panel.getBankField().getText(),
                     panel.getAuthorField().getText(), panel.getDescriptionField().getText() };
        }

        // Owned here so the helpers and each test can reach the same browser; host must not
        // outlive it.
        std::unique_ptr<PresetsBrowserTabbedComponent> browser;
        std::unique_ptr<DesktopHost> host;
    };
}

TEST_F (PresetsBrowserConcurrency, TabsFollowTheFlagsAndTheFoldersWithPresetsAndRecentComesLast)
{
    // One preset in each folder, so that both folder tabs have something to list.
    writeNamedPreset (factory ("Factory Bank/F1"), 1.0);
    writeNamedPreset (user ("Other/U1"), 2.0);

    // A distinct colour for each tab kind lets each tab's background identify which kind it is.
    lf.setColour (vantel::VantelColourIds::presetsBrowserFactoryTabColourId, juce::Colour (0xff112233));
    lf.setColour (vantel::VantelColourIds::presetsBrowserUserTabColourId, juce::Colour (0xff445566));
    lf.setColour (vantel::VantelColourIds::presetsBrowserRecentTabColourId, juce::Colour (0xff778899));

    struct Case { int flags; juce::StringArray names; juce::Array<juce::uint32> colours; };

    // Each case gives the flags, the tabs expected in order, and their colours in the same order.
    for (const auto& c : { Case { 15, { "factory", "user", "recent" }, { 0xff112233, 0xff445566, 0xff778899 } },
                           Case { 12, { "user", "recent" }, { 0xff445566, 0xff778899 } },
                           Case { 8, { "recent" }, { 0xff778899 } },
                           Case { 3, { "factory" }, { 0xff112233 } } })
    {
        makeBrowser (c.flags);
        EXPECT_EQ (tabNames(), c.names) << c.flags;

        for (int i = 0; i < browser->getNumTabs(); ++i)
            EXPECT_EQ (browser->getTabBackgroundColour (i).getARGB(), c.colours[i]) << c.flags << " tab " << i;

        EXPECT_EQ (browser->getDesignersTabPosition(), -1);
        // The recent tab is always last when flag 8 is set: with flags 12 there are two tabs, so
        // it sits at position 1; otherwise the position is -1.
        EXPECT_EQ (browser->getRecentTabPosition(), (c.flags & 8) != 0 ? browser->getNumTabs() - 1 : -1);
        // Drops this case's browser so the next one is built fresh.
        TearDown();
    }
}

TEST_F (PresetsBrowserConcurrency, TheFirstPresetSavedIntoAnEmptyUserFolderAddsItsTabBeforeRecent)
{
    // Only a factory preset exists, so even with all flags the user tab is missing at first.
    writeNamedPreset (factory ("Factory Bank/F1"), 1.0);
    lf.setColour (vantel::VantelColourIds::presetsBrowserRecentTabColourId, juce::Colour (0xff778899));
    makeBrowser (15);
    ASSERT_EQ (tabNames(), juce::StringArray ({ "factory", "recent" }));

    // The bank folder is made first, and the save then writes the first user preset into it.
    userFolder().getChildFile ("New Bank").createDirectory();
    ASSERT_TRUE (manager().savePresetFile (user ("New Bank/First")));

    // The user tab is inserted at position 1, pushing recent to 2. Recent's content component and
    // colour move with it.
    EXPECT_EQ (tabNames(), juce::StringArray ({ "factory", "user", "recent" }));
    EXPECT_EQ (browser->getUserTabPosition(), 1);
    EXPECT_EQ (browser->getRecentTabPosition(), 2);
    EXPECT_EQ (browser->getTabContentComponent (2), &browser->getRecentComponent());
    EXPECT_EQ (browser->getTabBackgroundColour (2), juce::Colour (0xff778899));

    // The saved preset is current, so the new tab shows it.
    EXPECT_TRUE (waitUntil ([&] { return showsInUserTab (user ("New Bank/First")); }));
}

TEST_F (PresetsBrowserConcurrency, ALoadedPresetBringsItsTabBankAndRowToTheFrontUnlessRecentIsInFront)
{
    const auto f1 = writeNamedPreset (factory ("Factory Bank/F1"), 1.0);
    // Three levels deep, to show that the bank field names only the innermost folder. The author
    // and description are checked in both info panels.
    const auto u1 = writeNamedPreset (user ("Deep/Level2/Level3/U1"), 2.0, "Ann", "deep one");
    writeNamedPreset (user ("Other/U2"), 3.0);
    makeBrowser (15);
    // A fresh browser with all flags opens on the factory tab.
    ASSERT_EQ (browser->getCurrentTabIndex(), browser->getFactoryTabPosition());

    manager().loadPresetFile (u1, &undoManager());
    ASSERT_TRUE (waitUntil ([&] { return showsInUserTab (u1); }));
    EXPECT_EQ (infoTexts (userTab().getInfoPanel()), juce::StringArray ({ "U1", "Level3", "Ann", "deep one" }));
    EXPECT_EQ (infoTexts (browser->getRecentComponent().getInfoPanel()), juce::StringArray ({ "U1", "Level3", "Ann", "deep one" }));

    // With recent in front, a load leaves the tab alone but still puts the loaded preset at the
    // top of the recent list.
    browser->setCurrentTabIndex (browser->getRecentTabPosition());
    manager().loadPresetFile (f1, &undoManager());
    EXPECT_EQ (browser->getCurrentTabIndex(), browser->getRecentTabPosition());
    EXPECT_TRUE (waitUntil ([&] { return namesIn (browser->getRecentComponent().getTable()) == juce::StringArray ({ "F1", "U1" }); }));
}

TEST_F (PresetsBrowserConcurrency, RightAfterConstructionTheCurrentPresetIsShown)
{
    writeNamedPreset (factory ("Factory Bank/F1"), 1.0);
    const auto u1 = writeNamedPreset (user ("Deep/Level2/Level3/U1"), 2.0);
    // The preset is loaded before any browser exists, so the browser must find the current preset
    // while it is being built.
    makeProcessor();
    manager().loadPresetFile (u1, nullptr);

    makeBrowser (15);
    EXPECT_TRUE (waitUntil ([&] { return showsInUserTab (u1); }));
}

TEST_F (PresetsBrowserConcurrency, SearchFiltersTheRecentTableAndEveryFolderTabAndTheClearButtonShowsAllAgain)
{
    const auto alpha = writeNamedPreset (user ("Other/Alpha"), 1.0);
    const auto beta = writeNamedPreset (user ("Other/Beta"), 2.0);
    writeNamedPreset (factory ("Alpine/F1"), 3.0);
    makeProcessor();
    // Beta is loaded last, so it heads the recent list.
    manager().loadPresetFile (alpha, nullptr);
    manager().loadPresetFile (beta, nullptr);
    makeBrowser (15);

    auto& userTable = userTab().getTable();
    auto& factoryTable = browser->getFolderTab (browser->getFactoryTabPosition())->getTable();
    auto& recentTable = browser->getRecentComponent().getTable();
    // Chooses the Alpine bank so the factory table lists F1 and can be filtered.
    browser->getFolderTab (browser->getFactoryTabPosition())->selectBank (factoryFolder().getChildFile ("Alpine"));

    ASSERT_TRUE (waitUntil ([&] { return namesIn (userTable).size() == 2 && namesIn (factoryTable).size() == 1; }));
    ASSERT_EQ (namesIn (recentTable), juce::StringArray ({ "Beta", "Alpha" }));

    auto& search = browser->getSearchField();
    search.insertTextAtCaret ("alp");

    // Names or banks holding "alp": Alpha, and F1 in the bank Alpine.
    EXPECT_TRUE (waitUntil ([&] { return namesIn (userTable) == juce::StringArray ("Alpha")
                                      && namesIn (recentTable) == juce::StringArray ("Alpha")
                                      && namesIn (factoryTable) == juce::StringArray ("F1"); }));

    // Clicking the clear button empties the field and brings every row back.
    host->click (browser->getClearButton());
    EXPECT_TRUE (waitUntil ([&] { return namesIn (userTable).size() == 2 && namesIn (recentTable).size() == 2; }));
    EXPECT_TRUE (search.getText().isEmpty());
}

TEST_F (PresetsBrowserConcurrency, LeavingARowShowsTheCurrentPresetWhenTheTabListsItElseDashes)
{
    const auto u1 = writeNamedPreset (user ("Other/U1"), 1.0, "Ann");
    const auto u2 = writeNamedPreset (user ("Other/U2"), 2.0, "Bob");
    const auto deep = writeNamedPreset (user ("Deep/D1"), 3.0);
    makeProcessor();
    manager().loadPresetFile (u1, nullptr);
    makeBrowser (15);
    // Waits for u2's cell as well as the selection, because the table fills in after the selection
    // is made.
    ASSERT_TRUE (waitUntil ([&] { return showsInUserTab (u1) && cellOf (userTab().getTable(), u2) != nullptr; }));

    auto& panel = userTab().getInfoPanel();
    // Hovering a row shows that row's preset in the panel.
    host->moveTo (*cellOf (userTab().getTable(), u2));
    EXPECT_EQ (infoTexts (panel)[0], "U2");
    host->moveTo (userTab().getBankTree());
    // Moving away from the row shows the current preset U1 again; its description is empty because
    // none was written.
    EXPECT_EQ (infoTexts (panel), juce::StringArray ({ "U1", "Other", "Ann", "" }));

    // The current preset in another bank: leaving a row shows the empty texts.
    browser->setCurrentTabIndex (browser->getRecentTabPosition());
    // The recent tab is in front during this load, so the user tab stays on the bank Other, which
    // does not hold D1.
    manager().loadPresetFile (deep, nullptr);
    browser->setCurrentTabIndex (browser->getUserTabPosition());
    host->moveTo (*cellOf (userTab().getTable(), u2));
    host->moveTo (userTab().getBankTree());
    // Name, bank and author show a dash; the description stays empty.
    EXPECT_EQ (infoTexts (panel), juce::StringArray ({ "-", "-", "-", "" }));
}

TEST_F (PresetsBrowserConcurrency, AClickLoadsWithOneUndoStepAndADeleteMovesTheFileToTheTrash)
{
    const auto u1 = writeNamedPreset (user ("Other/U1"), 1.0);
    const auto u2 = writeNamedPreset (user ("Other/U2"), 2.0);
    makeProcessor();
    manager().loadPresetFile (u1, nullptr);
    makeBrowser (15);
    auto& table = userTab().getTable();
    ASSERT_TRUE (waitUntil ([&] { return showsInUserTab (u1) && cellOf (table, u2) != nullptr; }));

    // Counts the undo entries first, so the click can be shown to add exactly one.
    const auto steps = undoManager().getUndoDescriptions().size();
    host->click (*cellOf (table, u2));
    EXPECT_EQ (manager().getCurrentPresetFile(), u2);
    EXPECT_DOUBLE_EQ (alphaValue(), 2.0);
    EXPECT_EQ (undoManager().getUndoDescriptions().size(), steps + 1);

    // Opens the row's context menu; choosing entry 2 then deletes, as the checks below show.
    ASSERT_TRUE (host->openMenuWith ([&] { host->rightClick (*cellOf (table, u1)); }));
    vantel::test::chooseFromOpenMenu (2);

    ASSERT_TRUE (waitUntil ([&] { return ! u1.exists() && namesIn (table) == juce::StringArray ("U2"); }));
    // The trash keeps the file's full name, extension included.
    EXPECT_TRUE (trashedNames().contains ("U1.olpreset"));
    // The deleted preset leaves the recent list as well as its folder tab.
    EXPECT_FALSE (namesIn (browser->getRecentComponent().getTable()).contains ("U1"));
}

// A click's load moves its preset to the top of the recent tab. When the move comes after a
// double click has opened the rename field (a busy machine), the rows stay under the field until
// the edit ends, and Return renames the preset double-clicked.
TEST_F (PresetsBrowserConcurrency, TheRecentRowsStayUnderTheRenameFieldAndReturnRenamesThePresetDoubleClicked)
{
    const auto one = writeNamedPreset (user ("Other/One"), 1.0);
    const auto two = writeNamedPreset (user ("Other/Two"), 2.0);
    const auto three = writeNamedPreset (user ("Other/Three"), 3.0);
    makeProcessor();

    // Loading Three, then Two, then One leaves the recent list newest first: One, Two, Three.
    for (auto& file : { three, two, one })
        manager().loadPresetFile (file, nullptr);

    makeBrowser (15);
    browser->setCurrentTabIndex (browser->getRecentTabPosition());
    auto& recentTable = browser->getRecentComponent().getTable();
    ASSERT_TRUE (waitUntil ([&] { return namesIn (recentTable) == juce::StringArray ({ "One", "Two", "Three" })
                                      && cellOf (recentTable, two) != nullptr; }));

    auto* cell = cellOf (recentTable, two);
    // A double click both loads Two and opens the rename field on its cell.
    host->doubleClick (*cell);
    ASSERT_TRUE (waitUntil ([&] { return cell->getCurrentTextEditor() != nullptr && cell->getCurrentTextEditor()->hasKeyboardFocus (false); }));
    // Runs the messages still posted, so the load's reordering of recent would have shown by now;
    // the rows still stay as they were under the open field.
    movra_test::waitForPostedMessages();
    EXPECT_EQ (namesIn (recentTable), juce::StringArray ({ "One", "Two", "Three" }));
    EXPECT_EQ (cell->getCurrentTextEditor()->getText(), "Two");

    auto* editor = cell->getCurrentTextEditor();
    editor->setText ("Second", true);
    // Return ends the edit and renames the preset the field was opened on, Two, to the text typed.
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    ASSERT_TRUE (waitUntil ([&] { return user ("Other/Second").existsAsFile(); }));
    EXPECT_FALSE (two.exists());
    EXPECT_TRUE (one.existsAsFile());
    EXPECT_TRUE (three.existsAsFile());

    // The edit over, the tab shows the loads: the renamed preset, loaded last, on top.
    EXPECT_TRUE (waitUntil ([&] { return namesIn (recentTable) == juce::StringArray ({ "Second", "One", "Three" }); }));
}

TEST_F (PresetsBrowserConcurrency, ADeleteTheTrashRefusesKeepsTheRowAndSaysSoInTheInterfaceLanguage)
{
    // Refuses every move, so a delete must fail and show the message.
    struct RefusingBin : vantel::RecycleBin
    {
        bool moveToRecycleBin (const juce::File&) override     { return false; }
    };

    struct Case { const char* language; const char* message; const char* hint; };

    const Case cases[] = {
        { "en", "The preset could not be deleted!",
                "Please check that the trash can be written to and that the disk is not full." },
        { "fr", "Le preset n'a pas pu être supprimé !",
                "Vérifiez que la corbeille est accessible en écriture et que le disque n'est pas plein." },
    };

    const auto u1 = writeNamedPreset (user ("Other/U1"), 1.0);
    writeNamedPreset (user ("Other/U2"), 2.0);
    makeProcessor();
    manager().loadPresetFile (u1, nullptr);

    RefusingBin fullTrash;
    // Makes the browser use the refusing bin until the end of the test.
    const vantel::RecycleBin::ScopedOverride refuse (fullTrash);

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.language);
        // Switches the interface language for this case; the browser built next takes its texts
        // from it.
        vantel::LocalisedStringsManager strings (nullptr);
        ASSERT_TRUE (strings.setLanguage (c.language));

        makeBrowser (15);
        auto& table = userTab().getTable();
        ASSERT_TRUE (waitUntil ([&] { return showsInUserTab (u1) && namesIn (table).size() == 2; }));

        ASSERT_TRUE (host->openMenuWith ([&] { host->rightClick (*cellOf (table, u1)); }));
        vantel::test::chooseFromOpenMenu (2);

        // A failed delete hides the list and shows a message with a hint in its place.
        ASSERT_TRUE (waitUntil ([&] { return table.isShowingMessage(); }));
        EXPECT_EQ (table.getMessageLabel().getText(), juce::String::fromUTF8 (c.message));
        EXPECT_EQ (table.getMessageHintLabel().getText(), juce::String::fromUTF8 (c.hint));
        EXPECT_FALSE (table.getListBox().isVisible());
        EXPECT_TRUE (u1.existsAsFile());
        EXPECT_TRUE (trashedNames().isEmpty());

        // OK brings the rows back, the refused preset among them.
        host->click (table.getMessageOkButton());
        EXPECT_FALSE (table.isShowingMessage());
        EXPECT_TRUE (table.getListBox().isVisible());
        EXPECT_EQ (namesIn (table), juce::StringArray ({ "U1", "U2" }));
        EXPECT_TRUE (namesIn (browser->getRecentComponent().getTable()).contains ("U1"));

        // Drops this language's browser before the next one is built.
        host.reset();
        browser.reset();
    }

    // Clears the global translations so that later tests see the untranslated texts.
    juce::LocalisedStrings::setCurrentMappings (nullptr);
}

TEST_F (PresetsBrowserConcurrency, ScreenshotInTheToolWindowLook)
{
    writeNamedPreset (factory ("Factory Bank/Warm Drive"), 1.0);
    const auto current = writeNamedPreset (user ("Crushers/Bit Rot"), 2.0, "Ondrel", "Eight bits, slowly falling apart");
    writeNamedPreset (user ("Crushers/Telephone"), 3.0);
    writeNamedPreset (user ("Crushers/Deep/Sub Crush"), 4.0);
    makeProcessor();
    manager().loadPresetFile (current, nullptr);

    // Built by hand instead of with makeBrowser, so that it is drawn in this look and feel rather
    // than the fixture's.
    vantel::PluginWindowsLookAndFeel windowsLook;
    browser = std::make_unique<PresetsBrowserTabbedComponent> (&manager(), 2, 15);
    host = std::make_unique<DesktopHost> (*browser, windowsLook, 600, 300);
    ASSERT_TRUE (waitUntil ([&] { return showsInUserTab (current); }));

    // The image is written to a file for viewing, and is also checked for the accent colour.
    const auto image = host->snapshot();
    const auto file = vantel::test::screenshotFile ("presets-browser.png");
    ASSERT_TRUE (vantel::test::writePng (image, file));

    // The tool-window look's table background and the selected row's accent are both there.
    EXPECT_GT (vantel::test::countPixelsOfColour (image, windowsLook.findColour (vantel::VantelColourIds::presetsTableSelectedRowColourId)), 100);
    // The host and browser are dropped before the local look and feel goes out of scope.
    host.reset();
    browser.reset();
}

TEST_F (PresetsBrowserConcurrency, APresetLoadedOnAnotherThreadIsFollowedOnTheMessageThread)
{
    /** Notes every table report and whether it came on the message thread. */
    struct ThreadRecorder : vantel::PresetsTableListener
    {
        // Counts each report and notes the ones that arrive away from the message thread.
        void presetSelected (vantel::PresetsTable*, const juce::File&) override
        {
            ++calls;

            if (! juce::MessageManager::existsAndIsCurrentThread())
                ++callsOffTheMessageThread;
        }

        // Atomic, because the counters could be written from whichever thread reports.
        std::atomic<int> calls { 0 }, callsOffTheMessageThread { 0 };
    };

    const auto u1 = writeNamedPreset (user ("Other/U1"), 1.0);
    const auto u2 = writeNamedPreset (user ("Other/U2"), 2.0, "Bob");
    makeProcessor();
    manager().loadPresetFile (u1, nullptr);
    makeBrowser (15);
    ASSERT_TRUE (waitUntil ([&] { return showsInUserTab (u1); }));

    ThreadRecorder recorder;
    userTab().getTable().addPresetsTableListener (&recorder);

    // As a host restoring its state on a thread of its own, while the editor goes on drawing.
    std::atomic<bool> restored { false };
    // Loads on a plain thread, as a host restoring its state would.
    std::thread restore ([&]
    {
        manager().loadPresetFile (u2, nullptr);
        restored = true;
    });

    waitUntil ([&] { return restored.load(); });
    // The loading thread has already finished here, so join returns at once.
    restore.join();

    EXPECT_TRUE (waitUntil ([&] { return showsInUserTab (u2); }));
    EXPECT_EQ (infoTexts (browser->getRecentComponent().getInfoPanel())[2], "Bob");
    EXPECT_GT (recorder.calls.load(), 0);
    // Every report reached the listener on the message thread, even though the load ran elsewhere.
    EXPECT_EQ (recorder.callsOffTheMessageThread.load(), 0);
    // Removed before the recorder goes out of scope, so the table keeps no pointer to it.
    userTab().getTable().removePresetsTableListener (&recorder);
}
