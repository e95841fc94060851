/*
 * Exercises the editor's header bar through a fixture that writes preset files into user, factory
 * and designers folders, opens an editor, and reads the bar's menus, buttons and text. Each test
 * sets up files or parameter values, then drives the bar. It does this either by calling its
 * menu-result handlers directly or by clicking on the desktop. It then checks the preset manager,
 * the "alpha" parameter, the processor's undo manager and the tool-window call list. The bar
 * updates its name text and some button states asynchronously, so those checks poll with
 * waitUntil. Two tests change parameters from another thread while the message thread keeps the
 * bar in step.
 */
#include "framework/editor/BarsTestSupport.h"
#include "framework/gui/VantelColourIds.h"

#include <gtest/gtest.h>
#include <thread>

using vantel::PluginHeaderComponent;
using vantel::test::describeMenu;

namespace
{
    // Adds two helpers to the bars fixture: loading a preset and checking that it became current,
    // and waiting for the name button's text.
    class HeaderTest : public vantel::test::BarsTest
    {
    protected:
        void loadPreset (const juce::File& file)
        {
            manager().loadPresetFile (file, nullptr);
            // A failed ASSERT here returns from this helper only; gtest records the fatal failure
            // and the calling test carries on.
            ASSERT_EQ (manager().getCurrentPresetPath(), file.getFullPathName());
        }

        /** Waits until the name button shows the text (the bar updates it asynchronously). */
        bool nameShows (const juce::String& text)
        {
            // The reference capture of text lasts only for this call, during which text is alive.
            return movra_test::waitUntil ([&] { return header().getPresetNameButton().getButtonText() == text; }, 10000);
        }
    };

    /** Tests in which another thread changes parameters. */
    class HeaderConcurrencyTest : public HeaderTest {};
}

//==============================================================================
TEST_F (HeaderTest, PresetsMenuListsTheFoldersWithBanksTicksAndInit)
{
    // The tree mixes listed presets with cases that must stay out of the menu: a hidden file, a
    // non-preset file with the extension, an empty folder, and a factory folder holding only a
    // text file.
    writePreset (userFolder().getChildFile ("Bass.olpreset"), 1.0);
    writePreset (userFolder().getChildFile ("Bank A/Lead 10.olpreset"), 2.0);
    writePreset (userFolder().getChildFile ("Bank A/Lead 2.olpreset"), 3.0);
    // Its name starts with a dot, and it does not appear under Bank A.
    writePreset (userFolder().getChildFile ("Bank A/.hidden.olpreset"), 4.0);
    // It has the preset extension but no preset content, and the expected menu leaves it out.
    userFolder().getChildFile ("Bank A/notes.olpreset").replaceWithText ("not a preset");
    // An empty folder gets no entry in the expected menu.
    userFolder().getChildFile ("Empty Bank").createDirectory();
    // A valid init.olpreset in the factory folder gives the Init item (id 5) and is not listed
    // again under FACTORY.
    writePreset (factoryFolder().getChildFile ("init.olpreset"), 5.0);
    writePreset (factoryFolder().getChildFile ("Factory One.olpreset"), 6.0);
    // This folder holds no preset file, so it gets no submenu.
    factoryFolder().getChildFile ("No Presets/readme.txt").create();
    writePreset (designersFolder().getChildFile ("Designer X.olpreset"), 7.0);

    openEditor();
    // Loading Lead 10 marks both it and its bank with " *" in the expected menu.
    loadPreset (userFolder().getChildFile ("Bank A/Lead 10.olpreset"));

    // Ids 1 to 5 are fixed items; presets follow from 6 in menu order. Bank A's items come in
    // natural number order ("Lead 2" before "Lead 10"), and banks come before loose user files,
    // then factory, then designers.
    const juce::StringArray expected {
        "1|Save", "2|Save as...", "---", "5|Init", "---", "3|Browse...", "4|Freezer...",
        "# USER Presets:",
        "> Bank A *", "  6|Lead 2", "  7|Lead 10 *",
        "8|Bass",
        "# FACTORY Presets:",
        "9|Factory One",
        "# DESIGNERS Presets:",
        "10|Designer X"
    };

    EXPECT_EQ (vantel::test::menuText (header().getPresetsMenu()), vantel::test::linesText (expected));
    // Init exists here, so presets start at 6; the next test shows 5 without it.
    EXPECT_EQ (header().getFirstPresetItemId(), 6);
    EXPECT_TRUE (header().isInitAvailable());
    // Menu files are in menu order, so a file's index is its id minus the first preset id: Lead 10
    // has id 7, index 1; Designer X has id 10, index 4.
    ASSERT_EQ (header().getMenuFiles().size(), 5);
    EXPECT_EQ (header().getMenuFiles()[1], userFolder().getChildFile ("Bank A/Lead 10.olpreset").getFullPathName());
    EXPECT_EQ (header().getMenuFiles()[4], designersFolder().getChildFile ("Designer X.olpreset").getFullPathName());

    // A factory preset cannot be saved over; a file outside the three folders can.
    loadPreset (factoryFolder().getChildFile ("Factory One.olpreset"));
    // With a factory preset loaded, the expected menu shows Save as "(off)".
    EXPECT_EQ (describeMenu (header().getPresetsMenu())[0], "1|Save (off)");
    EXPECT_FALSE (header().isCurrentUserPreset());

    // This file lies outside user, factory and designers, and Save is available again for it.
    const auto outside = writePreset (root.getFile().getChildFile ("elsewhere/Loose.olpreset"), 8.0);
    loadPreset (outside);
    EXPECT_EQ (describeMenu (header().getPresetsMenu())[0], "1|Save");
}

