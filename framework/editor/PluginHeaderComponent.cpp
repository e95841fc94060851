/*
 * Builds and runs the plugin editor's header bar: a preset-name button (left click opens the
 * presets menu, right click the clipboard menu), previous/next arrows shown only while the pointer
 * is over the bar, undo/redo buttons that follow the undo manager, A/B state slots with a copy
 * button, and two logo buttons. Notifications from the preset manager are filtered to its own
 * manager; on the message thread they rebuild the menu or the name at once, while on other threads
 * they go to the PresetChangeHandOver or to an atomic flag that the timer takes. The
 * look-and-feel, when it is a VantelLookAndFeel, creates the arrows and undo/redo buttons and lays
 * out and paints the bar, and colourChanged rebuilds the icon buttons in new colours.
 */
#include "framework/editor/PluginHeaderComponent.h"

#include "framework/core/PluginProcessor.h"
#include "framework/core/PresetFileManager.h"
#include "framework/editor/PluginEditor.h"
#include "framework/editor/PluginToolWindows.h"
#include "framework/editor/PresetFolderMenu.h"
#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/MarkedNameText.h"
#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "framework/gui/VantelColourIds.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/VectorIcons.h"

namespace vantel
{

namespace
{
    /** The path an icon button shows (its normal image), or an empty one. */
    juce::Path getIconPath (juce::Button* button)
    {
        // Any other kind of button, including a null pointer, falls through to the empty path.
        if (auto* drawableButton = dynamic_cast<juce::DrawableButton*> (button))
            if (auto* image = dynamic_cast<juce::DrawablePath*> (drawableButton->getNormalImage()))
                return image->getPath();

        return {};
    }
}

//==============================================================================
PluginHeaderComponent::PresetNameButton::PresetNameButton (PluginHeaderComponent& owner, const juce::String& text)
    : AnimatedTextButton ("presetNameButton"), header (owner)
{
    setButtonText (text);
}

PluginHeaderComponent::PresetNameButton::~PresetNameButton() = default;

void PluginHeaderComponent::PresetNameButton::mouseDown (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDown (e);
}

void PluginHeaderComponent::PresetNameButton::clicked (const juce::ModifierKeys& modifiers)
{
    // Right-clicking the name offers clipboard copy and paste; any other click opens the presets
    // menu.
    if (modifiers.isRightButtonDown())
        header.showClipboardMenu();
    else
        header.showPresetsMenu();
}

//==============================================================================
PluginHeaderComponent::SwitchActiveStateAction::SwitchActiveStateAction (PluginHeaderComponent& h)
    : header (&h)
{
}

bool PluginHeaderComponent::SwitchActiveStateAction::perform()
{
    // The header is held through a component pointer, so once it has been deleted the action does
    // nothing but still reports success.
    if (auto* h = header.getComponent())
        h->switchActiveState();

    return true;
}

bool PluginHeaderComponent::SwitchActiveStateAction::undo()
{
    // Switching is its own inverse: A active, perform gives B active, undo gives A active again.
    return perform();
}

//==============================================================================
PluginHeaderComponent::PluginHeaderComponent (juce::Component* editorComponent, PluginProcessor& p)
    : editor (editorComponent),
      undoManager (&p.getUndoManager()),
      presetManager (p.getPresetManager())
{
    // Keeps the undo/redo buttons in step with the undo manager; the destructor removes this
    // listener.
    undoManager->addChangeListener (this);

    // Empty paths still create both logo buttons (hidden), which resized and paint need before
    // they do anything.
    setLeftLogo ({});
    setRightLogo ({});

    stateAButton.reset (createIconButton (*this, VectorIcons::stateA(), findColour (VantelColourIds::iconColourId)));
    stateBButton.reset (createIconButton (*this, VectorIcons::stateB(), findColour (VantelColourIds::iconColourId)));
    copyButton.reset (createIconButton (*this, VectorIcons::copy(), findColour (VantelColourIds::iconColourId)));

    // Sharing a radio group keeps exactly one of A and B toggled on.
    for (auto* b : { stateAButton.get(), stateBButton.get() })
    {
        b->setTooltip (TRANS ("Switch between A/B states"));
        b->setClickingTogglesState (true);
        b->setRadioGroupId (stateButtonsRadioGroup);
    }

    // Slot A is shown as active at start.
    stateAButton->setToggleState (true, juce::dontSendNotification);
    copyButton->setTooltip (TRANS ("Copy the active state to the inactive one"));

    for (auto* b : { stateAButton.get(), stateBButton.get(), copyButton.get() })
    {
        b->setTriggeredOnMouseDown (true);
        b->addListener (this);
    }

    // Without a VantelLookAndFeel the arrows and undo/redo buttons stay null until colourChanged
    // finds one; resized and paint skip until then.
    if (auto* methods = getHeaderMethods())
        createMissingButtons (*methods);

    presetName = TRANS ("Presets") + "...";
    displayName = presetName;
    presetNameButton = std::make_unique<PresetNameButton> (*this, displayName);
    presetNameButton->animator.setComponent (presetNameButton.get(), 180);
    presetNameButton->setTriggeredOnMouseDown (true);
    MarkedNameText::setShownBy (*presetNameButton);
    addAndMakeVisible (*presetNameButton);

    rebuildPresetsMenu();
    clipboardMenu.addItem (CopyToClipboard, TRANS ("Copy to clipboard"));
    clipboardMenu.addItem (PasteFromClipboard, TRANS ("Paste from clipboard"));

    // The manager can be null; every handler below checks it before use.
    if (presetManager != nullptr)
        presetManager->addListener (this);

    // Applies the colours, rebuilds the icon buttons and runs the first layout.
    colourChanged();
    // The timer both tracks the pointer for the arrows and takes the dirty flag raised on other
    // threads.
    startTimer (pointerPollIntervalMs);
}

PluginHeaderComponent::~PluginHeaderComponent()
{
    // Stops the timer and pending async update first, so no callback runs while members are being
    // destroyed.
    stopTimer();
    cancelPendingUpdate();
    undoManager->removeChangeListener (this);

    if (presetManager != nullptr)
        presetManager->removeListener (this);

    // Some of these buttons stay null if no VantelLookAndFeel was ever set.
    for (auto* b : { stateAButton.get(), stateBButton.get(), copyButton.get(), undoButton.get(), redoButton.get(),
                     previousButton.get(), nextButton.get() })
        if (b != nullptr)
            b->removeListener (this);
}

PluginHeaderComponent::VantelLookAndFeelMethods* PluginHeaderComponent::getHeaderMethods()
{
    // Null when the look-and-feel is not a VantelLookAndFeel.
    return dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel());
}

