/*
 * Tests for the presets table, which shows one row per preset path in a source list, with name and
 * bank columns. Each test sets up three user presets and one factory preset. It then builds the
 * table on a desktop host that can click, hover and read colours. Helpers find a cell's label,
 * open a row's context menu, start editing a name in place, and rename through the editor while
 * listening for the table's reports. The last two tests check the information panel, which shows a
 * preset file's name, bank, author and description.
 */
#include "support/BrowserTestSupport.h"

#include "framework/editor/PresetInfoComponent.h"
#include "framework/editor/PresetsTable.h"
#include "framework/editor/PresetsTableModel.h"

using movra_test::waitUntil;
using vantel::PresetsTableModel;
using vantel::test::DesktopHost;

namespace
{
    // Shorthands for the model's column ids, which cell() passes to the model.
    constexpr int nameColumn = PresetsTableModel::presetNameColumn;
    constexpr int bankColumn = PresetsTableModel::bankColumn;

    /** Records what a table reports, one line per call. */
    struct TableRecorder : vantel::PresetsTableListener
    {
        // One line per call, made of the event's name and the file's name without its extension,
        // so tests can look for entries like "enter Two".
        juce::StringArray calls;

        void presetClicked (const juce::MouseEvent&, vantel::PresetsTable*, const juce::File& f) override   { calls.add ("clicked " + f.getFileNameWithoutExtension()); }
        void presetSelected (vantel::PresetsTable*, const juce::File& f) override                          { calls.add ("selected " + f.getFileNameWithoutExtension()); }
        void presetMouseEnter (vantel::PresetsTable*, const juce::File& f) override                        { calls.add ("enter " + f.getFileNameWithoutExtension()); }
        void presetMouseExit (vantel::PresetsTable*, const juce::File& f) override                         { calls.add ("exit " + f.getFileNameWithoutExtension()); }
    };

    class PresetsTableTest : public vantel::test::BrowserTest
    {
    protected:
        void SetUp() override
        {
            // Only "One" is given an author and a description; the information panel test expects
            // dashes wherever these are missing.
            one = writeNamedPreset (user ("Bank A/One"), 1.0, "Ann", "first");
            two = writeNamedPreset (user ("Bank A/Two"), 2.0);
            three = writeNamedPreset (user ("Bank B/Three"), 3.0);
            four = writeNamedPreset (factory ("Factory Bank/Four"), 4.0);
            makeProcessor();

            // The table reads the rows from this list of full paths, in order, so rows 0 to 3 are
            // One, Two, Three and Four.
            for (auto& f : { one, two, three, four })
                source.add (f.getFullPathName());

            // The table holds pointers to the manager and to source, so both must outlive it;
            // TearDown destroys it first.
            table = std::make_unique<vantel::PresetsTable> (&manager(), &source);
            // Reveals are recorded here, not sent to the system, so the menu test can check which
            // path was revealed.
            table->revealFile = [this] (const juce::File& f) { revealed.add (f.getFullPathName()); };
            host = std::make_unique<DesktopHost> (*table, lf, 400, 240);
            table->refresh();
        }

        void TearDown() override
        {
            // The host is destroyed before the table it shows.
            host.reset();
            table.reset();
        }

        PresetsTableModel::PresetsTableLabel& cell (int row, int column)
        {
            auto* label = table->getModel().getLabel (row, column);

            // A missing cell is recorded as a failure, and a shared empty label is returned so the
            // caller still gets a reference and the test goes on.
            if (label == nullptr)
            {
                ADD_FAILURE() << "no label at row " << row << ", column " << column;
                static PresetsTableModel::PresetsTableLabel none;
                return none;
            }

            return *label;
        }

        /** Opens the row's menu with a right click. */
        bool openMenuOn (int row)
        {
            // The right click happens inside openMenuWith, which reports whether a menu opened.
            return host->openMenuWith ([&] { host->rightClick (cell (row, nameColumn)); });
        }

        /** Starts editing a row's name with a double click; the editor, once it has taken the
            keyboard focus itself. */
        juce::TextEditor* editName (int row)
        {
            host->pause();
            host->doubleClick (cell (row, nameColumn));

            // The cell is looked up again on each call, so the editor found is always the cell's
            // current one.
            auto editor = [&] { return cell (row, nameColumn).getCurrentTextEditor(); };

            // Returning only once the editor has the keyboard focus means a later key press goes
            // to it; if focus never comes, the caller gets null.
            if (! waitUntil ([&] { return editor() != nullptr && editor()->hasKeyboardFocus (false); }))
                return nullptr;

            return editor();
        }