TEST_F (HeaderTest, WithoutAValidInitPresetTheFirstPresetItemIsFive)
{
    factoryFolder().createDirectory();
    // The file exists but has another root element, so it is not a usable init preset.
    factoryFolder().getChildFile ("init.olpreset").replaceWithText ("<Other/>");
    writePreset (userFolder().getChildFile ("Only.olpreset"), 1.0);
    openEditor();

    // The factory folder still counts as holding presets (a file with the extension).
    const juce::StringArray expected { "1|Save (off)", "2|Save as...", "---", "3|Browse...", "4|Freezer...",
                                       "# USER Presets:", "5|Only", "# FACTORY Presets:" };
    // With nothing loaded, Save is off; FACTORY still has a heading because its folder holds a
    // file with the extension.
    EXPECT_EQ (vantel::test::menuText (header().getPresetsMenu()), vantel::test::linesText (expected));
    EXPECT_FALSE (header().isInitAvailable());
    // Without Init every preset id shifts down by one, so callers must read ids from
    // getFirstPresetItemId rather than fixing them.
    EXPECT_EQ (header().getFirstPresetItemId(), 5);

    // Id 5 is then the first preset, not "Init".
    header().handlePresetsMenuResult (5);
    // Id 5 loaded Only.olpreset, not an init preset.
    EXPECT_EQ (manager().getCurrentPresetPath(), userFolder().getChildFile ("Only.olpreset").getFullPathName());
}

TEST_F (HeaderTest, ClipboardMenuTextsAndCopyPaste)
{
    openEditor();

    // The English text of "Copy to clipboard" keeps its six trailing spaces.
    const juce::StringArray expected { "1|Copy to clipboard      ", "2|Paste from clipboard" };
    // Exactly two items; the six spaces are part of the compared text.
    EXPECT_EQ (vantel::test::menuText (header().getClipboardMenu()), vantel::test::linesText (expected));

    setAlpha (4.0);
    header().handleClipboardMenuResult (PluginHeaderComponent::CopyToClipboard);
    // Matching only `alpha="4` accepts both "4" and "4.0" in the copied text. On failure, the
    // clipboard text is printed.
    ASSERT_TRUE (juce::SystemClipboard::getTextFromClipboard().contains ("alpha=\"4")) << juce::SystemClipboard::getTextFromClipboard();

    setAlpha (9.0);
    // Alpha was changed to 9 after copying, so reading back 4 shows paste restored the copied
    // state.
    header().handleClipboardMenuResult (PluginHeaderComponent::PasteFromClipboard);
    EXPECT_EQ (alphaValue(), 4.0);
}