void PluginHeaderComponent::createMissingButtons (VantelLookAndFeelMethods& methods)
{
    // Previous and next are always created together, so checking one covers both.
    if (previousButton == nullptr)
    {
        previousButton.reset (methods.createPreviousPresetButton (*this));
        nextButton.reset (methods.createNextPresetButton (*this));

        for (auto* b : { previousButton.get(), nextButton.get() })
        {
            // Added hidden; updatePointerOver shows them while the pointer is over the bar.
            addChildComponent (b);
            b->setVisible (arrowsShown);
            b->addListener (this);
        }
    }

    if (undoButton == nullptr)
    {
        undoButton.reset (methods.createUndoButton (*this));
        redoButton.reset (methods.createRedoButton (*this));
        undoButton->setTooltip (TRANS ("Undo"));
        redoButton->setTooltip (TRANS ("Redo"));

        for (auto* b : { undoButton.get(), redoButton.get() })
        {
            addAndMakeVisible (b);
            // Starts disabled; updateUndoRedoButtons then enables each one as the undo manager
            // allows.
            b->setEnabled (false);
            b->addListener (this);
        }

        updateUndoRedoButtons();
    }
}

//==============================================================================
void PluginHeaderComponent::setLeftLogo (const juce::Path& path)
{
    replaceLogo (leftLogoButton, leftLogoPath, path, true);
}

