/*
 * Turns a source list of preset paths into filtered rows for a TableListBox, builds and colours a
 * reusable label for each cell, and forwards mouse, selection, key and edit events to
 * PresetsTableListeners. getNumRows rebuilds the row snapshot that getFileForRow and getRowOf
 * read, so rows are only current once the list box has asked for their count. Each label sends its
 * mouse events here, and the row it shows chooses the file. A press remembers its preset and row,
 * so a double click renames or reports that preset even if it has moved. An in-place rename runs
 * through the label's editor, then labelTextChanged, and later onRenameEnded.
 */
#include "framework/editor/PresetsTableModel.h"

#include "framework/core/PresetFileManager.h"
#include "framework/editor/PresetsTable.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

namespace
{
    // The framework's default palette, whatever look-and-feel the table has now.
    juce::Colour defaultPaletteColour (int colourId)
    {
        // Opaque black is returned when the table has no entry for the id; if an id appears more
        // than once, the last entry wins.
        juce::Colour colour (0xff000000);

        for (auto& [id, argb] : VantelLookAndFeel::getDefaultColourTable())
            if (id == colourId)
                colour = juce::Colour (argb);

        return colour;
    }

    bool isOdd (int row) noexcept   { return (row % 2) != 0; }
}

//==============================================================================
void PresetsTableModel::PresetsTableLabel::resized()
{
    // The font follows the row height: a 20-pixel cell gets a 14-pixel font.
    setFont (juce::Font (0.7f * (float) getHeight()));
    FocusKeepingLabel::resized();

    // An editor that is already open is refitted to the new cell size.
    if (auto* editor = getCurrentTextEditor())
        fitEditorToCell (*editor);
}

void PresetsTableModel::PresetsTableLabel::startRename (const juce::File& preset)
{
    // The file is stored before the editor opens, so the new name goes to this preset even if the
    // label is reused for another row.
    renamedPreset = preset;
    // The editor starts from the file's own name rather than the label's current text.
    setText (getPresetName (preset), juce::dontSendNotification);
    showEditor();
}

juce::TextEditor* PresetsTableModel::PresetsTableLabel::createEditorComponent()
{
    auto* editor = FocusKeepingLabel::createEditorComponent();
    // With no border, the fitEditorToCell indents alone place the text.
    editor->setBorder ({});

    // A text field on the row, not see-through: the selection would vanish into a selected
    // row, which is drawn in the same colour.
    for (auto colourId : { juce::TextEditor::backgroundColourId, juce::TextEditor::textColourId })
        editor->setColour (colourId, getLookAndFeel().findColour (colourId).withAlpha (1.0f));

    fitEditorToCell (*editor);
    return editor;
}

void PresetsTableModel::PresetsTableLabel::fitEditorToCell (juce::TextEditor& editor) const
{
    // The name in the row's font, centred in the row's height like the label's own text.
    const auto font = getFont();
    editor.applyFontToAllText (font);
    // The vertical indent centres the text: a 20-pixel cell with a 14-pixel font gives 3 pixels at
    // the top. It is clamped at 0 when the font is taller than the cell.
    editor.setIndents (getBorderSize().getLeft(), juce::jmax (0, juce::roundToInt ((getHeight() - font.getHeight()) / 2.0f)));
}

//==============================================================================
PresetsTableModel::PresetsTableModel (PresetsTable& tableToUse, PresetFileManager* managerToUse,
                                      const juce::StringArray* source)
    : table (&tableToUse), manager (managerToUse), sourceList (source)
{
}

PresetsTableModel::~PresetsTableModel() = default;

juce::File PresetsTableModel::getFileForRow (int row) const
{
    // Any row out of range gives an empty File, which callers treat as no preset.
    return juce::isPositiveAndBelow (row, rows.size()) ? juce::File (rows[row]) : juce::File();
}

bool PresetsTableModel::isUserOwned (const juce::File& file) const
{
    // Without a manager, every file counts as user-owned.
    if (manager == nullptr)
        return true;

    auto isInside = [&file] (const juce::File& folder)
    {
        // A folder with an empty path is skipped, so it never marks a file as factory or designer.
        return folder.getFullPathName().isNotEmpty() && file.isAChildOf (folder);
    };

    return ! isInside (manager->getFactoryFolder()) && ! isInside (manager->getDesignersFolder());
}

bool PresetsTableModel::passesFilter (const juce::String& path) const
{
    if (filterText.isEmpty())
        return true;

    const juce::File file (path);
    return getPresetName (file).containsIgnoreCase (filterText)
        || getBankName (file).containsIgnoreCase (filterText);
}

int PresetsTableModel::getNumRows()
{
    // The rows are rebuilt on every count, so the filter and the source list apply as they are
    // right now.
    rows.clearQuick();

    if (sourceList != nullptr)
        for (auto& path : *sourceList)
            if (juce::File::isAbsolutePath (path) && passesFilter (path))   // a stored list may hold anything
                rows.add (path);

    return rows.size();
}

void PresetsTableModel::paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected)
{
    if (table == nullptr)
        return;

    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&table->getLookAndFeel()))
        lf->drawPresetsTableRowBackground (*this, g, rowNumber, width, height, rowIsSelected);
}

