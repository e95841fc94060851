/*
 * Runs the plug-in editor's footer bar: a MIDI on/off switch, a MIDI menu button that shows the
 * current MIDI-mapping preset with a dirty mark, a blinking stop-learn button, freezer and
 * preferences icon buttons and a tooltip display. The footer listens to the processor (MIDI
 * switch, channel) and to the MIDI preset manager (saves, renames, loads, deletions, dirty state).
 * Changes reported off the message thread go into atomic flags or presetChanges instead of
 * touching components. The pending-text poll later applies the two flags on the message thread.
 * Menu choices go to the processor, to the tool windows of the enclosing PluginEditor, or to the
 * manager. A confirmation window over the editor asks before saving over the current preset, and
 * the layout and background come from VantelLookAndFeel methods.
 */
#include "framework/editor/PluginFooterComponent.h"

#include "framework/core/PresetFileManager.h"
#include "framework/editor/PluginEditor.h"
#include "framework/editor/PluginToolWindows.h"
#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/MarkedNameText.h"
#include "framework/gui/VantelColourIds.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/VectorIcons.h"

namespace vantel
{

namespace
{
    // The menu button's text before any preset is loaded, and the text it returns to when the
    // current preset's file is deleted.
    const juce::String midiMenuText ("MIDI...");