//==============================================================================
TEST_F (HeaderTest, WindowItemsOpenTheEditorsToolWindows)
{
    const auto user = writePreset (userFolder().getChildFile ("Mine.olpreset"), 1.0);
    const auto factory = writePreset (factoryFolder().getChildFile ("Theirs.olpreset"), 2.0);
    openEditor();

    // Save asks about the current user preset only.
    header().handlePresetsMenuResult (PluginHeaderComponent::Save);
    // Save with a factory preset loaded records nothing, like the Save above with nothing loaded.
    loadPreset (factory);
    header().handlePresetsMenuResult (PluginHeaderComponent::Save);
    loadPreset (user);

    // Each id adds one call, in this order; Save with Mine.olpreset loaded records a confirmation
    // that names the file.
    for (auto id : { PluginHeaderComponent::Save, PluginHeaderComponent::SaveAs, PluginHeaderComponent::Browse,
                     PluginHeaderComponent::Freezer })
        header().handlePresetsMenuResult (id);

    // Id 0 is what a dismissed menu returns, and it records nothing.
    header().handlePresetsMenuResult (0);

    // Four entries, one per loop id; the two earlier Save calls and id 0 add none.
    const juce::StringArray expected { "confirm Mine.olpreset", "save preset", "presets browser", "freezer" };
    EXPECT_EQ (toolWindows->calls, expected);

    // Without tool windows, and outside an editor, the items do nothing.
    editor->setToolWindows (nullptr);
    // With the tool windows removed, the test only needs Browse to return.
    header().handlePresetsMenuResult (PluginHeaderComponent::Browse);

    // A header built with a null first argument belongs to no editor. Choosing its first preset
    // item leaves Mine.olpreset current.
    vantel::PluginHeaderComponent loose (nullptr, *processor);
    loose.handlePresetsMenuResult (loose.getFirstPresetItemId());
    EXPECT_EQ (manager().getCurrentPresetPath(), user.getFullPathName());
}

TEST_F (HeaderTest, InitAndPresetItemsLoadThroughTheUndoManager)
{
    // The init preset sets alpha to 1, and Seven is the only user preset, so the menu files hold
    // just Seven.
    writePreset (factoryFolder().getChildFile ("init.olpreset"), 1.0);
    const auto seven = writePreset (userFolder().getChildFile ("Seven.olpreset"), 7.0);
    openEditor();
    // Alpha 3 is the starting value that the second undo must come back to.
    setAlpha (3.0);

    ASSERT_EQ (header().getMenuFiles(), juce::StringArray (seven.getFullPathName()));
    header().handlePresetsMenuResult (header().getFirstPresetItemId());
    EXPECT_EQ (alphaValue(), 7.0);

    header().handlePresetsMenuResult (PluginHeaderComponent::Init);
    EXPECT_EQ (alphaValue(), 1.0);
    EXPECT_EQ (manager().getCurrentPresetPath(), factoryFolder().getChildFile ("init.olpreset").getFullPathName());

    // Each load is its own undo step. The first undo goes from Init (1) back to Seven (7), the
    // second from Seven back to 3.
    auto& undo = processor->getUndoManager();
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (alphaValue(), 7.0);
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (alphaValue(), 3.0);
}

// Through the editor's window: a click on the preset name opens the menu as a child of the
// editor, and a click on an item loads that preset.
TEST_F (HeaderTest, ClickingThePresetNameAndAnItemLoadsThePreset)
{
    writePreset (userFolder().getChildFile ("First.olpreset"), 2.0);
    writePreset (userFolder().getChildFile ("Second.olpreset"), 6.0);
    openEditor();
    // The editor must be on screen for real clicks and for the popup window to be found.
    showOnDesktop();

    // The item's place in the described menu is used below as a child index of the shown menu
    // window.
    const auto secondIndex = describeMenu (header().getPresetsMenu()).indexOf ("6|Second");
    ASSERT_GE (secondIndex, 0);

    // One click opens the menu, and one click on an item chooses it, however soon after the
    // menu shows (the window holds the display: no other program takes its focus).
    click (header().getPresetNameButton());
    // The menu opens asynchronously after the click, so the test waits for its window.
    ASSERT_TRUE (movra_test::waitUntil ([this] { return findMenuWindow() != nullptr; }));

    auto* menu = findMenuWindow();
    ASSERT_GT (menu->getNumChildComponents(), secondIndex);

    // The menu hangs under the name button, at least as wide.
    EXPECT_GE (menu->getWidth(), header().getPresetNameButton().getWidth());
    // The 2-pixel slack lets the menu's top sit slightly above the button's bottom edge.
    EXPECT_GE (menu->getY(), header().getPresetNameButton().getBottom() - 2);

    click (*menu->getChildComponent (secondIndex));
    // Choosing Second sets alpha to 6, closes the menu, and shows the file name without its
    // extension.
    EXPECT_TRUE (movra_test::waitUntil ([this] { return alphaValue() == 6.0; }));
    EXPECT_TRUE (movra_test::waitUntil ([this] { return findMenuWindow() == nullptr; }));
    EXPECT_TRUE (nameShows ("Second"));
    // Closes any menu left open so that a later test cannot find it.
    juce::PopupMenu::dismissAllActiveMenus();
}