void PluginHeaderComponent::setRightLogo (const juce::Path& path)
{
    replaceLogo (rightLogoButton, rightLogoPath, path, false);
}

void PluginHeaderComponent::replaceLogo (ButtonPtr& button, juce::Path& storedPath, const juce::Path& newPath, bool left)
{
    // colourChanged passes the stored path itself, so assignment is skipped when both are the same
    // object.
    if (&storedPath != &newPath)
        storedPath = newPath;

    // The new button takes the old one's bounds so it sits in place before resized lays it out
    // again.
    const auto bounds = button != nullptr ? button->getBounds() : juce::Rectangle<int>();
    button.reset (createIconButton (*this, storedPath, findColour (VantelColourIds::logoColourId)));
    button->setName (left ? "leftLogoButton" : "rightLogoButton");
    button->setBounds (bounds);
    // An empty path leaves the logo hidden.
    button->setVisible (! storedPath.isEmpty());

    // The callback is looked up at click time, so leftLogoClicked or rightLogoClicked may be set
    // after the logo.
    button->onClick = [this, left]
    {
        const auto& callback = left ? leftLogoClicked : rightLogoClicked;

        if (callback)
            callback();
    };

    resized();
}

//==============================================================================
void PluginHeaderComponent::rebuildPresetsMenu()
{
    presetChanges.menuRebuilt();
    presetsMenu.clear();
    // Cleared so that an Init result is honoured only when this build listed Init.
    initAvailable = false;

    // Save is enabled only while a user preset is current.
    presetsMenu.addItem (Save, TRANS ("Save"), currentIsUserPreset);
    presetsMenu.addItem (SaveAs, TRANS ("Save as") + "...");
    // Counts the fixed items: 2, then 3 with Init, then 2 more for Browse and Freezer; restart
    // gets one more, e.g. 6 with Init listed and 5 without.
    int itemCount = 2;

    if (presetManager != nullptr && presetManager->isValidPreset (presetManager->getInitPresetFile()))
    {
        initAvailable = true;
        presetsMenu.addSeparator();
        presetsMenu.addItem (Init, TRANS ("Init"));
        ++itemCount;
    }

    presetsMenu.addSeparator();
    presetsMenu.addItem (Browse, TRANS ("Browse") + "...");
    presetsMenu.addItem (Freezer, TRANS ("Freezer") + "...");
    itemCount += 2;

    folderMenu.restart (itemCount + 1, currentPresetPath,
                        presetManager != nullptr ? presetManager->getInitPresetFile() : juce::File());

    if (presetManager == nullptr)
        return;

    // Sections come in this order: user, factory, designers.
    folderMenu.addSections (presetsMenu, { { presetManager->getUserFolder(), "USER Presets:" },
                                           { presetManager->getFactoryFolder(), "FACTORY Presets:" },
                                           { presetManager->getDesignersFolder(), "DESIGNERS Presets:" } });
}

void PluginHeaderComponent::showPresetsMenu()     { showMenu (presetsMenu, true); }
void PluginHeaderComponent::showClipboardMenu()   { showMenu (clipboardMenu, false); }

void PluginHeaderComponent::showMenu (juce::PopupMenu& menu, bool presets)
{
    PresetFolderMenu::showUnder (menu, *presetNameButton, editor, *this, [this, presets] (int result)
    {
        if (presets)
            handlePresetsMenuResult (result);
        else
            handleClipboardMenuResult (result);
    });
}