juce::Component* PresetsTableModel::refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                                             juce::Component* existing)
{
    if (columnId != bankColumn && columnId != presetNameColumn)
    {
        // Columns other than bank and preset name get no component.
        delete existing;
        return nullptr;
    }

    auto* label = dynamic_cast<PresetsTableLabel*> (existing);

    if (label == nullptr)
    {
        delete existing;
        label = new PresetsTableLabel();
        // The model listens to each label's mouse events, which is how mouseDown and the other
        // mouse handlers get their rows.
        label->addMouseListener (this, false);
    }

    // Only the name column reports edits. Reused labels can change column, so a bank label is
    // removed as a listener.
    if (columnId == presetNameColumn)
        label->addListener (this);
    else
        label->removeListener (this);

    label->setCell (rowNumber, columnId);

    const auto file = getFileForRow (rowNumber);
    const auto text = columnId == presetNameColumn ? getPresetName (file) : getBankName (file);

    // Setting a label's text ends its edit: leave a cell being renamed alone.
    if (! label->isBeingEdited())
        label->setText (text, juce::dontSendNotification);

    // The model opens the editor itself on a double click, for the preset the click chose:
    // the label's own double click would edit whatever its row shows by then.
    label->setEditable (false, false, true);
    // A bank label, or a factory or designer preset's name, is never renamable.
    label->setRenamable (columnId == presetNameColumn && isUserOwned (file));

    if (table != nullptr)
        label->setColour (juce::Label::textColourId,
                          table->findColour (isOdd (rowNumber) ? VantelColourIds::presetsTableOddRowTextColourId
                                                               : VantelColourIds::presetsTableEvenRowTextColourId));

    // Labels move between rows: only the row under the pointer keeps a highlight.
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    // A reused label gets the hover colours back if its new row is under the pointer and is not
    // selected.
    if (rowNumber == highlightedRow && ! isRowSelected)
        setLabelHighlighted (*label, true);

    return label;
}

PresetsTableModel::PresetsTableLabel* PresetsTableModel::getLabel (int row, int columnId) const
{
    if (table == nullptr)
        return nullptr;

    return dynamic_cast<PresetsTableLabel*> (table->getListBox().getCellComponent (columnId, row));
}

void PresetsTableModel::setLabelHighlighted (PresetsTableLabel& label, bool highlighted)
{
    // Odd and even rows use different text colours; row 3 takes the odd-row ids.
    const bool odd = isOdd (label.getRow());

    label.setColour (juce::Label::backgroundColourId,
                     highlighted && table != nullptr
                         ? table->getListBox().findColour (VantelColourIds::presetsTableHighlightedCellColourId)
                         : juce::Colours::transparentBlack);

    const int textColourId = highlighted ? (odd ? VantelColourIds::presetsTableHighlightedOddRowTextColourId
                                                : VantelColourIds::presetsTableHighlightedEvenRowTextColourId)
                                         : (odd ? VantelColourIds::presetsTableOddRowTextColourId
                                                : VantelColourIds::presetsTableEvenRowTextColourId);
    // The text colour comes from the framework's default palette, not from the table's current
    // look-and-feel.
    label.setColour (juce::Label::textColourId, defaultPaletteColour (textColourId));
}

void PresetsTableModel::setRowHighlighted (int row, bool highlighted)
{
    if (table == nullptr)
        return;

    // Only one row is remembered as highlighted; un-highlighting any row clears it.
    highlightedRow = highlighted ? row : -1;
    auto& header = table->getListBox().getHeader();

    // Only visible columns are walked, and only rows the list box currently has labels for are
    // recoloured.
    for (int i = 0; i < header.getNumColumns (true); ++i)
        if (auto* label = getLabel (row, header.getColumnIdOfIndex (i, true)))
            setLabelHighlighted (*label, highlighted);
}

void PresetsTableModel::selectOnly (int row)
{
    if (table == nullptr)
        return;

    auto& listBox = table->getListBox();
    // Selects the row alone and scrolls it into view.
    listBox.selectRow (row, false, true);

    // Focus is only taken when the list is on screen.
    if (listBox.isShowing())
        listBox.grabKeyboardFocus();
}

bool PresetsTableModel::startRename (const juce::File& preset)
{
    const int row = getRowOf (preset);

    if (table == nullptr || row < 0 || ! isUserOwned (preset))
        return false;

    // Scrolling first lets the list box create a label for the row before getLabel looks for it.
    table->getListBox().scrollToEnsureRowIsOnscreen (row);
    auto* label = getLabel (row, presetNameColumn);

    if (label == nullptr || ! label->isRenamable())
        return false;

    // Remembered so that isRenaming and editorHidden can recognise this label's edit.
    renamingLabel = label;
    label->startRename (preset);
    return true;
}

bool PresetsTableModel::isRenaming() const
{
    return renamingLabel != nullptr && renamingLabel->isBeingEdited();
}