    bool isOnMessageThread()
    {
        // False also when no MessageManager exists, so such calls are treated like calls from
        // another thread.
        return juce::MessageManager::existsAndIsCurrentThread();
    }
}

//==============================================================================
void PluginFooterComponent::PendingTextPoll::timerCallback()
{
    // exchange reads and clears the flag in one step, so a flag set by another thread in between
    // is not lost. The switch then follows the processor's current value rather than the reported
    // one, so several changes collapse into the latest.
    if (footer.midiSwitchPending.exchange (false))
        footer.followMidiSwitch (footer.processor.isMidiEnabled());

    // handleAsyncUpdate rebuilds the text from the manager's own dirty flag, so how many reports
    // came in does not matter.
    if (footer.textUpdatePending.exchange (false))
        footer.handleAsyncUpdate();
}

//==============================================================================
PluginFooterComponent::PluginFooterComponent (juce::Component* editorComponent, PluginProcessor& p)
    : processor (p),
      editor (editorComponent),
      midiManager (p.getMidiPresetManager()),
      midiChannel (p.getMidiChannel())
{
    addAndMakeVisible (tooltipDisplay);

    midiSwitch = makeIconButton (VectorIcons::midi());
    midiSwitch->setClickingTogglesState (true);
    // dontSendNotification keeps buttonClicked from running and writing the same value back to the
    // processor.
    midiSwitch->setToggleState (processor.isMidiEnabled(), juce::dontSendNotification);
    updateSwitchTooltip();

    freezerButton = makeIconButton (VectorIcons::freezer());
    freezerButton->setTooltip (TRANS ("Freeze Parameters") + "...");
    preferencesButton = makeIconButton (VectorIcons::preferences());
    preferencesButton->setTooltip (TRANS ("Preferences") + "...");

    for (auto* b : { midiSwitch.get(), freezerButton.get(), preferencesButton.get() })
        b->addListener (this);

    midiMenuButton = std::make_unique<juce::TextButton> (midiMenuText, juce::String());
    midiMenuButton->setButtonText (midiMenuText);
    MarkedNameText::setShownBy (*midiMenuButton);
    stopLearnButton = std::make_unique<juce::TextButton> (TRANS ("Stop Midi Learn"));

    for (auto* b : { midiMenuButton.get(), stopLearnButton.get() })
    {
        // Hidden at first; updateMidiControls decides which of the two shows.
        addChildComponent (b);
        b->addListener (this);
    }

    // presetText is the name without the dirty mark, and displayText is what the button shows.
    presetText = midiMenuText;
    displayText = midiMenuText;
    rebuildMidiMenu();

    confirmationDialog = std::make_unique<ConfirmDialogComponent> (TRANS ("Update midi preset with current mapping") + "?",
                                                                   TRANS ("cancel"), TRANS ("ok"));
    confirmationDialog->addListener (this);

    // Centred on the editor and blocking its other controls while it shows. A footer without an
    // editor blocks itself, which also keeps the window off the desktop.
    confirmationWindow = std::make_unique<NonModalTopWindow> (TRANS ("Save Preset"), juce::Colour (0xffd3d3d3),
                                                              confirmationDialog.get(), editor, true,
                                                              editor != nullptr ? editor : this);
    // Fixed-size dialog without title-bar buttons, so it can only be closed through its cancel and
    // ok buttons.
    confirmationWindow->setTitleBarButtonsRequired (0, false);
    confirmationWindow->setResizable (false, false);
    // The on-screen minimums equal the window's own 300 x 130 size (130 for top and bottom, 300
    // for left and right), so a drag cannot move any part of it off screen.
    windowConstrainer.setMinimumOnscreenAmounts (130, 300, 130, 300);
    confirmationWindow->setConstrainer (&windowConstrainer);
    confirmationWindow->setSize (300, 130);

    // A hidden child of the editor, so it can be centred over it; without an editor the window is
    // not added anywhere.
    if (editor != nullptr)
        editor->addChildComponent (*confirmationWindow);

    // The processor may have no MIDI preset manager; every later use checks for null.
    if (midiManager != nullptr)
        midiManager->addListener (this);

    // Builds the icon buttons again in the look-and-feel's colours; this does nothing unless the
    // look-and-feel is a VantelLookAndFeel.
    colourChanged();
    processor.addListener (this);

    updateMidiControls();
    setOpaque (true);
    // Polls the atomic flags set by other threads.
    pendingTextPoll.startTimer (pendingTextPollMs);
}

PluginFooterComponent::~PluginFooterComponent()
{
    // Listeners, timers and the pending async update are removed first, so no callback reaches a
    // footer that is partly destroyed.
    processor.removeListener (this);
    stopTimer();
    pendingTextPoll.stopTimer();
    cancelPendingUpdate();

    // The casts give the initializer list a single element type.
    for (auto* b : { midiSwitch.get(), freezerButton.get(), preferencesButton.get(),
                     (juce::Button*) midiMenuButton.get(), (juce::Button*) stopLearnButton.get() })
        b->removeListener (this);

    if (midiManager != nullptr)
        midiManager->removeListener (this);

    confirmationDialog->removeListener (this);
    // The dialog is detached before the window is destroyed, because the dialog is owned by
    // confirmationDialog and is destroyed after the window.
    confirmationWindow->clearContentComponent();
    confirmationWindow.reset();
    confirmationDialog.reset();
}

bool PluginFooterComponent::hasFrameworkParameters()
{
    // The MIDI controls show only when the processor has parameters.
    return processor.getParamSet().size() > 0;
}

PluginFooterComponent::VantelLookAndFeelMethods* PluginFooterComponent::getFooterMethods()
{
    // Null when the look-and-feel is not a VantelLookAndFeel; resized and paint then do nothing.
    return dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel());
}

//==============================================================================
PluginFooterComponent::ButtonPtr PluginFooterComponent::makeIconButton (const juce::Path& path)
{
    auto makeImage = [&path] (juce::Colour fill)
    {
        juce::DrawablePath image;
        image.setPath (path);
        image.setFill (fill);
        return image;
    };

    // The colours are fixed into the drawables here, so a colour change needs new buttons (see
    // recreateIconButton).
    const auto normal = makeImage (findColour (VantelColourIds::iconColourId));
    const auto over = makeImage (findColour (VantelColourIds::iconOverColourId));
    // The pressed image gets a 1-pixel outline in the bar's background colour.
    auto down = makeImage (findColour (VantelColourIds::iconDownColourId));
    down.setStrokeFill (findColour (VantelColourIds::barBackgroundColourId));
    down.setStrokeType (juce::PathStrokeType (1.0f));

    auto button = std::make_unique<AnimatedDrawableButton> (juce::String());
    button->animator.setComponent (button.get(), 180);
    button->animator.enterDuration = 90;
    button->animator.enterElapsed = 90;
    // The pressed image also serves as the toggled-on image; DrawableButton copies the images, so
    // the locals may go out of scope.
    button->setImages (&normal, &over, &down, nullptr, &down);
    addAndMakeVisible (*button);
    return button;
}