void PluginHeaderComponent::handlePresetsMenuResult (int result)
{
    auto* pluginEditor = findParentComponentOfClass<PluginEditor>();

    // A result of 0 means the menu was dismissed without a choice.
    if (result == 0 || pluginEditor == nullptr || presetManager == nullptr)
        return;

    auto* windows = pluginEditor->getToolWindows();

    switch (result)
    {
        case Save:
            // Saving over a preset is offered only for a current user preset with a known path.
            if (windows != nullptr && currentIsUserPreset && currentPresetPath.isNotEmpty())
                windows->showUpdatePresetConfirmation (currentPresetPath);
            return;

        case SaveAs:
            if (windows != nullptr)
                windows->showSavePresetWindow();
            return;

        case Browse:
            if (windows != nullptr)
                windows->showPresetsBrowser();
            return;

        case Freezer:
            if (windows != nullptr)
                windows->showFreezerWindow();
            return;

        default:
            break;
    }

    // An Init result from a menu built without Init falls through to the folder lookup.
    if (result == Init && initAvailable)
    {
        presetManager->loadPresetFile (presetManager->getInitPresetFile(), undoManager);
        return;
    }

    // Any other id is looked up in the folder menu; a default File means it names no preset, so
    // nothing loads.
    const auto file = folderMenu.getFileOf (result);

    if (file != juce::File())
        presetManager->loadPresetFile (file, undoManager);
}

void PluginHeaderComponent::handleClipboardMenuResult (int result)
{
    if (presetManager == nullptr)
        return;

    if (result == CopyToClipboard)
        presetManager->copyToClipboard();
    else if (result == PasteFromClipboard)
        presetManager->pasteFromClipboard();
}

//==============================================================================
void PluginHeaderComponent::buttonClicked (juce::Button* button)
{
    // Undo and redo need only the undo manager, so they are handled before the preset-manager
    // check.
    if (button == undoButton.get())
    {
        undoManager->undo();
        return;
    }

    if (button == redoButton.get())
    {
        undoManager->redo();
        return;
    }

    if (presetManager == nullptr)
        return;

    if (button == previousButton.get())
    {
        presetManager->stepPreset (-1);
    }
    else if (button == nextButton.get())
    {
        presetManager->stepPreset (1);
    }
    else if (button == copyButton.get())
    {
        copyActiveStateToInactive();
    }
    else if (button == stateAButton.get() || button == stateBButton.get())
    {
        // Only the button left toggled on acts; a click that leaves it off does nothing.
        if (! button->getToggleState())
            return;

        const bool clickedA = button == stateAButton.get();

        // Choosing the inactive slot becomes its own undoable transaction; clicking the active one
        // triggers the other button, which comes back here and switches.
        if (clickedA != stateAActive)
        {
            undoManager->beginNewTransaction();
            undoManager->perform (new SwitchActiveStateAction (*this));
        }
        else
        {
            // A click on the active state switches to the other one.
            (clickedA ? stateBButton : stateAButton)->triggerClick();
        }
    }
}

void PluginHeaderComponent::switchActiveState()
{
    // Flipped first, so leaving and entering follow the new value: with A active before, leaving
    // is stateAxml and entering stateBxml.
    stateAActive = ! stateAActive;

    auto& leaving = stateAActive ? stateBxml : stateAxml;
    auto& entering = stateAActive ? stateAxml : stateBxml;

    if (presetManager != nullptr)
    {
        // Cleared before saving so the slot holds only the latest state, not one appended to an
        // older one.
        leaving.deleteAllChildElements();
        presetManager->saveStateXml (leaving);

        // A slot never left yet holds nothing: the live state stays, so B starts as a copy of A.
        if (entering.getNumChildElements() > 0)
            presetManager->loadStateXml (entering, {});
    }

    // No notification, so these calls do not re-enter buttonClicked.
    stateAButton->setToggleState (stateAActive, juce::dontSendNotification);
    stateBButton->setToggleState (! stateAActive, juce::dontSendNotification);
}

void PluginHeaderComponent::copyActiveStateToInactive()
{
    // The live state, as a switch would store it: the active slot's own element is only the
    // state it held when it was last left.
    auto& inactive = stateAActive ? stateBxml : stateAxml;
    // Reached only from buttonClicked, after its check that the manager exists.
    inactive.deleteAllChildElements();
    presetManager->saveStateXml (inactive);
}

