#pragma once

#include "framework/core/ConcurrentListenerList.h"
#include "framework/editor/PresetsTableListener.h"
#include "framework/gui/FocusKeepingLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace vantel
{

class PresetFileManager;

/** The model of a PresetsTable: the rows of its source list that pass the filter, the cell
    labels (bank, preset name), and the translation of the list box's and the labels' events
    into PresetsTableListener calls.
*/
class PresetsTableModel : public juce::TableListBoxModel,
                          public juce::MouseListener,
                          public juce::Label::Listener
{
public:
    enum ColumnIds
    {
        bankColumn = 1,
        presetNameColumn = 2
    };

    /** The label of one cell; remembers the row and column it shows (labels are reused). */
    class PresetsTableLabel : public FocusKeepingLabel
    {
    public:
        PresetsTableLabel() = default;

        int getRow() const noexcept                 { return row; }
        int getColumnId() const noexcept            { return columnId; }
        void setCell (int newRow, int newColumnId)  { row = newRow; columnId = newColumnId; }

        /** Whether its preset may be renamed in place (a user preset's name). */
        bool isRenamable() const noexcept           { return renamable; }
        void setRenamable (bool shouldBe) noexcept  { renamable = shouldBe; }

        /** Opens the in-place editor for a preset: the name typed renames that file, whichever
            row the label shows by then. */
        void startRename (const juce::File& preset);
        const juce::File& getRenamedPreset() const noexcept { return renamedPreset; }

        /** Sets the row's font and lets the in-place editor fill the cell. */
        void resized() override;

    protected:
        juce::TextEditor* createEditorComponent() override;

    private:
        void fitEditorToCell (juce::TextEditor&) const;

        int row = -1, columnId = 0;
        bool renamable = false;
        juce::File renamedPreset;
    };

    //==============================================================================
    PresetsTableModel (PresetsTable& table, PresetFileManager* manager, const juce::StringArray* sourceList);
    ~PresetsTableModel() override;

    /** Listeners are called most recently added first; adding twice or null is ignored. */
    void addPresetsTableListener (PresetsTableListener* l)      { listeners.add (l); }
    void removePresetsTableListener (PresetsTableListener* l)   { listeners.remove (l); }

    void setFilterText (const juce::String& text)               { filterText = text; }
    const juce::String& getFilterText() const noexcept          { return filterText; }

    /** The paths shown, as of the last row count. */
    const juce::StringArray& getRows() const noexcept           { return rows; }
    juce::File getFileForRow (int row) const;
    int getRowOf (const juce::File& file) const                 { return rows.indexOf (file.getFullPathName()); }

    /** True for a file the user may rename or delete (not under the factory or designers folder). */
    bool isUserOwned (const juce::File& file) const;

    /** Whether a path passes the filter: the preset or bank name contains it, ignoring case. */
    bool passesFilter (const juce::String& path) const;

    static juce::String getPresetName (const juce::File& file)  { return file.getFileNameWithoutExtension(); }
    static juce::String getBankName (const juce::File& file)    { return file.getParentDirectory().getFileName(); }

    /** The cell label of a row and column, when the list box shows one. */
    PresetsTableLabel* getLabel (int row, int columnId) const;

    /** Colours a row's labels as highlighted (pointer over it) or plain. */
    void setRowHighlighted (int row, bool highlighted);

    /** Opens the in-place editor on a user preset's name, in the row that shows it now; false
        when the preset is not listed or may not be renamed. */
    bool startRename (const juce::File& preset);

    /** True while a preset's name is being edited in place. */
    bool isRenaming() const;

    /** Called once an in-place edit has ended, after its rename (message thread, later). */
    std::function<void()> onRenameEnded;

    //==============================================================================
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    void cellClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
    void cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void returnKeyPressed (int lastRowSelected) override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    void labelTextChanged (juce::Label*) override;
    void editorHidden (juce::Label*, juce::TextEditor&) override;

private:
    template <typename Callback>
    void callListeners (Callback&& fn)                          { listeners.call ([&] (PresetsTableListener& l) { fn (l); }); }

    /** Tells the listeners about the preset of a row, when the row has one. */
    template <typename Callback>
    void callListenersFor (const juce::File& preset, Callback&& fn)
    {
        if (preset != juce::File())
            callListeners ([&] (PresetsTableListener& l) { fn (l, preset); });
    }

    /** The row of the cell label an event came from; none without a table. */
    std::optional<int> rowOf (const juce::MouseEvent&) const;
    void selectOnly (int row);
    void setLabelHighlighted (PresetsTableLabel&, bool highlighted);

    juce::WeakReference<PresetsTable> table;
    ConcurrentListenerList<PresetsTableListener> listeners;
    PresetFileManager* manager;
    const juce::StringArray* sourceList;
    juce::StringArray rows;
    juce::String filterText;
    int highlightedRow = -1;

    // The preset and row of the last press: the second press of a double click is about that
    // preset, even when the first press's load has since moved it to another row.
    juce::File pressedPreset;
    int pressedRow = -1;
    juce::Component::SafePointer<PresetsTableLabel> renamingLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsTableModel)
};

} // namespace vantel