void PluginFooterComponent::recreateIconButton (ButtonPtr& button, const juce::Path& path)
{
    // The state the user or learn mode set on the old button is carried over, so the swap is
    // invisible apart from the colours.
    auto fresh = makeIconButton (path);

    if (button != nullptr)
    {
        auto& old = *button;
        fresh->setClickingTogglesState (old.getClickingTogglesState());
        fresh->setToggleState (old.getToggleState(), juce::dontSendNotification);
        fresh->setTooltip (old.getTooltip());
        fresh->setRadioGroupId (old.getRadioGroupId(), juce::dontSendNotification);
        // Learn mode disables these buttons; a colour change during it must not enable them.
        fresh->setEnabled (old.isEnabled());
        fresh->setBounds (old.getBounds());
        // The old button is deleted when the pointer is replaced below, and that also removes it
        // from the footer.
        old.removeListener (this);
    }

    fresh->addListener (this);
    button = std::move (fresh);
}

//==============================================================================
void PluginFooterComponent::updateSwitchTooltip()
{
    // The tooltip names what a click will do, not the current state.
    midiSwitch->setTooltip (midiSwitch->getToggleState() ? TRANS ("Disable MIDI") : TRANS ("Enable MIDI"));
}

void PluginFooterComponent::updateMidiControls()
{
    // For example, with parameters, learn mode off and the switch on, the switch and the menu
    // button show. With learn mode on, only the switch and the stop button show; without
    // parameters, none of the three shows.
    const bool withParameters = hasFrameworkParameters();

    midiSwitch->setVisible (withParameters);
    midiMenuButton->setVisible (withParameters && ! learnMode && midiSwitch->getToggleState());
    stopLearnButton->setVisible (withParameters && learnMode);
    // Visibility changes the layout, which the look-and-feel computes in resized.
    resized();
    repaint();
}

void PluginFooterComponent::setMidiLearnMode (bool shouldLearn)
{
    learnMode = shouldLearn;

    // The editor pointer may be any component; only a PluginEditor is told.
    if (auto* pluginEditor = dynamic_cast<PluginEditor*> (editor))
        pluginEditor->setMidiLearnMode (shouldLearn);

    // Within the footer, only the stop button can end learn mode; the processor switching MIDI off
    // also ends it (followMidiSwitch).
    for (auto* b : { midiSwitch.get(), freezerButton.get(), preferencesButton.get(), (juce::Button*) midiMenuButton.get() })
        b->setEnabled (! shouldLearn);

    updateMidiControls();

    if (shouldLearn)
    {
        // The first tick therefore shows the active colour.
        blinkPhase = false;
        startTimer (blinkIntervalMs);
    }
    else
    {
        stopTimer();
        // The blink may have stopped on the active colour.
        stopLearnButton->setColour (juce::TextButton::textColourOffId, findColour (VantelColourIds::barTextColourId));
    }
}

void PluginFooterComponent::timerCallback()
{
    stopLearnButton->setColour (juce::TextButton::textColourOffId,
                                findColour (blinkPhase ? VantelColourIds::barTextColourId
                                                       : VantelColourIds::barActiveColourId));
    blinkPhase = ! blinkPhase;
}