        /** Types a new name into a row's cell and presses Return; true once the table has
            reported the new name, and only it. */
        bool renameInPlace (int row, const juce::String& newName)
        {
            // A local listener, so it must be removed before the function returns.
            struct Reports : vantel::PresetsTableListener
            {
                void presetRenamed (vantel::PresetsTable*, const juce::File&, const juce::String& name) override  { names.add (name); }
                juce::StringArray names;
            } reports;

            table->addPresetsTableListener (&reports);

            if (auto* editor = editName (row))
            {
                editor->setText (newName, true);
                editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
                // Waits for editing to end so that the table's report, if any, has arrived before
                // the listener is removed.
                waitUntil ([&] { return ! cell (row, nameColumn).isBeingEdited(); });
            }

            table->removePresetsTableListener (&reports);
            // True only if exactly one rename was reported, with this name. A report does not mean
            // the file was renamed: the refused rename test gets true here while both files stay
            // unchanged.
            return reports.names == juce::StringArray (newName);
        }

        juce::File one, two, three, four;
        juce::StringArray source, revealed;
        std::unique_ptr<vantel::PresetsTable> table;
        std::unique_ptr<DesktopHost> host;
    };
}

// The filter matches the text in the preset name or in the bank folder name, in any case. "AB"
// keeps "cab" by its name and "x" by its bank "Abc Bank"; "other" keeps both files in "Other". The
// entry that is not an absolute path never makes a row, even with no filter.
TEST_F (PresetsTableTest, FilterKeepsRowsWhosePresetOrBankNameHoldsTheTextIgnoringCase)
{
    source = { user ("Bank/cab").getFullPathName(), user ("Abc Bank/x").getFullPathName(),
               user ("Other/y").getFullPathName(), userFolder().getChildFile ("Other/noextension").getFullPathName(),
               "not an absolute path" };

    struct Case { const char* filter; juce::StringArray names; };

    for (auto& c : { Case { "AB", { "cab", "x" } },
                     Case { "", { "cab", "x", "y", "noextension" } },
                     Case { "other", { "y", "noextension" } },
                     Case { "zzz", {} } })
    {
        table->setFilterText (c.filter);

        juce::StringArray shown;

        for (int row = 0; row < table->getListBox().getNumRows(); ++row)
            shown.add (cell (row, nameColumn).getText());

        EXPECT_EQ (shown, c.names) << c.filter;
    }

    table->setFilterText ({});
    // With the filter cleared, row 3 is the file with no extension; its bank is still taken from
    // its parent folder.
    EXPECT_EQ (cell (3, bankColumn).getText(), "Other");
}

TEST_F (PresetsTableTest, LeftClickLoadsOnceThroughTheUndoManagerAndRightClickNeverLoads)
{
    const auto stepsBefore = undoManager().getUndoDescriptions().size();

    host->click (cell (0, nameColumn));
    EXPECT_EQ (manager().getCurrentPresetFile(), one);
    EXPECT_DOUBLE_EQ (alphaValue(), 1.0);
    // A left click loads the preset as exactly one undo step and selects the row.
    EXPECT_EQ (undoManager().getUndoDescriptions().size(), stepsBefore + 1);
    EXPECT_EQ (table->getListBox().getSelectedRow(), 0);

    // The same, unchanged preset again: the manager ignores it, no new undo step.
    host->pause();
    // A click on another cell of the same row asks for the same unchanged preset, so no undo step
    // is added.
    host->click (cell (0, bankColumn));
    EXPECT_EQ (undoManager().getUndoDescriptions().size(), stepsBefore + 1);

    host->pause();
    // A right click on another row opens its menu but loads nothing.
    host->rightClick (cell (1, nameColumn));
    EXPECT_EQ (manager().getCurrentPresetFile(), one);
    EXPECT_DOUBLE_EQ (alphaValue(), 1.0);
    juce::PopupMenu::dismissAllActiveMenus();

    // Undoing the one load step puts the parameter back to its value before the load.
    ASSERT_TRUE (undoManager().undo());
    EXPECT_DOUBLE_EQ (alphaValue(), 0.0);
}