//==============================================================================
TEST_F (HeaderTest, NameTooltipAndDirtyMarkFollowThePreset)
{
    const auto file = userFolder().getChildFile ("Pad.olpreset");
    file.getParentDirectory().createDirectory();
    // The file is written by hand so its description holds a CR LF line break. The tooltip turns
    // "Warm\r\npad" into "Warm  pad", with one space for each of the two break characters.
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Movra company=\"Ondrel\" version=\"1.2.5\" "
                          "description=\"Warm\r\npad\">\r\n  <PARAMS alpha=\"2\"/>\r\n</Movra>\r\n");
    openEditor();
    // With nothing loaded, the button shows "Presets...".
    EXPECT_EQ (header().getPresetNameButton().getButtonText(), "Presets...");

    loadPreset (file);
    ASSERT_TRUE (nameShows ("Pad"));
    EXPECT_EQ (header().getPresetNameButton().getTooltip(), "**Pad** : Warm  pad");
    EXPECT_EQ (header().getNextPresetButton()->getTooltip(), "**Pad** : Warm  pad");
    EXPECT_EQ (header().getPreviousPresetButton()->getTooltip(), "**Pad** : Warm  pad");

    // The first change after a load adds " *"; a second change keeps a single mark.
    setAlpha (3.0);
    ASSERT_TRUE (nameShows ("Pad *"));
    setAlpha (4.0);
    EXPECT_TRUE (nameShows ("Pad *"));

    // Saving makes it clean again.
    ASSERT_TRUE (manager().savePresetFile (file));
    EXPECT_TRUE (nameShows ("Pad"));
}

// The preset manager sends its first dirty notice on the thread that changed a parameter; the
// bar's text is still built on the message thread, and a save clears the mark.
TEST_F (HeaderConcurrencyTest, DirtyMarkFromAnotherThreadIsShownAndClearedBySave)
{
    const auto file = writePreset (userFolder().getChildFile ("Keys.olpreset"), 2.0);
    openEditor();
    loadPreset (file);
    ASSERT_TRUE (nameShows ("Keys"));

    // The change comes from a non-message thread with the host as source. The join makes sure it
    // has finished before the wait starts.
    std::thread automation ([this] { alpha().setValue (8.0, vantel::paramSourceHost, nullptr); });
    automation.join();

    EXPECT_TRUE (nameShows ("Keys *"));
    // The display name agrees with the button text once the mark has arrived.
    EXPECT_EQ (header().getDisplayName(), "Keys *");

    ASSERT_TRUE (manager().savePresetFile (file));
    EXPECT_TRUE (nameShows ("Keys"));

    // Many changes from another thread while the message thread reloads: the mark ends as the
    // manager's own flag says.
    std::atomic<bool> stop { false };
    // Values run 0, 0.5, … 9.5 and wrap through fmod (v = 10.5 gives 0.5), so almost every write
    // changes alpha.
    std::thread storm ([&]
    {
        for (double v = 0.0; ! stop.load(); v += 0.5)
            alpha().setValue (std::fmod (v, 10.0), vantel::paramSourceHost, nullptr);
    });

    // Each reload makes the state clean while the storm makes it dirty again. The 2 ms dispatch
    // run lets queued bar updates run between reloads.
    for (int i = 0; i < 20; ++i)
    {
        manager().loadPresetFile (file, nullptr);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }

    stop = true;
    storm.join();

    // The storm has been joined, so the manager's flag no longer changes, and the text must settle
    // to match it.
    EXPECT_TRUE (movra_test::waitUntil ([&] {
        return header().getPresetNameButton().getButtonText() == (manager().isDirty() ? "Keys *" : "Keys");
    }, 10000));
}