//==============================================================================
void PluginFooterComponent::rebuildMidiMenu()
{
    // midiChannel is re-read so the ticked channel item matches the processor.
    presetChanges.menuRebuilt();
    midiChannel = processor.getMidiChannel();
    midiMenu.clear();

    juce::PopupMenu input;
    // IDs: AllChannels for channel 0 (all) and AllChannels + n for channel n. Choosing channel 5
    // returns AllChannels + 5, and handleMidiMenuResult subtracts AllChannels to set channel 5.
    input.addItem (AllChannels, TRANS ("All Channels"), true, midiChannel == 0);

    for (int n = 1; n <= 16; ++n)
        input.addItem (AllChannels + n, TRANS ("Channel") + " " + juce::String (n), true, midiChannel == n);

    midiMenu.addSubMenu (TRANS ("Input"), input);
    midiMenu.addSeparator();
    midiMenu.addItem (MidiLearn, TRANS ("MIDI Learn") + "...");
    midiMenu.addSeparator();
    // Save is enabled only while the current preset is a user preset.
    midiMenu.addItem (Save, TRANS ("Save"), currentIsUserPreset);
    midiMenu.addItem (SaveAs, TRANS ("Save as") + "...");
    midiMenu.addSeparator();
    midiMenu.addItem (Browse, TRANS ("Browse") + "...");

    // Preset items are numbered from FirstPreset, after the command IDs.
    folderMenu.restart (FirstPreset, currentPresetPath);

    // Without a manager, the menu keeps its channel and command items but lists no presets.
    if (midiManager == nullptr)
        return;

    folderMenu.addSections (midiMenu, { { midiManager->getUserFolder(), "USER Presets:" },
                                        { midiManager->getFactoryFolder(), "FACTORY Presets:" } });
}

void PluginFooterComponent::showMidiMenu()
{
    // The menu shows asynchronously; the choice arrives in the callback.
    PresetFolderMenu::showUnder (midiMenu, *midiMenuButton, editor, *this,
                                 [this] (int result) { handleMidiMenuResult (result); });
}

void PluginFooterComponent::handleMidiMenuResult (int result)
{
    // 0 means the menu was dismissed without a choice.
    if (result == 0)
        return;

    if (result >= AllChannels && result <= Channel16)
    {
        processor.setMidiChannel (result - AllChannels);
        return;
    }

    // The tool windows are looked up through the enclosing PluginEditor, not through the editor
    // pointer; outside one, Save as and Browse do nothing.
    auto* pluginEditor = findParentComponentOfClass<PluginEditor>();
    auto* windows = pluginEditor != nullptr ? pluginEditor->getToolWindows() : nullptr;

    switch (result)
    {
        case MidiLearn:
            setMidiLearnMode (true);
            return;

        case Save:
            showConfirmation();
            return;

        case SaveAs:
            if (windows != nullptr)
                windows->showSaveMidiPresetWindow();
            return;

        case Browse:
            if (windows != nullptr)
                windows->showMidiPresetsBrowser();
            return;

        default:
            break;
    }

    // Any other ID is taken as a preset item; an ID that maps to no file yields an empty File and
    // is ignored.
    const auto file = folderMenu.getFileOf (result);

    if (midiManager != nullptr && file != juce::File())
        midiManager->loadPresetFile (file, nullptr);
}

//==============================================================================
void PluginFooterComponent::showConfirmation()
{
    // There is nothing to save over without a current preset.
    if (currentPresetPath.isEmpty())
        return;

    // What the window asks about is what "ok" saves over, whatever becomes current meanwhile.
    confirmationPresetPath = currentPresetPath;

    confirmationWindow->showWindow (true);
}

void PluginFooterComponent::confirmDialogClosed (ConfirmDialogComponent* dialog, bool cancelled)
{
    // Other dialogs this footer might listen to are ignored.
    if (dialog != confirmationDialog.get())
        return;

    confirmationWindow->showWindow (false);

    // This path is still set when the preset was deleted while the window showed, so the save then
    // writes that path again.
    if (cancelled || midiManager == nullptr || confirmationPresetPath.isEmpty())
        return;

    // A failed save is reported through the tool windows only when the footer sits inside a
    // PluginEditor that has them.
    if (! midiManager->savePresetFile (juce::File (confirmationPresetPath)))
        if (auto* pluginEditor = findParentComponentOfClass<PluginEditor>())
            if (auto* windows = pluginEditor->getToolWindows())
                windows->showSaveMidiPresetFailed();
}