TEST_F (PresetsTableTest, ContextMenuOffersRenameAndDeleteOnlyForUserPresets)
{
    using vantel::test::MenuEntry;

    auto expected = [] (bool userOwned)
    {
        // Ids 1 to 4 are the items, in menu order; the zero entries are the separators. Only
        // Rename and Delete depend on whether the preset is a user preset.
        return std::vector<MenuEntry> { { 1, "Rename", userOwned, false }, { 2, "Delete Preset", userOwned, false },
                                        { 0, "", true, true }, { 3, "Set as default Preset", true, false },
                                        { 0, "", true, true }, { 4, "Reveal in the explorer", true, false } };
    };

    host->rightClick (cell (1, nameColumn));
    EXPECT_EQ (vantel::test::entriesOf (table->getContextMenu()), expected (true));
    juce::PopupMenu::dismissAllActiveMenus();

    host->pause();
    // Row 3 is the factory preset; a right click also selects its row.
    host->rightClick (cell (3, nameColumn));
    EXPECT_EQ (vantel::test::entriesOf (table->getContextMenu()), expected (false));
    EXPECT_EQ (table->getListBox().getSelectedRow(), 3);
}

TEST_F (PresetsTableTest, MenuChoicesDeleteToTheTrashSetTheDefaultRevealAndRename)
{
    // Delete Preset: the second enabled item of a user preset; no confirmation.
    ASSERT_TRUE (openMenuOn (1));
    // The file goes to the trash rather than being removed: the test checks for its entry and its
    // trashinfo file under the trash folder.
    vantel::test::chooseFromOpenMenu (2);
    ASSERT_TRUE (waitUntil ([&] { return ! two.exists(); }));
    EXPECT_TRUE (trashedNames().contains ("Two.olpreset"));
    EXPECT_TRUE (trashFolder().getChildFile ("info/Two.olpreset.trashinfo").existsAsFile());

    // A factory preset's first enabled item is "Set as default Preset".
    ASSERT_TRUE (openMenuOn (3));
    // Rename and Delete are disabled for a factory preset, so choice 1 here is "Set as default
    // Preset". The file is not touched.
    vantel::test::chooseFromOpenMenu (1);
    ASSERT_TRUE (waitUntil ([&] { return processor->prefs().getDefaultPreset ("PARAMS") == four.getFullPathName(); }));
    EXPECT_TRUE (four.existsAsFile());

    ASSERT_TRUE (openMenuOn (2));
    // Row 2 is a user preset, so all four items are enabled and choice 4 is the reveal item.
    vantel::test::chooseFromOpenMenu (4);
    ASSERT_TRUE (waitUntil ([&] { return revealed.size() == 1; }));
    EXPECT_EQ (revealed[0], three.getFullPathName());

    ASSERT_TRUE (openMenuOn (0));
    // Choosing Rename starts editing the name in place, just as a double click does.
    vantel::test::chooseFromOpenMenu (1);
    EXPECT_TRUE (waitUntil ([&] { return cell (0, nameColumn).isBeingEdited(); }));
}

TEST_F (PresetsTableTest, DoubleClickRenamesInPlaceWithReturnAndAClickElsewhereDiscards)
{
    // The file itself is renamed within its bank folder, and the cell shows the new name.
    ASSERT_TRUE (renameInPlace (0, "Renamed"));
    EXPECT_TRUE (user ("Bank A/Renamed").existsAsFile());
    EXPECT_FALSE (one.exists());
    EXPECT_EQ (cell (0, nameColumn).getText(), "Renamed");

    auto* editor = editName (1);
    ASSERT_NE (editor, nullptr);
    editor->setText ("Gone", true);
    host->pause();
    // A click on another row ends the edit without committing it: neither the file nor the cell
    // changes.
    host->click (cell (2, bankColumn));
    ASSERT_TRUE (waitUntil ([&] { return ! cell (1, nameColumn).isBeingEdited(); }));
    EXPECT_TRUE (two.existsAsFile());
    EXPECT_FALSE (user ("Bank A/Gone").exists());
    EXPECT_EQ (cell (1, nameColumn).getText(), "Two");

    // Factory presets have no editor.
    host->pause();
    // A double click on a factory preset's name opens no editor.
    host->doubleClick (cell (3, nameColumn));
    EXPECT_FALSE (cell (3, nameColumn).isBeingEdited());
}

