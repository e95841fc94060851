#pragma once

#include "framework/core/PresetFileManagerListener.h"
#include "framework/editor/PresetChangeHandOver.h"
#include "framework/editor/PresetFolderMenu.h"
#include "framework/gui/AnimatedTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <functional>
#include <memory>

namespace vantel
{

class PluginProcessor;
class PresetFileManager;

/** The bar across the top of the editor: logos, preset name, previous and next, undo and redo,
    and the A/B comparison.

    The preset-name button opens the presets menu (right click: the clipboard menu); previous
    and next show only while the pointer is over the bar; undo and redo follow the processor's
    undo manager; A and B switch between two in-memory states of the plug-in (each switch is an
    undo step) and copy puts the live state into the inactive slot. The bar follows the
    processor's effect-preset manager. The tool windows its menu opens are those of the nearest
    enclosing PluginEditor.

    The preset manager may report a dirty state on any thread (the audio thread for MIDI
    control): the bar then only raises an atomic flag, and its 20 ms timer builds the new text on
    the message thread. A preset loaded on a host's thread (a state restore) reaches the bar
    through a PresetChangeHandOver: a burst of restores rebuilds the menu a few times, not once
    for each.
*/
class PluginHeaderComponent : public juce::Component,
                              public juce::Button::Listener,
                              public juce::ChangeListener,
                              public PresetFileManagerListener,
                              public juce::AsyncUpdater,
                              public juce::Timer
{
public:
    enum PresetsMenuItemId
    {
        Save = 1,
        SaveAs = 2,
        Browse = 3,
        Freezer = 4,
        Init = 5
    };

    enum ClipboardMenuItemId
    {
        CopyToClipboard = 1,
        PasteFromClipboard = 2
    };

    static constexpr int stateButtonsRadioGroup = 786;
    static constexpr int pointerPollIntervalMs = 20;

    //==============================================================================
    /** The preset name: a left click opens the presets menu, a right click the clipboard menu. */
    class PresetNameButton : public AnimatedTextButton
    {
    public:
        PresetNameButton (PluginHeaderComponent& owner, const juce::String& text);
        ~PresetNameButton() override;

        void mouseDown (const juce::MouseEvent&) override;
        void clicked (const juce::ModifierKeys&) override;

    private:
        PluginHeaderComponent& header;
    };

    /** One A/B switch as an undo step. The undo manager outlives the editor, so the action holds
        the header weakly: once the header is gone it does nothing, and still reports success so
        that the rest of the history stays usable. */
    class SwitchActiveStateAction : public juce::UndoableAction
    {
    public:
        explicit SwitchActiveStateAction (PluginHeaderComponent& header);

        bool perform() override;
        bool undo() override;

    private:
        juce::Component::SafePointer<PluginHeaderComponent> header;
    };

    //==============================================================================
    PluginHeaderComponent (juce::Component* editor, PluginProcessor& processor);
    ~PluginHeaderComponent() override;

    /** Run by the logo buttons; the editor sets them. */
    std::function<void()> leftLogoClicked, rightLogoClicked;

    /** Store a logo (shown in logoColourId) and replace its button; an empty path hides it. */
    void setLeftLogo (const juce::Path& path);
    void setRightLogo (const juce::Path& path);

    //==============================================================================
    void showPresetsMenu();
    void showClipboardMenu();
    void handlePresetsMenuResult (int result);
    void handleClipboardMenuResult (int result);
    void rebuildPresetsMenu();

    const juce::PopupMenu& getPresetsMenu() const noexcept      { return presetsMenu; }
    const juce::PopupMenu& getClipboardMenu() const noexcept    { return clipboardMenu; }

    /** The preset items' files, in item order: item id = first preset item id + index. */
    const juce::StringArray& getMenuFiles() const noexcept      { return folderMenu.getFiles(); }
    int getFirstPresetItemId() const noexcept                   { return folderMenu.getFirstItemId(); }
    bool isInitAvailable() const noexcept                       { return initAvailable; }

    //==============================================================================
    /** Flips between A and B: the live state goes into the slot being left and the slot being
        entered, when it holds anything, becomes the live state. */
    void switchActiveState();
    bool isStateAActive() const noexcept                        { return stateAActive; }
    const juce::XmlElement& getStateXml (bool forA) const noexcept { return forA ? stateAxml : stateBxml; }

    //==============================================================================
    const juce::String& getCurrentPresetPath() const noexcept   { return currentPresetPath; }
    bool isCurrentUserPreset() const noexcept                   { return currentIsUserPreset; }
    const juce::String& getDisplayName() const noexcept         { return displayName; }

    /** True while a change of the name or the dirty mark waits to be shown. */
    bool isTextUpdatePending() const noexcept                   { return textUpdatePending.load() || isUpdatePending(); }

    juce::Button& getPresetNameButton() noexcept                { return *presetNameButton; }
    juce::Button* getPreviousPresetButton() noexcept            { return previousButton.get(); }
    juce::Button* getNextPresetButton() noexcept                { return nextButton.get(); }
    juce::Button* getUndoButton() noexcept                      { return undoButton.get(); }
    juce::Button* getRedoButton() noexcept                      { return redoButton.get(); }
    juce::Button& getStateAButton() noexcept                    { return *stateAButton; }
    juce::Button& getStateBButton() noexcept                    { return *stateBButton; }
    juce::Button& getCopyStateButton() noexcept                 { return *copyButton; }
    juce::Button& getLeftLogoButton() noexcept                  { return *leftLogoButton; }
    juce::Button& getRightLogoButton() noexcept                 { return *rightLogoButton; }

    //==============================================================================
    void lookAndFeelChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void presetSaved (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetLoaded (PresetFileManager*, const juce::File&, const juce::String& name) override;
    void factoryPresetsChanged (PresetFileManager*) override;
    void designersPresetsChanged (PresetFileManager*) override;
    void userPresetsChanged (PresetFileManager*) override;
    void presetRenamed (PresetFileManager*, const juce::File&, const juce::File&) override;
    void presetDeleted (PresetFileManager*, const juce::File&, const juce::String&) override;
    void bankCreated (PresetFileManager*, const juce::File&) override;
    void dirtyStateChanged (PresetFileManager*, const juce::File& currentFile, bool dirty) override;

    void handleAsyncUpdate() override;
    void timerCallback() override;

    //==============================================================================
    /** Layout and drawing that PluginHeaderComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** Each returns a new button that the caller owns. */
        virtual juce::Button* createNextPresetButton (PluginHeaderComponent& header) = 0;
        virtual juce::Button* createPreviousPresetButton (PluginHeaderComponent& header) = 0;
        virtual juce::Button* createUndoButton (PluginHeaderComponent& header) = 0;
        virtual juce::Button* createRedoButton (PluginHeaderComponent& header) = 0;
        
        /** randomiseButton may be nullptr. */
        virtual void layoutPluginHeader (PluginHeaderComponent& header, juce::Button& leftLogo, juce::Button& rightLogo,
                                         juce::Button& presetNameButton, juce::Button& previousPresetButton,
                                         juce::Button& nextPresetButton, juce::Button& undoButton, juce::Button& redoButton,
                                         juce::Button& stateAButton, juce::Button& stateBButton, juce::Button& copyStateButton,
                                         juce::Button* randomiseButton) = 0;
        virtual void drawPluginHeaderBackground (juce::Graphics&, PluginHeaderComponent& header, juce::Button& leftLogo,
                                                 juce::Button& rightLogo, juce::Button& presetNameButton, juce::Button& previousPresetButton,
                                                 juce::Button& nextPresetButton, juce::Button& undoButton, juce::Button& redoButton) = 0;
    };

private:
    using ButtonPtr = std::unique_ptr<juce::Button>;

    VantelLookAndFeelMethods* getHeaderMethods();
    void replaceLogo (ButtonPtr& button, juce::Path& storedPath, const juce::Path& newPath, bool left);
    void recreateIconButton (ButtonPtr& button, juce::Colour colour);
    void recreateNavigationButtons (VantelLookAndFeelMethods&);
    void createMissingButtons (VantelLookAndFeelMethods&);
    void showMenu (juce::PopupMenu& menu, bool presets);
    void updateUndoRedoButtons();
    void updatePointerOver();
    bool isPointerOverBar() const;
    void copyActiveStateToInactive();
    bool isManagerOf (PresetFileManager*) const noexcept;
    void setPresetNameText();
    void showLoadedPreset (const juce::File& file, const juce::String& name);
    void menuPresetsChanged();

    juce::Component* editor;
    juce::UndoManager* undoManager;
    PresetFileManager* presetManager;

    ButtonPtr leftLogoButton, rightLogoButton;
    juce::Path leftLogoPath, rightLogoPath;
    ButtonPtr stateAButton, stateBButton, copyButton;
    juce::XmlElement stateAxml { "stateAxml" }, stateBxml { "stateBxml" };
    bool stateAActive = true;
    ButtonPtr undoButton, redoButton;
    bool initAvailable = false;
    juce::PopupMenu presetsMenu, clipboardMenu;
    PresetFolderMenu folderMenu { presetManager, {} };
    bool currentIsUserPreset = false;
    ButtonPtr previousButton, nextButton;
    std::unique_ptr<PresetNameButton> presetNameButton;
    juce::String currentPresetPath;
    juce::String presetName, displayName;
    bool arrowsShown = false;

    // Set by a dirty notification from another thread; the timer takes it on the message thread.
    std::atomic<bool> textUpdatePending { false };

    // Last, so that it stops before anything its callbacks touch goes.
    PresetChangeHandOver presetChanges { [this] (const juce::File& f, const juce::String& n) { showLoadedPreset (f, n); },
                                         [this] { rebuildPresetsMenu(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHeaderComponent)
};

} // namespace vantel