//==============================================================================
void PluginFooterComponent::buttonClicked (juce::Button* button)
{
    if (button == midiMenuButton.get())
    {
        showMidiMenu();
    }
    else if (button == stopLearnButton.get())
    {
        setMidiLearnMode (false);
    }
    else if (button == midiSwitch.get())
    {
        // The click has already flipped the toggle state, so this is the new value.
        const bool on = midiSwitch->getToggleState();

        // Turning MIDI off ends learn mode, and the stop button then hides.
        if (! on)
            setMidiLearnMode (false);

        updateMidiControls();
        updateSwitchTooltip();
        // Both MIDI input and program changes follow the one switch.
        processor.setMidiEnabled (on);
        processor.setMidiProgramChangeEnabled (on);
    }
    else if (button == freezerButton.get())
    {
        if (auto* pluginEditor = findParentComponentOfClass<PluginEditor>())
            if (auto* windows = pluginEditor->getToolWindows())
                windows->showFreezerWindow();
    }
    else if (button == preferencesButton.get())
    {
        // Nothing happens when the owner has not set the callback.
        if (preferencesClicked)
            preferencesClicked();
    }
}

//==============================================================================
// A host may restore a state, which sets the MIDI switches, on a thread of its own: the controls
// follow on the message thread.
void PluginFooterComponent::midiEnabledChanged (PluginProcessor*, bool enabled)
{
    if (! isOnMessageThread())
    {
        // Only a flag is kept; the poll later reads the processor's value then, not this one.
        midiSwitchPending.store (true);
        return;
    }

    followMidiSwitch (enabled);
}

void PluginFooterComponent::followMidiSwitch (bool enabled)
{
    midiSwitch->setToggleState (enabled, juce::dontSendNotification);
    updateSwitchTooltip();

    // MIDI switched off in the processor also ends learn mode started from the footer.
    if (! enabled && learnMode)
        setMidiLearnMode (false);

    updateMidiControls();
}

void PluginFooterComponent::midiChannelChanged (PluginProcessor*, int)
{
    // The channel's tick in the menu must move; the same thread hand-over applies.
    menuPresetsChanged();
}

// The menu reads the MIDI-mapping preset files: a change reported on another thread is handed
// over to the message thread, where a burst of them leads to a few rebuilds.
void PluginFooterComponent::menuPresetsChanged()
{
    if (isOnMessageThread())
        rebuildMidiMenu();
    else
        presetChanges.menuChanged();
}

//==============================================================================
bool PluginFooterComponent::isManagerOf (PresetFileManager* manager) const noexcept
{
    // A null manager never matches, even when the footer has none.
    return manager != nullptr && manager == midiManager;
}

void PluginFooterComponent::presetSaved (PresetFileManager* m, const juce::File&, const juce::String&)
{
    if (isManagerOf (m))
        menuPresetsChanged();
}

void PluginFooterComponent::presetRenamed (PresetFileManager* m, const juce::File&, const juce::File&)
{
    if (isManagerOf (m))
        menuPresetsChanged();
}

void PluginFooterComponent::bankCreated (PresetFileManager* m, const juce::File&)
{
    if (isManagerOf (m))
        menuPresetsChanged();
}

void PluginFooterComponent::presetLoaded (PresetFileManager* m, const juce::File& file, const juce::String& name)
{
    if (! isManagerOf (m))
        return;

    // A host may restore a state, which loads a preset, on a thread of its own: the texts and the
    // menu change on the message thread only, and only the latest of many such loads is shown
    // (with the manager's dirty state as it is then).
    if (! isOnMessageThread())
    {
        // Only recorded here; no component is touched off the message thread.
        presetChanges.presetLoaded (file, name);
        return;
    }

    // Sets the unmarked name, the current path and whether the preset is a user preset (which
    // enables Save).
    showLoadedPreset (file, name);

    // The manager sends the new preset's dirty state right after this; until then it is clean.
    displayText = presetText;
    midiMenuButton->setButtonText (displayText);
    rebuildMidiMenu();
}

void PluginFooterComponent::showLoadedPreset (const juce::File& file, const juce::String& name)
{
    presetText = "MIDI : " + name;
    currentPresetPath = file.getFullPathName();
    currentIsUserPreset = midiManager != nullptr && PresetFolderMenu::isUserPreset (*midiManager, file);
}