//==============================================================================
void PluginHeaderComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateUndoRedoButtons();
}

void PluginHeaderComponent::updateUndoRedoButtons()
{
    // Undo and redo are offered only while the bar (judged by the name button) is enabled.
    const bool barEnabled = presetNameButton != nullptr && presetNameButton->isEnabled();

    if (undoButton != nullptr)
        undoButton->setEnabled (barEnabled && undoManager->canUndo());

    if (redoButton != nullptr)
        redoButton->setEnabled (barEnabled && undoManager->canRedo());
}

void PluginHeaderComponent::enablementChanged()
{
    updateUndoRedoButtons();
    repaint();
}

//==============================================================================
bool PluginHeaderComponent::isManagerOf (PresetFileManager* manager) const noexcept
{
    // A null manager never matches, even when this header has none.
    return manager != nullptr && manager == presetManager;
}

// The menu reads every preset file: a change reported on another thread is handed over to the
// message thread, where a burst of them leads to a few rebuilds.
void PluginHeaderComponent::menuPresetsChanged()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        rebuildPresetsMenu();
    else
        presetChanges.menuChanged();
}

void PluginHeaderComponent::presetSaved (PresetFileManager* m, const juce::File&, const juce::String&)
{
    if (isManagerOf (m))
        menuPresetsChanged();
}

void PluginHeaderComponent::presetLoaded (PresetFileManager* m, const juce::File& file, const juce::String& name)
{
    if (! isManagerOf (m))
        return;

    // A host may restore a state, which loads a preset, on a thread of its own: the texts and the
    // menu change on the message thread only, and only the latest of many such loads is shown.
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        // The hand-over later runs showLoadedPreset and rebuilds the menu on the message thread.
        presetChanges.presetLoaded (file, name);
        return;
    }

    showLoadedPreset (file, name);
    rebuildPresetsMenu();
}

void PluginHeaderComponent::showLoadedPreset (const juce::File& file, const juce::String& name)
{
    currentPresetPath = file.getFullPathName();
    presetName = name;
    // The name text and tooltip are rebuilt later on the message thread, reading the state set
    // here.
    triggerAsyncUpdate();
    currentIsUserPreset = presetManager != nullptr && PresetFolderMenu::isUserPreset (*presetManager, file);
}

void PluginHeaderComponent::factoryPresetsChanged (PresetFileManager* m)    { if (isManagerOf (m)) menuPresetsChanged(); }
void PluginHeaderComponent::designersPresetsChanged (PresetFileManager* m)  { if (isManagerOf (m)) menuPresetsChanged(); }
void PluginHeaderComponent::userPresetsChanged (PresetFileManager* m)       { if (isManagerOf (m)) menuPresetsChanged(); }

void PluginHeaderComponent::presetRenamed (PresetFileManager* m, const juce::File&, const juce::File&)
{
    if (isManagerOf (m))
        menuPresetsChanged();
}

void PluginHeaderComponent::bankCreated (PresetFileManager* m, const juce::File&)
{
    if (isManagerOf (m))
        menuPresetsChanged();
}

void PluginHeaderComponent::presetDeleted (PresetFileManager* m, const juce::File& file, const juce::String&)
{
    if (! isManagerOf (m))
        return;

    // Only the deletion of the current preset resets the name; any deletion rebuilds the menu.
    if (file.getFullPathName() == currentPresetPath)
    {
        // The name goes with the file: a later change must not bring it back with a dirty mark.
        presetName = TRANS ("Presets") + "...";
        currentPresetPath.clear();
        currentIsUserPreset = false;
        setPresetNameText();
    }

    rebuildPresetsMenu();
}

void PluginHeaderComponent::dirtyStateChanged (PresetFileManager* m, const juce::File& file, bool)
{
    if (! isManagerOf (m))
        return;

    // Any thread: the text is built on the message thread from the manager's own flag, so a
    // late notification can never leave a stale mark behind.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // Only a change for the current preset's file affects the shown mark.
        if (file.getFullPathName() == currentPresetPath)
            triggerAsyncUpdate();

        return;
    }

    // Off the message thread only the flag is raised; the next timer tick builds the text.
    textUpdatePending.store (true);
}