// After the current preset is deleted, the first change (which makes the state dirty again)
// must not bring the deleted name back, with or without a mark.
TEST_F (HeaderConcurrencyTest, DeletedPresetsNameIsForgottenAndNotBroughtBack)
{
    const auto file = writePreset (userFolder().getChildFile ("Gone.olpreset"), 2.0);
    const auto other = writePreset (userFolder().getChildFile ("Other.olpreset"), 3.0);
    openEditor();
    loadPreset (file);
    ASSERT_TRUE (nameShows ("Gone"));
    ASSERT_FALSE (manager().isDirty());

    // Deleting the current preset resets the name and turns Save off.
    ASSERT_TRUE (manager().deletePreset (file));
    EXPECT_TRUE (nameShows ("Presets..."));
    EXPECT_EQ (describeMenu (header().getPresetsMenu())[0], "1|Save (off)");

    std::thread automation ([this] { alpha().setValue (7.0, vantel::paramSourceHost, nullptr); });
    automation.join();
    // The first change after the delete makes the state dirty and sends a dirty notice.
    ASSERT_TRUE (manager().isDirty());

    // After the pending update has run, the name must be neither "Gone" nor marked.
    ASSERT_TRUE (movra_test::waitUntil ([this] { return ! header().isTextUpdatePending(); }));
    EXPECT_EQ (header().getPresetNameButton().getButtonText(), "Presets...");
    EXPECT_EQ (header().getDisplayName(), "Presets...");

    // The next preset brings its own name.
    loadPreset (other);
    // The deleted name was forgotten, not just hidden, so a new load shows its own name.
    EXPECT_TRUE (nameShows ("Other"));
}

//==============================================================================
TEST_F (HeaderTest, StatesAAndBSwitchKeepTheirValuesAndUndo)
{
    openEditor();
    auto& a = header().getStateAButton();
    auto& b = header().getStateBButton();
    EXPECT_TRUE (a.getToggleState());
    EXPECT_FALSE (b.getToggleState());
    // Both state buttons share radio group 786, so only one stays toggled.
    EXPECT_EQ (a.getRadioGroupId(), 786);

    setAlpha (1.0);
    b.triggerClick();
    // The switch shows up asynchronously, hence the poll.
    ASSERT_TRUE (movra_test::waitUntil ([this] { return ! header().isStateAActive(); }));

    // The first switch to B keeps the live values.
    EXPECT_EQ (alphaValue(), 1.0);
    EXPECT_TRUE (b.getToggleState());
    EXPECT_FALSE (a.getToggleState());
    // The stored slot holds alpha 1, the value live when B was first chosen.
    ASSERT_NE (header().getStateXml (true).getChildByName ("PARAMS"), nullptr);
    EXPECT_EQ (header().getStateXml (true).getChildByName ("PARAMS")->getDoubleAttribute ("alpha"), 1.0);

    setAlpha (2.0);
    a.triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([this] { return header().isStateAActive(); }));
    // Alpha 2 was set while in B; going back to A restores A's stored 1.
    EXPECT_EQ (alphaValue(), 1.0);

    // A click on the active state switches to the other one.
    a.triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([this] { return ! header().isStateAActive(); }));
    // B's stored 2 comes back.
    EXPECT_EQ (alphaValue(), 2.0);

    auto& undo = processor->getUndoManager();
    // Undo reverses the last switch: A is active again with 1, and its button is toggled. Redo
    // goes back to B with 2.
    ASSERT_TRUE (undo.undo());
    EXPECT_TRUE (header().isStateAActive());
    EXPECT_EQ (alphaValue(), 1.0);
    EXPECT_TRUE (a.getToggleState());
    ASSERT_TRUE (undo.redo());
    EXPECT_FALSE (header().isStateAActive());
    EXPECT_EQ (alphaValue(), 2.0);
}

TEST_F (HeaderTest, CopyPutsTheLiveStateIntoTheInactiveSlot)
{
    openEditor();
    setAlpha (1.0);
    header().getStateBButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([this] { return ! header().isStateAActive(); }));
    // B is active with 4 live, while A still holds the 1 kept at the switch.
    setAlpha (4.0);

    // Copy writes the live 4 into the inactive slot A; the poll waits for the stored PARAMS to
    // show it.
    header().getCopyStateButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([this] {
        auto* params = header().getStateXml (true).getChildByName ("PARAMS");
        return params != nullptr && params->getDoubleAttribute ("alpha") == 4.0;
    }));

    // Not an undo step of its own: A now holds B's values.
    setAlpha (9.0);
    header().getStateAButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([this] { return header().isStateAActive(); }));
    // A gives 4, the copied values, not its earlier 1, and not the 9 live before the switch.
    EXPECT_EQ (alphaValue(), 4.0);
}