std::optional<int> PresetsTableModel::rowOf (const juce::MouseEvent& e) const
{
    auto* label = dynamic_cast<PresetsTableLabel*> (e.eventComponent);

    if (label == nullptr || table == nullptr)
        return {};

    // The label's stored row, not the mouse position, picks the row.
    return label->getRow();
}

//==============================================================================
void PresetsTableModel::cellClicked (int rowNumber, int, const juce::MouseEvent& e)
{
    const auto file = getFileForRow (rowNumber);
    // The file may be empty when the row is out of range; it is passed on unchecked.
    callListeners ([&] (PresetsTableListener& l) { l.presetClicked (e, table.get(), file); });
}

void PresetsTableModel::cellDoubleClicked (int rowNumber, int, const juce::MouseEvent& e)
{
    const auto file = getFileForRow (rowNumber);
    callListeners ([&] (PresetsTableListener& l) { l.presetDoubleClicked (e, table.get(), file); });
}

void PresetsTableModel::selectedRowsChanged (int lastRowSelected)
{
    const auto file = getFileForRow (lastRowSelected);

    // Without a selection the row is -1 and nothing is reported.
    if (file == juce::File())
        return;

    // A newly selected row loses its hover colours so that the selected row's background shows.
    if (lastRowSelected == highlightedRow)
        setRowHighlighted (lastRowSelected, false);

    callListeners ([&] (PresetsTableListener& l) { l.presetSelected (table.get(), file); });
}

void PresetsTableModel::returnKeyPressed (int lastRowSelected)
{
    const auto file = getFileForRow (lastRowSelected);

    if (file != juce::File())
        callListeners ([&] (PresetsTableListener& l) { l.presetReturnKeyPressed (table.get(), file); });
}

//==============================================================================
void PresetsTableModel::mouseDown (const juce::MouseEvent& e)
{
    const auto row = rowOf (e);

    if (! row.has_value())
        return;

    // The second press of a double click chose nothing new: the first one chose and loaded its
    // preset, which the load may have moved to another row meanwhile (the recent list).
    if (e.getNumberOfClicks() > 1 && *row == pressedRow && ! e.mods.isPopupMenu())
        return;

    const auto file = getFileForRow (*row);
    pressedPreset = file;
    pressedRow = *row;

    // A press on the row that is already selected does not select it again.
    if (table->getListBox().getSelectedRow() != *row)
        selectOnly (*row);

    // PresetsTable hears this as presetClicked and loads the preset or opens the menu.
    callListenersFor (file, [&] (PresetsTableListener& l, const juce::File& f) { l.presetClicked (e, table.get(), f); });
}

void PresetsTableModel::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto row = rowOf (e);

    // The double click counts only on the row the first press chose, and never for a right click.
    if (! row.has_value() || *row != pressedRow || e.mods.isPopupMenu())
        return;

    // The preset the first click chose, wherever it is now.
    const auto preset = pressedPreset;
    auto* label = dynamic_cast<PresetsTableLabel*> (e.eventComponent);

    // A double click on the bank column reports the preset but does not rename it.
    if (label != nullptr && label->getColumnId() == presetNameColumn)
        startRename (preset);

    callListenersFor (preset, [&] (PresetsTableListener& l, const juce::File& f)
                      { l.presetDoubleClicked (e, table.get(), f); });
}

void PresetsTableModel::mouseEnter (const juce::MouseEvent& e)
{
    const auto row = rowOf (e);

    if (! row.has_value())
        return;

    callListenersFor (getFileForRow (*row), [&] (PresetsTableListener& l, const juce::File& f)
                      { l.presetMouseEnter (table.get(), f); });

    // The selected row is not hover-highlighted.
    if (table != nullptr && table->getListBox().getSelectedRow() != *row)
        setRowHighlighted (*row, true);
}

void PresetsTableModel::mouseExit (const juce::MouseEvent& e)
{
    const auto row = rowOf (e);

    if (! row.has_value())
        return;

    callListenersFor (getFileForRow (*row), [&] (PresetsTableListener& l, const juce::File& f)
                      { l.presetMouseExit (table.get(), f); });

    if (table != nullptr)
        setRowHighlighted (*row, false);
}

void PresetsTableModel::labelTextChanged (juce::Label* l)
{
    auto* label = dynamic_cast<PresetsTableLabel*> (l);

    if (label == nullptr || label->getColumnId() != presetNameColumn)
        return;

    // The preset the edit was opened for, not whatever the label's row shows now.
    const auto file = label->getRenamedPreset();
    const auto newName = label->getText();

    // A label that never had startRename has an empty file and reports nothing.
    if (file != juce::File())
        callListeners ([&] (PresetsTableListener& listener) { listener.presetRenamed (table.get(), file, newName); });
}

void PresetsTableModel::editorHidden (juce::Label* label, juce::TextEditor&)
{
    if (label != renamingLabel.getComponent())
        return;

    // Told once the label has reported its new text, and the rename has been made.
    juce::MessageManager::callAsync ([weakTable = table]
    {
        if (auto* t = weakTable.get())
            if (auto& ended = t->getModel().onRenameEnded; ended != nullptr && ! t->getModel().isRenaming())
                ended();
    });
}

} // namespace vantel