void PluginHeaderComponent::setPresetNameText()
{
    // No preset current means no dirty mark, whatever the manager reports.
    const bool dirty = currentPresetPath.isNotEmpty() && presetManager != nullptr && presetManager->isDirty();
    displayName = MarkedNameText::withMark (presetName, dirty);
    presetNameButton->setButtonText (displayName);
}

void PluginHeaderComponent::handleAsyncUpdate()
{
    setPresetNameText();

    juce::String description;

    if (currentPresetPath.isNotEmpty() && presetManager != nullptr)
    {
        const juce::File current (currentPresetPath);

        if (presetManager->isValidPreset (current))
            description = presetManager->getDescriptionOfFile (current).replaceCharacters ("\r\n", "  ");
    }

    // With name "Pad" and description "Soft", the tooltip is "**Pad** : Soft"; no description
    // gives an empty tooltip.
    const auto tooltip = description.isNotEmpty() ? "**" + displayName + "** : " + description : juce::String();

    // The cast gives the initializer list a single element type.
    for (auto* b : { (juce::Button*) presetNameButton.get(), previousButton.get(), nextButton.get() })
        if (b != nullptr)
            b->setTooltip (tooltip);
}

//==============================================================================
void PluginHeaderComponent::timerCallback()
{
    // exchange clears the flag in one step, so a flag raised after it is kept for the next tick.
    if (textUpdatePending.exchange (false))
        handleAsyncUpdate();

    updatePointerOver();
}

bool PluginHeaderComponent::isPointerOverBar() const
{
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
    {
        auto* under = source.getComponentUnderMouse();

        // A touch source counts only while it drags, not merely by being over the bar.
        if (under != nullptr && (under == this || isParentOf (under)) && (! source.isTouch() || source.isDragging()))
            return true;
    }

    return false;
}

void PluginHeaderComponent::updatePointerOver()
{
    // Arrows stay hidden while the bar is disabled.
    const bool show = isPointerOverBar() && presetNameButton->isEnabled();

    // Without a change nothing is shown, hidden or repainted.
    if (show == arrowsShown)
        return;

    arrowsShown = show;

    for (auto* b : { previousButton.get(), nextButton.get() })
        if (b != nullptr)
            b->setVisible (show);

    repaint();
}

//==============================================================================
void PluginHeaderComponent::lookAndFeelChanged()
{
    // Both menus draw with the header's current look-and-feel.
    presetsMenu.setLookAndFeel (&getLookAndFeel());
    clipboardMenu.setLookAndFeel (&getLookAndFeel());
}

void PluginHeaderComponent::recreateIconButton (ButtonPtr& button, juce::Colour colour)
{
    if (button == nullptr)
        return;

    auto& old = *button;
    // The new button copies the old one's state, listener and bounds before replacing it.
    ButtonPtr fresh (createIconButton (*this, getIconPath (&old), colour));

    fresh->setClickingTogglesState (old.getClickingTogglesState());
    fresh->setToggleState (old.getToggleState(), juce::dontSendNotification);
    fresh->setTooltip (old.getTooltip());
    fresh->setRadioGroupId (old.getRadioGroupId(), juce::dontSendNotification);
    fresh->setTriggeredOnMouseDown (old.getTriggeredOnMouseDown());
    fresh->setEnabled (old.isEnabled());
    fresh->setVisible (old.isVisible());
    fresh->setBounds (old.getBounds());

    old.removeListener (this);
    fresh->addListener (this);
    // The old button is destroyed here, after its listener was removed; old must not be used past
    // this point.
    button = std::move (fresh);
}