// The undo manager belongs to the processor and outlives the editor: an A/B step undone after
// the editor closed (and after it opened again) does nothing and leaves the history usable.
TEST_F (HeaderTest, AStateSwitchUndoneAfterTheEditorClosedDoesNothing)
{
    openEditor();
    setAlpha (1.0);
    header().getStateBButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([this] { return ! header().isStateAActive(); }));

    auto& undo = processor->getUndoManager();
    // The undo history now holds the B switch, then this beta change, then the A switch that
    // follows the new transaction.
    processor->getParamById ("beta")->setValue (3.0, vantel::paramSourceGesture, &undo);
    undo.beginNewTransaction();
    header().getStateAButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([this] { return header().isStateAActive(); }));

    closeEditor();
    setAlpha (5.0);

    // With the editor closed, undoing the A switch still reports success but leaves alpha at the 5
    // set afterwards.
    EXPECT_TRUE (undo.undo());
    EXPECT_EQ (alphaValue(), 5.0);
    EXPECT_TRUE (undo.canRedo());

    openEditor();
    // After reopening, redo and undo of that step both succeed; A stays active and alpha keeps 5.
    EXPECT_TRUE (undo.redo());
    EXPECT_TRUE (undo.undo());
    EXPECT_TRUE (header().isStateAActive());
    EXPECT_EQ (alphaValue(), 5.0);

    // The steps around it still work.
    EXPECT_TRUE (undo.undo());
    // The beta step below the switch still undoes, back to 0.
    EXPECT_EQ (processor->getParamById ("beta")->getValue(), 0.0);
}

//==============================================================================
TEST_F (HeaderTest, UndoAndRedoFollowTheUndoManagerAndTheBar)
{
    openEditor();
    auto* undoButton = header().getUndoButton();
    auto* redoButton = header().getRedoButton();
    ASSERT_NE (undoButton, nullptr);
    EXPECT_EQ (undoButton->getTooltip(), "Undo");
    EXPECT_EQ (redoButton->getTooltip(), "Redo");
    // Undo starts disabled because there is no history yet.
    EXPECT_FALSE (undoButton->isEnabled());

    auto& undo = processor->getUndoManager();
    undo.beginNewTransaction();
    // One transaction changing alpha to 2 enables undo once the bar catches up.
    alpha().setValue (2.0, vantel::paramSourceGesture, &undo);
    ASSERT_TRUE (movra_test::waitUntil ([&] { return header().getUndoButton()->isEnabled(); }));
    EXPECT_FALSE (header().getRedoButton()->isEnabled());

    header().getUndoButton()->triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([&] { return header().getRedoButton()->isEnabled(); }));
    // Undo brings alpha back to 0, which enables redo and disables undo.
    EXPECT_EQ (alphaValue(), 0.0);
    EXPECT_FALSE (header().getUndoButton()->isEnabled());

    header().setEnabled (false);
    // Disabling the bar disables redo even though the undo manager can redo. Re-enabling brings
    // the state back from the manager.
    EXPECT_FALSE (header().getRedoButton()->isEnabled());
    header().setEnabled (true);
    EXPECT_TRUE (header().getRedoButton()->isEnabled());
}

