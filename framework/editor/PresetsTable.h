#pragma once

#include "framework/editor/PresetsTableListener.h"
#include "framework/gui/FocusKeepingList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace vantel
{

class PresetFileManager;
class PresetsTableModel;

/** A list of preset files in two columns, bank and preset name, filtered by a text.

    The owner gives the list of full paths (a bank's presets, or the recent files) and calls
    refresh() when it changes. A left click or Return loads the preset through the manager's
    undo manager; a right click opens a menu (rename, delete, set as default, reveal); a double
    click on a user preset's name renames it in place. The table hears its own model's reports
    like any other PresetsTableListener. A delete that fails (the trash refuses the file) keeps
    the row and says so in a message over the table, until its OK button is pressed.
*/
class PresetsTable : public juce::Component,
                     public PresetsTableListener
{
public:
    enum MenuItemIds
    {
        renameItem = 1,
        deleteItem = 2,
        setAsDefaultItem = 3,
        revealItem = 4
    };

    PresetsTable (PresetFileManager* manager, const juce::StringArray* sourceList);
    ~PresetsTable() override;

    /** Shows the source list again and selects the last selected file when it is listed. */
    void refresh();
    void setFilterText (const juce::String& text);

    /** Selects the row of a file (deselecting the others, scrolled into view) and remembers it;
        false when it is not listed. */
    bool selectFile (const juce::File& file);

    const juce::File& getLastSelectedFile() const noexcept  { return lastSelectedFile; }

    void addPresetsTableListener (PresetsTableListener* listener);
    void removePresetsTableListener (PresetsTableListener* listener);

    PresetsTableModel& getModel() noexcept                  { return *model; }
    juce::TableListBox& getListBox() noexcept               { return listBox; }
    PresetFileManager* getManager() const noexcept          { return manager; }

    /** The right-click menu as last filled. */
    const juce::PopupMenu& getContextMenu() const noexcept  { return contextMenu; }

    /** Fills the right-click menu for a file and shows it at the mouse. */
    void showContextMenu (const juce::File& file);

    /** Carries out a choice of the right-click menu for a file. */
    void handleContextMenuResult (int result, const juce::File& file);

    /** True while a message (a failed delete) covers the rows. */
    bool isShowingMessage() const noexcept                  { return messageOkButton.isVisible(); }
    juce::Label& getMessageLabel() noexcept                 { return messageLabel; }
    juce::Label& getMessageHintLabel() noexcept             { return messageHintLabel; }
    juce::TextButton& getMessageOkButton() noexcept         { return messageOkButton; }

    /** Shows a file in the system's file manager; tests replace it. */
    std::function<void (const juce::File&)> revealFile = [] (const juce::File& f) { f.revealToUser(); };

    //==============================================================================
    void presetClicked (const juce::MouseEvent&, PresetsTable*, const juce::File&) override;
    void presetReturnKeyPressed (PresetsTable*, const juce::File&) override;
    void presetSelected (PresetsTable*, const juce::File&) override;
    void presetRenamed (PresetsTable*, const juce::File&, const juce::String& newName) override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;
    void lookAndFeelChanged() override;

    //==============================================================================
    /** Layout and drawing that PresetsTable asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void drawPresetsTableRowBackground (PresetsTableModel& tableModel, juce::Graphics&, int rowNumber,
                                                    int width, int height, bool isSelected) = 0;
        virtual void addPresetsTableColumns (PresetsTableModel& tableModel, juce::TableHeaderComponent& header) = 0;

        /** The message that covers the rows: a first line, a hint below it and an OK button. */
        virtual void layoutPresetsTableMessage (PresetsTable& table, juce::Label& firstLabel, juce::Label& secondLabel,
                                                juce::Button& okButton) = 0;
    };

private:
    void loadPreset (const juce::File& file);
    void showMessage (const juce::String& first, const juce::String& second);
    void hideMessage();

    // The model is declared first so that the list box, whose cells listen to it, goes first.
    std::unique_ptr<PresetsTableModel> model;
    FocusKeepingList<juce::TableListBox> listBox;
    juce::PopupMenu contextMenu;
    juce::Label messageLabel, messageHintLabel;
    juce::TextButton messageOkButton;
    PresetFileManager* manager;
    const juce::StringArray* sourceList;
    juce::File lastSelectedFile;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetsTable)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsTable)
};

} // namespace vantel