TEST_F (PresetsTableTest, TheInPlaceEditorFillsItsRowWithTheWholeNameSelectedAndEscapeCancels)
{
    auto* editor = editName (0);
    ASSERT_NE (editor, nullptr);
    auto& label = cell (0, nameColumn);
    ASSERT_EQ (label.getHeight(), table->getListBox().getRowHeight());

    // The editor covers the whole label, which is as tall as a row.
    EXPECT_EQ (editor->getBounds(), label.getLocalBounds());
    // The editor's font height is 0.7 times the label height.
    EXPECT_FLOAT_EQ (editor->getFont().getHeight(), 0.7f * (float) label.getHeight());
    // Characters 0 to 3 select all of "One", so typing replaces the whole name.
    EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, 3));

    // The whole name is drawn, on the selection's colour, within the row.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    // A point two pixels inside the right edge, halfway down, which the text does not reach,
    // serves as the background.
    const auto background = image.getPixelAt (image.getWidth() - 2, image.getHeight() / 2);
    juce::Rectangle<int> drawn;

    // The box around every pixel that differs from the background is where the text and the
    // selection are drawn.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != background)
                drawn = drawn.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : drawn.getUnion ({ x, y, 1, 1 });

    // The drawn box must be at least as wide as the full string and 0.6 of the font height tall,
    // so the name is not clipped by the row.
    EXPECT_GE (drawn.getWidth(), juce::roundToInt (editor->getFont().getStringWidthFloat ("One"))) << drawn.toString();
    EXPECT_GE ((float) drawn.getHeight(), 0.6f * editor->getFont().getHeight()) << drawn.toString();

    editor->setText ("Changed", true);
    // Escape throws the typed text away: the label shows the old name again and no file is
    // renamed.
    editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (waitUntil ([&] { return ! label.isBeingEdited(); }));
    EXPECT_EQ (label.getText(), "One");
    EXPECT_TRUE (one.existsAsFile());
    EXPECT_FALSE (user ("Bank A/Changed").exists());
}

TEST_F (PresetsTableTest, RenamingOntoAnExistingNameIsRefusedAndTheOldNameShowsAgain)
{
    const auto oneText = one.loadFileAsString();
    const auto twoText = two.loadFileAsString();

    // The table reports the new name, but the manager refuses to overwrite "Two": the label goes
    // back to "One" and neither file's bytes change.
    ASSERT_TRUE (renameInPlace (0, "Two"));

    EXPECT_EQ (cell (0, nameColumn).getText(), "One");
    EXPECT_EQ (one.loadFileAsString(), oneText);
    EXPECT_EQ (two.loadFileAsString(), twoText);
}

TEST_F (PresetsTableTest, HoverColoursTheCellsOfOtherRowsButNeverTheSelectedRow)
{
    // Four distinct colours, so each sampled pixel shows which of the four states was painted.
    const juce::Colour highlight (0xff3060c0), even (0xffe0e0e0), odd (0xffc8c8c8), selected (0xff80a0ff);
    lf.setColour (vantel::VantelColourIds::presetsTableHighlightedCellColourId, highlight);
    lf.setColour (vantel::VantelColourIds::presetsTableEvenRowColourId, even);
    lf.setColour (vantel::VantelColourIds::presetsTableOddRowColourId, odd);
    lf.setColour (vantel::VantelColourIds::presetsTableSelectedRowColourId, selected);
    // The table is told about the changed colours; the test does not rely on it picking them up
    // any other way.
    table->sendLookAndFeelChange();

    TableRecorder recorder;
    table->addPresetsTableListener (&recorder);

    // A point of a cell that no text reaches.
    auto emptyPartOf = [] (juce::Component& c) { return juce::Point<int> (c.getWidth() - 3, c.getHeight() / 2); };

    host->click (cell (0, nameColumn));
    host->moveTo (cell (0, bankColumn));
    // The hovered row is also the selected one, and the selected colour wins over hover.
    EXPECT_EQ (host->colourAt (cell (0, bankColumn), emptyPartOf (cell (0, bankColumn))), selected);

    host->moveTo (cell (1, nameColumn));
    // Hovering a row paints every cell of that row in the highlight colour, not just the cell
    // under the mouse.
    EXPECT_EQ (host->colourAt (cell (1, bankColumn), emptyPartOf (cell (1, bankColumn))), highlight);
    EXPECT_EQ (host->colourAt (cell (1, nameColumn), emptyPartOf (cell (1, nameColumn))), highlight);

    host->moveTo (cell (2, nameColumn));
    // Moving on returns row 1 to its own colour; rows 1 and 3 use the odd colour.
    EXPECT_EQ (host->colourAt (cell (1, nameColumn), emptyPartOf (cell (1, nameColumn))), odd);
    EXPECT_EQ (host->colourAt (cell (2, nameColumn), emptyPartOf (cell (2, nameColumn))), highlight);
    EXPECT_EQ (host->colourAt (cell (3, nameColumn), emptyPartOf (cell (3, nameColumn))), odd);

    // Each row the mouse enters and leaves is reported, and so is the earlier click's selection.
    EXPECT_TRUE (recorder.calls.contains ("enter Two"));
    EXPECT_TRUE (recorder.calls.contains ("exit Two"));
    EXPECT_TRUE (recorder.calls.contains ("enter Three"));
    EXPECT_TRUE (recorder.calls.contains ("selected One"));
    table->removePresetsTableListener (&recorder);
}