void PluginFooterComponent::presetDeleted (PresetFileManager* m, const juce::File& file, const juce::String&)
{
    if (! isManagerOf (m))
        return;

    // Only the current preset's deletion clears the texts.
    if (file.getFullPathName() == currentPresetPath)
    {
        // The name goes with the file: a later change must not bring it back with a dirty mark.
        presetText = midiMenuText;
        currentPresetPath.clear();
        currentIsUserPreset = false;
        setDisplayText();
    }

    // The menu is rebuilt in either case, so the deleted file's item goes.
    rebuildMidiMenu();
}

void PluginFooterComponent::dirtyStateChanged (PresetFileManager* m, const juce::File& file, bool)
{
    if (! isManagerOf (m))
        return;

    // Any thread: the text is built on the message thread from the manager's own flag.
    if (isOnMessageThread())
    {
        // Dirty changes of other files are ignored; triggerAsyncUpdate merges several calls into
        // one handleAsyncUpdate.
        if (file.getFullPathName() == currentPresetPath)
            triggerAsyncUpdate();

        return;
    }

    // The file is not compared here; the later text update reads the manager's flag, so a report
    // for another file only redraws the same text.
    textUpdatePending.store (true);
}

void PluginFooterComponent::setDisplayText()
{
    // Without a current preset, the text is never marked, even when the manager reports dirty.
    const bool dirty = currentPresetPath.isNotEmpty() && midiManager != nullptr && midiManager->isDirty();
    displayText = MarkedNameText::withMark (presetText, dirty);
    midiMenuButton->setButtonText (displayText);
}

void PluginFooterComponent::handleAsyncUpdate()
{
    setDisplayText();
}

//==============================================================================
void PluginFooterComponent::lookAndFeelChanged()
{
    // The popup menu draws with the footer's look-and-feel.
    midiMenu.setLookAndFeel (&getLookAndFeel());
}

void PluginFooterComponent::enablementChanged()
{
    repaint();
}

void PluginFooterComponent::colourChanged()
{
    // The colour IDs read below belong to VantelLookAndFeel; with another look-and-feel, the
    // colours stay as they are.
    if (dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()) == nullptr)
        return;

    setColour (juce::TextButton::textColourOnId, findColour (VantelColourIds::iconDownColourId));

    const auto bar = findColour (VantelColourIds::barBackgroundColourId);
    // A slight contrast (0.05) against the bar gives the buttons a face just distinguishable from
    // the background.
    const auto buttonColour = bar.contrasting (0.05f);

    for (auto* b : { midiMenuButton.get(), stopLearnButton.get() })
    {
        b->setColour (juce::TextButton::textColourOffId, findColour (VantelColourIds::barTextColourId));
        b->setColour (juce::TextButton::buttonOnColourId, bar);
        b->setColour (juce::TextButton::buttonColourId, buttonColour);
    }

    recreateIconButton (midiSwitch, VectorIcons::midi());
    recreateIconButton (freezerButton, VectorIcons::freezer());
    recreateIconButton (preferencesButton, VectorIcons::preferences());

    for (auto* b : { midiSwitch.get(), freezerButton.get(), preferencesButton.get() })
        b->setColour (juce::TextButton::buttonColourId, buttonColour);

    // The new buttons start visible; this hides the switch again when there are no parameters and
    // lays the bar out again.
    updateMidiControls();
}

//==============================================================================
void PluginFooterComponent::resized()
{
    // The layout of every child comes from the look-and-feel; nothing is placed here otherwise.
    if (auto* methods = getFooterMethods())
        methods->layoutPluginFooter (*this, tooltipDisplay, *midiSwitch, *midiMenuButton, *stopLearnButton,
                                     *freezerButton, *preferencesButton);
}

void PluginFooterComponent::paint (juce::Graphics& g)
{
    if (auto* methods = getFooterMethods())
        methods->drawPluginFooterBackground (g, *this, *midiMenuButton, *stopLearnButton);
}

} // namespace vantel
