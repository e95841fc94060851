/*
 * Connects a table list box of preset files to its model, the preset file manager and a
 * right-click menu. The model turns cell events into PresetsTableListener calls. The table
 * registers as one of those listeners and loads, renames, deletes or reveals the file each call
 * names, ignoring calls whose source is another table. After any change of the source list or the
 * filter, refresh() must be called so that the model's row snapshot and the selection match again;
 * the selection is kept by file, not by row number. A failed delete hides the list box behind a
 * message and an OK button, laid out by the look-and-feel.
 */
#include "framework/editor/PresetsTable.h"

#include "framework/core/PresetFileManager.h"
#include "framework/editor/PresetsTableModel.h"
#include "framework/gui/VantelLookAndFeel.h"

namespace vantel
{

// The list box starts without a model because the model needs this table, and the table is not
// complete until the constructor body runs.
PresetsTable::PresetsTable (PresetFileManager* managerToUse, const juce::StringArray* source)
    : listBox (juce::String(), nullptr), messageOkButton (juce::translate ("OK")), manager (managerToUse), sourceList (source)
{
    // The model keeps a weak reference to this table and shares the same manager and source list
    // pointers.
    model = std::make_unique<PresetsTableModel> (*this, manager, sourceList);

    // Columns come only from a VantelLookAndFeel; with any other look-and-feel the header stays
    // empty until lookAndFeelChanged adds them.
    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
        lf->addPresetsTableColumns (*model, listBox.getHeader());

    listBox.setModel (model.get());
    listBox.setAutoSizeMenuOptionShown (false);
    addAndMakeVisible (listBox);
    // The table hears its own model like any other listener, so clicks, Return and renames reach
    // the handlers below.
    model->addPresetsTableListener (this);

    // The message labels are added hidden; showMessage makes them visible.
    for (auto* label : { &messageLabel, &messageHintLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        addChildComponent (label);
    }

    messageOkButton.onClick = [this] { hideMessage(); };
    addChildComponent (messageOkButton);
    // Applies the current colours, sets opacity and lays out once, before any colour change
    // arrives.
    colourChanged();
}

PresetsTable::~PresetsTable()
{
    model->removePresetsTableListener (this);
    // Detaches the model so the list box does not call it while the members are being destroyed.
    listBox.setModel (nullptr);
}

void PresetsTable::addPresetsTableListener (PresetsTableListener* listener)
{
    model->addPresetsTableListener (listener);
}

void PresetsTable::removePresetsTableListener (PresetsTableListener* listener)
{
    model->removePresetsTableListener (listener);
}

void PresetsTable::refresh()
{
    // updateContent makes the list box ask for the row count, and getNumRows rebuilds the model's
    // rows, so getRowOf below reads the new list.
    listBox.updateContent();

    const int row = model->getRowOf (lastSelectedFile);

    // A row number means another file once the list has changed: select by file, or nothing.
    if (row >= 0)
        listBox.selectRow (row, false, true);
    else
        listBox.deselectAllRows();

    listBox.repaint();

    // Stretch-to-fit column widths depend on the current width, so the layout is done again.
    if (listBox.getHeader().isStretchToFitActive())
        resized();
}

void PresetsTable::setFilterText (const juce::String& text)
{
    model->setFilterText (text);
    refresh();
}

bool PresetsTable::selectFile (const juce::File& file)
{
    // The count is discarded: the call only rebuilds the model's rows, so a file added to the
    // source list since the last refresh can be found.
    model->getNumRows();
    const int row = model->getRowOf (file);

    if (row < 0)
        return false;

    lastSelectedFile = file;
    listBox.selectRow (row, false, true);
    return true;
}

void PresetsTable::loadPreset (const juce::File& file)
{
    // Without a manager, a click or Return does nothing.
    if (manager != nullptr)
        manager->loadPresetFile (file, manager->getUndoManager());
}

//==============================================================================
void PresetsTable::showContextMenu (const juce::File& file)
{
    // Factory and designer presets get Rename and Delete greyed out; Set as default and Reveal
    // stay enabled for every file.
    const bool userOwned = model->isUserOwned (file);

    contextMenu.clear();
    contextMenu.addItem (renameItem, juce::translate ("Rename"), userOwned);
    contextMenu.addItem (deleteItem, juce::translate ("Delete Preset"), userOwned);
    contextMenu.addSeparator();
    contextMenu.addItem (setAsDefaultItem, juce::translate ("Set as default Preset"));
    contextMenu.addSeparator();
    contextMenu.addItem (revealItem, juce::translate ("Reveal in the explorer"));
    contextMenu.setLookAndFeel (&getLookAndFeel());

    const auto options = juce::PopupMenu::Options()
                             .withMousePosition()
                             .withStandardItemHeight (juce::roundToInt (0.75 * listBox.getRowHeight()));

    // The menu returns later, and the table may be deleted by then, so the callback holds a weak
    // reference and drops the choice if the table is gone.
    contextMenu.showMenuAsync (options, [weakThis = juce::WeakReference<PresetsTable> (this), file] (int result)
    {
        if (weakThis != nullptr)
            weakThis->handleContextMenuResult (result, file);
    });
}

void PresetsTable::handleContextMenuResult (int result, const juce::File& file)
{
    // A dismissed menu gives 0, which falls through to the default case.
    switch (result)
    {
        case renameItem:
            model->startRename (file);
            break;

        case deleteItem:
            // The file stays where it was, and so does its row.
            if (manager != nullptr && ! manager->deletePreset (file))
                showMessage (juce::translate ("The preset could not be deleted!"),
                             juce::translate ("Please check that the trash can be written to and that the disk is not full."));
            break;

        case setAsDefaultItem:
            if (manager != nullptr)
                manager->setDefaultPreset (file);
            break;

        case revealItem:
            // revealFile can be replaced or emptied, so it is checked before the call.
            if (revealFile)
                revealFile (file);
            break;

        default:
            break;
    }
}

void PresetsTable::showMessage (const juce::String& first, const juce::String& second)
{
    messageLabel.setText (first, juce::dontSendNotification);
    messageHintLabel.setText (second, juce::dontSendNotification);

    // The casts give the initializer list one element type for labels and a button.
    for (auto* c : { (juce::Component*) &messageLabel, (juce::Component*) &messageHintLabel, (juce::Component*) &messageOkButton })
        c->setVisible (true);

    // The message takes the list's place until OK calls hideMessage; isShowingMessage reads the
    // button's visibility.
    listBox.setVisible (false);
    repaint();
}

void PresetsTable::hideMessage()
{
    for (auto* c : { (juce::Component*) &messageLabel, (juce::Component*) &messageHintLabel, (juce::Component*) &messageOkButton })
        c->setVisible (false);

    listBox.setVisible (true);
    repaint();
}

//==============================================================================
void PresetsTable::presetClicked (const juce::MouseEvent& e, PresetsTable* source, const juce::File& file)
{
    // Reports from any table other than this one are ignored.
    if (source != this)
        return;

    // A right click opens the menu instead of loading.
    if (e.mods.isPopupMenu())
        showContextMenu (file);
    else
        loadPreset (file);
}

void PresetsTable::presetReturnKeyPressed (PresetsTable* source, const juce::File& file)
{
    if (source == this)
        loadPreset (file);
}

void PresetsTable::presetSelected (PresetsTable* source, const juce::File& file)
{
    // An empty file, meaning no row, leaves the remembered selection unchanged.
    if (source == this && file != juce::File())
        lastSelectedFile = file;
}

void PresetsTable::presetRenamed (PresetsTable* source, const juce::File& file, const juce::String& newName)
{
    if (source != this || manager == nullptr)
        return;

    // A refused name (one that exists already, say) must not stay in the cell: show the
    // file's own name again.
    if (! manager->renamePreset (file, newName))
        if (auto* label = model->getLabel (model->getRowOf (file), PresetsTableModel::presetNameColumn))
            label->setText (PresetsTableModel::getPresetName (file), juce::dontSendNotification);
}

//==============================================================================
void PresetsTable::resized()
{
    // When opaque, the list box is inset by one pixel so the outline drawn in paint stays visible
    // around it.
    listBox.setBounds (isOpaque() ? getLocalBounds().reduced (1) : getLocalBounds());

    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
        lf->layoutPresetsTableMessage (*this, messageLabel, messageHintLabel, messageOkButton);
}

void PresetsTable::paint (juce::Graphics& g)
{
    // The message covers the rows on the list's own background.
    if (isShowingMessage())
        g.fillAll (findColour (VantelColourIds::presetsTableBackgroundColourId));

    const auto outline = findColour (juce::ListBox::outlineColourId);
    g.setColour (outline);
    g.drawRect (getLocalBounds(), 1);

    // On a hi-res UI, a brighter half-pixel line is drawn over the outline.
    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()); lf != nullptr && lf->isHiResUI())
    {
        g.setColour (outline.brighter (0.9f));
        g.drawRect (getLocalBounds().toFloat(), 0.5f);
    }
}

void PresetsTable::colourChanged()
{
    const auto background = findColour (VantelColourIds::presetsTableBackgroundColourId);
    // The table is opaque only when both the background and the outline are opaque, so the parent
    // is not skipped behind see-through pixels.
    setOpaque (background.isOpaque() && findColour (juce::ListBox::outlineColourId).isOpaque());
    listBox.setColour (juce::ListBox::backgroundColourId, background);

    for (auto* label : { &messageLabel, &messageHintLabel })
        label->setColour (juce::Label::textColourId, findColour (VantelColourIds::presetsTableOddRowTextColourId));

    resized();
}

void PresetsTable::lookAndFeelChanged()
{
    contextMenu.setLookAndFeel (&getLookAndFeel());

    // A table made before its look-and-feel was set gets its columns now.
    if (listBox.getHeader().getNumColumns (false) == 0)
        if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
            lf->addPresetsTableColumns (*model, listBox.getHeader());

    // Look-and-feel colours may differ, so colours and layout are applied again.
    colourChanged();
}

} // namespace vantel