TEST_F (PresetsTableTest, OutlineAndOpacityFollowTheTableColours)
{
    lf.setColour (juce::ListBox::outlineColourId, juce::Colour (0xff102030));
    lf.setColour (vantel::VantelColourIds::presetsTableBackgroundColourId, juce::Colour (0xffd3d3d3));
    table->sendLookAndFeelChange();

    // An opaque background makes the table opaque, and the list box is inset by one pixel so the
    // outline shows at the table's edge.
    EXPECT_TRUE (table->isOpaque());
    EXPECT_EQ (table->getListBox().getBounds(), table->getLocalBounds().reduced (1));
    EXPECT_EQ (host->colourAt (*table, { 0, 100 }), juce::Colour (0xff102030));

    // The same grey with half alpha makes the table non-opaque, and the list box then fills the
    // whole table with no inset.
    lf.setColour (vantel::VantelColourIds::presetsTableBackgroundColourId, juce::Colour (0x80d3d3d3));
    table->sendLookAndFeelChange();
    EXPECT_FALSE (table->isOpaque());
    EXPECT_EQ (table->getListBox().getBounds(), table->getLocalBounds());
}

//==============================================================================
TEST_F (PresetsTableTest, InformationPanelShowsDashesForMissingValuesAndReadsValidFiles)
{
    vantel::PresetInfoComponent panel;

    auto texts = [&panel]
    {
        return juce::StringArray { panel.getNameField().getText(), panel.getBankField().getText(),
                                   panel.getAuthorField().getText(), panel.getDescriptionField().getText() };
    };

    // An empty panel shows a dash for name, bank and author, and nothing for the description.
    EXPECT_EQ (texts(), juce::StringArray ({ "-", "-", "-", "" }));

    panel.showFile (one, &manager());
    EXPECT_EQ (texts(), juce::StringArray ({ "One", "Bank A", "Ann", "first" }));

    // A file the manager does not take for a preset: name and bank from its path only.
    const auto foreign = userFolder().getChildFile ("Bank A/notes.olpreset");
    foreign.replaceWithText ("<Other author=\"someone\"/>");
    panel.showFile (foreign, &manager());
    // The file exists under a bank, but its root element is not a preset's, so its author
    // attribute is not read; name and bank still come from its path.
    EXPECT_EQ (texts(), juce::StringArray ({ "notes", "Bank A", "-", "" }));

    panel.clear();
    EXPECT_EQ (texts(), juce::StringArray ({ "-", "-", "-", "" }));

    // setTextHeight sets the label fonts directly; the fields are disabled, so they only show
    // values.
    panel.setTextHeight (15.0f);
    EXPECT_FLOAT_EQ (panel.getNameLabel().getFont().getHeight(), 15.0f);
    EXPECT_FALSE (panel.getNameField().isEnabled());
}

TEST_F (PresetsTableTest, InformationPanelDrawsItsBackgroundAndTextColours)
{
    lf.setColour (vantel::VantelColourIds::presetPanelBackgroundColourId, juce::Colour (0xffd3d3d3));
    lf.setColour (vantel::VantelColourIds::presetInfoTextColourId, juce::Colour (0xff204060));
    lf.setColour (vantel::VantelColourIds::presetInfoLabelColourId, juce::Colour (0xff605040));

    vantel::PresetInfoComponent panel;
    panel.setLookAndFeel (&lf);
    panel.setBounds (0, 0, 300, 120);
    panel.showFile (one, &manager());

    const auto image = panel.createComponentSnapshot (panel.getLocalBounds());
    // 0xd3 / 1.04, truncated: the fill inside the outline, below the three rows.
    EXPECT_EQ (image.getPixelAt (10, 112).getARGB(), 0xffcacacau);
    // The field text and the label text use two separate colours.
    EXPECT_EQ (panel.getNameField().findColour (juce::TextEditor::textColourId), juce::Colour (0xff204060));
    EXPECT_EQ (panel.getNameLabel().findColour (juce::Label::textColourId), juce::Colour (0xff605040));
    EXPECT_FALSE (panel.isOpaque());
    panel.setLookAndFeel (nullptr);
}