TEST_F (HeaderTest, PreviousAndNextShowOnlyWhileThePointerIsOverAnEnabledBar)
{
    writePreset (userFolder().getChildFile ("One.olpreset"), 1.0);
    writePreset (userFolder().getChildFile ("Two.olpreset"), 2.0);
    openEditor();
    showOnDesktop();

    auto arrowsVisible = [this] { return header().getNextPresetButton()->isVisible()
                                      && header().getPreviousPresetButton()->isVisible(); };

    // At this point the arrows are expected hidden; at (200, 10) they are expected shown.
    mouse ({ 375.0f, 200.0f });
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! arrowsVisible(); }));

    mouse ({ 200.0f, 10.0f });
    ASSERT_TRUE (movra_test::waitUntil (arrowsVisible));

    // Stepping through the list from nothing loaded starts at the first preset.
    click (*header().getNextPresetButton());
    // With nothing loaded, Next starts at the first preset (One); Next then gives Two (alpha 2),
    // and Previous gives One again (alpha 1).
    EXPECT_EQ (juce::File (manager().getCurrentPresetPath()).getFileName(), "One.olpreset");
    click (*header().getNextPresetButton());
    EXPECT_EQ (alphaValue(), 2.0);
    click (*header().getPreviousPresetButton());
    EXPECT_EQ (alphaValue(), 1.0);

    mouse ({ 375.0f, 200.0f });
    ASSERT_TRUE (movra_test::waitUntil ([&] { return ! arrowsVisible(); }));

    // Over a disabled bar they stay hidden (the bar's own poll, run here directly).
    header().setEnabled (false);
    mouse ({ 200.0f, 10.0f });
    // The poll is run directly so the result is known at once: disabled keeps the arrows hidden,
    // and enabled shows them with the pointer still over the bar.
    header().timerCallback();
    EXPECT_FALSE (arrowsVisible());
    header().setEnabled (true);
    header().timerCallback();
    EXPECT_TRUE (arrowsVisible());
}

TEST_F (HeaderTest, LogosShowWhenSetAndRunTheirCallbacks)
{
    openEditor();
    // The left logo stays hidden until a path is set.
    EXPECT_FALSE (header().getLeftLogoButton().isVisible());
    EXPECT_EQ (header().getLeftLogoButton().getName(), "leftLogoButton");
    EXPECT_EQ (header().getRightLogoButton().getName(), "rightLogoButton");

    // The editor's default: the about window on its first tab.
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    header().setLeftLogo (square);
    header().setRightLogo (square);
    EXPECT_TRUE (header().getLeftLogoButton().isVisible());
    header().getLeftLogoButton().triggerClick();
    header().getRightLogoButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([this] { return toolWindows->calls.size() == 2; }));
    // Without callbacks set, both logos open the about window on tab 0, once each.
    EXPECT_EQ (toolWindows->calls, juce::StringArray ("about 0", "about 0"));

    int leftClicks = 0;
    // Assigning leftLogoClicked replaces the default action for the left logo.
    header().leftLogoClicked = [&] { ++leftClicks; };
    header().getLeftLogoButton().triggerClick();
    EXPECT_TRUE (movra_test::waitUntil ([&] { return leftClicks == 1; }));

    // An empty path hides the left logo only.
    header().setLeftLogo ({});
    EXPECT_FALSE (header().getLeftLogoButton().isVisible());
    EXPECT_TRUE (header().getRightLogoButton().isVisible());
}

// A colour change re-creates the icon buttons; they keep what they were showing.
TEST_F (HeaderTest, ColourChangeKeepsTheButtonsStates)
{
    openEditor();
    header().getStateBButton().triggerClick();
    ASSERT_TRUE (movra_test::waitUntil ([this] { return ! header().isStateAActive(); }));
    ASSERT_TRUE (movra_test::waitUntil ([this] { return header().getUndoButton()->isEnabled(); }));

    // The old address is kept to show that a new button object exists after the colour change.
    auto* oldB = &header().getStateBButton();
    header().setColour (vantel::VantelColourIds::iconColourId, juce::Colours::orange);

    // B is a new object but keeps its toggle, radio group, toggling, tooltip and parent. Undo and
    // redo keep their enabled states.
    EXPECT_NE (&header().getStateBButton(), oldB);
    EXPECT_TRUE (header().getStateBButton().getToggleState());
    EXPECT_FALSE (header().getStateAButton().getToggleState());
    EXPECT_EQ (header().getStateBButton().getRadioGroupId(), 786);
    EXPECT_TRUE (header().getStateBButton().getClickingTogglesState());
    EXPECT_EQ (header().getStateBButton().getTooltip(), "Switch between A/B states");
    EXPECT_TRUE (header().getUndoButton()->isEnabled());
    EXPECT_FALSE (header().getRedoButton()->isEnabled());
    EXPECT_EQ (header().getStateBButton().getParentComponent(), &header());

    // The new buttons still switch.
    header().getStateAButton().triggerClick();
    // The re-created buttons still switch states.
    EXPECT_TRUE (movra_test::waitUntil ([this] { return header().isStateAActive(); }));
}
