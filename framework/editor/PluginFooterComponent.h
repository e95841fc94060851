#pragma once

#include "framework/core/PluginProcessor.h"
#include "framework/core/PresetFileManagerListener.h"
#include "framework/editor/NonModalTopWindow.h"
#include "framework/editor/PresetChangeHandOver.h"
#include "framework/editor/PresetFolderMenu.h"
#include "framework/gui/ConfirmDialogComponent.h"
#include "framework/gui/TooltipDisplayComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <functional>
#include <memory>

namespace vantel
{

class PresetFileManager;

/** The bar across the bottom of the editor: MIDI switch and menu, stop-learn, freezer and
    preferences buttons and a tooltip display.

    The "MIDI..." menu chooses the controller channel, starts MIDI learn (the stop-learn button,
    blinking every 400 ms, ends it) and saves, browses and loads MIDI-mapping presets; the bar
    shows the current MIDI-mapping preset's name with a dirty mark. "Save" asks first in a small
    confirmation window, which saves over the preset that was current when it was shown.

    The MIDI-mapping manager may report a dirty state on any thread: the bar then only raises an
    atomic flag, and a message-thread poll builds the new text. A host restoring a state on a
    thread of its own changes the MIDI switches and the current MIDI-mapping preset there: the
    poll brings the controls up to date, and a PresetChangeHandOver the name and the menu (a
    burst of restores rebuilds the menu a few times, not once for each).
*/
class PluginFooterComponent : public juce::Component,
                              public PluginProcessor::Listener,
                              public juce::Button::Listener,
                              public ConfirmDialogComponent::Listener,
                              public PresetFileManagerListener,
                              public juce::Timer,
                              public juce::AsyncUpdater
{
public:
    enum MidiMenuItemId
    {
        MidiLearn = 1,
        Save = 2,
        SaveAs = 3,
        Browse = 4,
        FirstPreset = 5,
        AllChannels = 1000,
        Channel1 = 1001,
        Channel16 = 1016
    };

    static constexpr int blinkIntervalMs = 400;
    static constexpr int pendingTextPollMs = 40;

    //==============================================================================
    PluginFooterComponent (juce::Component* editor, PluginProcessor& processor);
    ~PluginFooterComponent() override;

    /** Run by the preferences button; the editor sets it. */
    std::function<void()> preferencesClicked;

    void setMidiLearnMode (bool shouldLearn);
    bool isInMidiLearnMode() const noexcept                     { return learnMode; }

    //==============================================================================
    void showMidiMenu();
    void handleMidiMenuResult (int result);
    void rebuildMidiMenu();
    const juce::PopupMenu& getMidiMenu() const noexcept         { return midiMenu; }
    const juce::StringArray& getMenuFiles() const noexcept      { return folderMenu.getFiles(); }
    int getMidiChannel() const noexcept                         { return midiChannel; }

    /** Shows the window that asks whether to save over the current MIDI-mapping preset. */
    void showConfirmation();
    NonModalTopWindow& getConfirmationWindow() noexcept         { return *confirmationWindow; }
    ConfirmDialogComponent& getConfirmationDialog() noexcept    { return *confirmationDialog; }
    const juce::String& getConfirmationPresetPath() const noexcept { return confirmationPresetPath; }

    const juce::String& getCurrentPresetPath() const noexcept   { return currentPresetPath; }
    bool isCurrentUserPreset() const noexcept                   { return currentIsUserPreset; }
    const juce::String& getDisplayText() const noexcept         { return displayText; }

    /** True while a change of the dirty mark waits to be shown. */
    bool isTextUpdatePending() const noexcept                   { return textUpdatePending.load() || isUpdatePending(); }

    TooltipDisplayComponent& getTooltipDisplay() noexcept       { return tooltipDisplay; }
    juce::Button& getMidiSwitch() noexcept                      { return *midiSwitch; }
    juce::Button& getFreezerButton() noexcept                   { return *freezerButton; }
    juce::Button& getPreferencesButton() noexcept               { return *preferencesButton; }
    juce::TextButton& getMidiMenuButton() noexcept              { return *midiMenuButton; }
    juce::TextButton& getStopLearnButton() noexcept             { return *stopLearnButton; }

    //==============================================================================
    void lookAndFeelChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

    void midiEnabledChanged (PluginProcessor*, bool enabled) override;
    void midiProgramChangeEnabledChanged (PluginProcessor*, bool) override    {}
    void midiChannelChanged (PluginProcessor*, int channel) override;
    void midiLearnStateChanged (PluginProcessor*, bool) override              {}

    void buttonClicked (juce::Button*) override;
    void confirmDialogClosed (ConfirmDialogComponent*, bool cancelled) override;

    void presetSaved (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetLoaded (PresetFileManager*, const juce::File&, const juce::String& name) override;
    void presetRenamed (PresetFileManager*, const juce::File&, const juce::File&) override;
    void presetDeleted (PresetFileManager*, const juce::File&, const juce::String&) override;
    void bankCreated (PresetFileManager*, const juce::File&) override;
    void dirtyStateChanged (PresetFileManager*, const juce::File& currentFile, bool dirty) override;

    void timerCallback() override;
    void handleAsyncUpdate() override;

    //==============================================================================
    /** Layout and drawing that PluginFooterComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void layoutPluginFooter (PluginFooterComponent& footer, juce::Component& tooltipDisplay, juce::Button& midiEnableButton,
                                         juce::Button& midiMenuButton, juce::Button& stopLearnButton, juce::Button& freezeButton,
                                         juce::Button& preferencesButton) = 0;
        virtual void drawPluginFooterBackground (juce::Graphics&, PluginFooterComponent& footer,
                                                 juce::Button& midiMenuButton, juce::Button& stopLearnButton) = 0;
    };

private:
    using ButtonPtr = std::unique_ptr<juce::Button>;

    /** Takes the flags that notifications from another thread raised. */
    struct PendingTextPoll : public juce::Timer
    {
        explicit PendingTextPoll (PluginFooterComponent& f) : footer (f) {}
        void timerCallback() override;

        PluginFooterComponent& footer;
    };

    VantelLookAndFeelMethods* getFooterMethods();
    ButtonPtr makeIconButton (const juce::Path& path);
    void recreateIconButton (ButtonPtr& button, const juce::Path& path);
    void updateMidiControls();
    void updateSwitchTooltip();
    void setDisplayText();
    void showLoadedPreset (const juce::File& file, const juce::String& name);
    void menuPresetsChanged();
    void followMidiSwitch (bool enabled);
    bool hasFrameworkParameters();
    bool isManagerOf (PresetFileManager*) const noexcept;

    PluginProcessor& processor;
    juce::Component* editor;
    TooltipDisplayComponent tooltipDisplay;
    PresetFileManager* midiManager;
    ButtonPtr midiSwitch, freezerButton, preferencesButton;
    std::unique_ptr<juce::TextButton> midiMenuButton, stopLearnButton;
    juce::PopupMenu midiMenu;
    int midiChannel = 0;
    // Any file with the manager's extension is listed, nothing is ticked, banks show without extension.
    PresetFolderMenu folderMenu { midiManager, { false, false, true } };
    bool currentIsUserPreset = false;
    juce::String currentPresetPath;
    std::unique_ptr<ConfirmDialogComponent> confirmationDialog;
    std::unique_ptr<NonModalTopWindow> confirmationWindow;
    juce::ComponentBoundsConstrainer windowConstrainer;
    juce::String confirmationPresetPath;
    bool blinkPhase = false;
    bool learnMode = false;
    juce::String presetText, displayText;

    std::atomic<bool> textUpdatePending { false }, midiSwitchPending { false };
    PendingTextPoll pendingTextPoll { *this };

    // Last, so that it stops before anything its callbacks touch goes.
    PresetChangeHandOver presetChanges { [this] (const juce::File& f, const juce::String& n) { showLoadedPreset (f, n); setDisplayText(); },
                                         [this] { rebuildMidiMenu(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginFooterComponent)
};

} // namespace vantel