void PluginHeaderComponent::recreateNavigationButtons (VantelLookAndFeelMethods& methods)
{
    // The arrows share the name button's tooltip, as handleAsyncUpdate sets it.
    const auto tooltip = presetNameButton != nullptr ? presetNameButton->getTooltip() : juce::String();

    for (auto [button, next] : { std::pair { &previousButton, false }, std::pair { &nextButton, true } })
    {
        if (*button != nullptr)
            (*button)->removeListener (this);

        button->reset (next ? methods.createNextPresetButton (*this) : methods.createPreviousPresetButton (*this));
        // Added hidden unless the pointer is over the bar.
        addChildComponent (button->get());
        (*button)->setVisible (arrowsShown);
        (*button)->setTooltip (tooltip);
        (*button)->addListener (this);
    }
}

void PluginHeaderComponent::colourChanged()
{
    // The pressed icon colour also serves as the text-on colour and the menu highlight text
    // colour.
    const auto downColour = findColour (VantelColourIds::iconDownColourId);
    setColour (juce::TextButton::textColourOnId, downColour);

    // The menu highlight changes only when the look-and-feel is a PluginHeaderLookAndFeel.
    if (auto* headerLookAndFeel = dynamic_cast<PluginHeaderLookAndFeel*> (&getLookAndFeel()))
        headerLookAndFeel->setColour (juce::PopupMenu::highlightedTextColourId, downColour);

    // Recreates the logos in the current logo colour; an empty path keeps the existing hidden
    // button.
    if (! leftLogoPath.isEmpty())
        setLeftLogo (leftLogoPath);

    if (! rightLogoPath.isEmpty())
        setRightLogo (rightLogoPath);

    if (auto* methods = getHeaderMethods())
    {
        // Missing buttons are created first; recreateIconButton skips any button still null.
        createMissingButtons (*methods);
        recreateNavigationButtons (*methods);

        const auto iconColour = findColour (VantelColourIds::iconColourId);

        for (auto* button : { &undoButton, &redoButton, &stateAButton, &stateBButton, &copyButton })
            recreateIconButton (*button, iconColour);
    }

    if (presetNameButton != nullptr)
    {
        const auto bar = findColour (VantelColourIds::barBackgroundColourId);
        // A button fill slightly off the bar colour so the name and arrows stand out from it.
        const auto buttonColour = bar.contrasting (0.05f);

        presetNameButton->setColour (juce::TextButton::textColourOffId, findColour (VantelColourIds::barTextColourId));
        presetNameButton->setColour (juce::TextButton::buttonOnColourId, bar);
        presetNameButton->setColour (juce::TextButton::buttonColourId, buttonColour);

        for (auto* b : { previousButton.get(), nextButton.get() })
            if (b != nullptr)
                b->setColour (juce::TextButton::buttonColourId, buttonColour);
    }

    repaint();
    // Lays out the recreated buttons.
    resized();
}

//==============================================================================
void PluginHeaderComponent::resized()
{
    auto* methods = getHeaderMethods();

    // Layout needs every button; checking previous and undo stands for next and redo, created in
    // pairs.
    if (methods == nullptr || presetNameButton == nullptr || previousButton == nullptr || undoButton == nullptr
        || leftLogoButton == nullptr || rightLogoButton == nullptr)
        return;

    methods->layoutPluginHeader (*this, *leftLogoButton, *rightLogoButton, *presetNameButton, *previousButton,
                                 *nextButton, *undoButton, *redoButton, *stateAButton, *stateBButton, *copyButton,
                                 nullptr);
}

void PluginHeaderComponent::paint (juce::Graphics& g)
{
    auto* methods = getHeaderMethods();

    // Drawing needs the same buttons as layout, so it skips until all exist.
    if (methods == nullptr || presetNameButton == nullptr || previousButton == nullptr || undoButton == nullptr
        || leftLogoButton == nullptr || rightLogoButton == nullptr)
        return;

    methods->drawPluginHeaderBackground (g, *this, *leftLogoButton, *rightLogoButton, *presetNameButton,
                                         *previousButton, *nextButton, *undoButton, *redoButton);
}

} // namespace vantel
