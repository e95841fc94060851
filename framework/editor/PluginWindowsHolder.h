#pragma once

#include "framework/editor/NonModalTopWindow.h"
#include "framework/editor/PluginToolWindows.h"
#include "framework/gui/AnimatedTabbedComponent.h"
#include "framework/gui/ConfirmDialogComponent.h"

#include <memory>

namespace vantel
{

class PluginEditor;
class PluginProcessor;
class PresetFileManager;
class PresetsBrowserTabbedComponent;
class PresetsFreezerComponent;
class SavePresetWindow;

/** The seven tool windows of one editor: save preset, presets browser, update-preset
    confirmation, freezer, save MIDI preset, MIDI presets browser and the about/preferences tabs.

    They are created hidden with the editor as its child components and live as long as it. The
    product sets their sizes as fractions of the editor's size (a window whose record is unset
    keeps its fixed default size), the title-bar height and the tab-bar depth as fractions of its
    height; the windows are laid out again whenever the editor is resized. Showing the
    about/preferences window hides the others except the confirmation.
*/
class PluginWindowsHolder : public juce::ComponentListener,
                            public ConfirmDialogComponent::Listener,
                            public PluginToolWindows
{
public:
    enum WindowKind
    {
        AboutAndPreferences = 0,
        Freezer = 1,
        SavePreset = 2,
        PresetsBrowser = 3,
        Confirmation = 4,
        numWindowKinds = 5
    };

    PluginWindowsHolder (PluginEditor& editor, PluginProcessor& processor);
    ~PluginWindowsHolder() override;

    //==============================================================================
    /** When above 0, every title bar is this fraction of the editor's height, at least 20 px. */
    float titleBarHeightFactor = 0.0f;

    /** Width and height of each kind of window as fractions of the editor's; a record whose
        width or height is 0 or less is unset. */
    juce::Rectangle<float> windowSizes[numWindowKinds];

    /** When above 0, the tab-bar depth of the three tabbed contents as a fraction of the
        editor's height. */
    float tabBarDepthFactor = -1.0f;

    //==============================================================================
    void showSavePresetWindow() override;
    void showPresetsBrowser() override;
    void showFreezerWindow() override;
    void showSaveMidiPresetWindow() override;
    void showMidiPresetsBrowser() override;
    void showUpdatePresetConfirmation (const juce::String& presetPath) override;
    void showSavePresetFailed() override;
    void showSaveMidiPresetFailed() override;
    void showAboutWindow (int tabIndex) override;

    /** Adds a page to the about/preferences window as a tab (the tabs delete it). */
    void addAboutTab (const juce::String& name, juce::Colour tabColour, juce::Component* page);

    /** Every window but the about window takes the look-and-feel. */
    void setWindowsLookAndFeel (juce::LookAndFeel* lookAndFeel);
    void setAboutWindowLookAndFeel (juce::LookAndFeel* lookAndFeel);

    /** Lays every window out again for the editor's current size. */
    void layoutWindows();

    //==============================================================================
    SavePresetWindow& getSavePresetWindow() noexcept                { return *savePresetWindow; }
    NonModalTopWindow& getPresetsBrowserWindow() noexcept           { return *presetsBrowserWindow; }
    PresetsBrowserTabbedComponent& getPresetsBrowser() noexcept     { return *presetsBrowser; }
    NonModalTopWindow& getFreezerWindow() noexcept                  { return *freezerWindow; }
    PresetsFreezerComponent& getFreezerPage() noexcept              { return *freezerPage; }
    NonModalTopWindow& getConfirmationWindow() noexcept             { return *confirmationWindow; }
    ConfirmDialogComponent& getConfirmationDialog() noexcept        { return *confirmationDialog; }
    const juce::String& getConfirmationPresetPath() const noexcept  { return confirmationPresetPath; }
    SavePresetWindow& getSaveMidiPresetWindow() noexcept            { return *saveMidiPresetWindow; }
    NonModalTopWindow& getMidiPresetsBrowserWindow() noexcept       { return *midiPresetsBrowserWindow; }
    PresetsBrowserTabbedComponent& getMidiPresetsBrowser() noexcept { return *midiPresetsBrowser; }
    AnimatedTabbedComponent& getAboutTabs() noexcept                { return *aboutTabs; }
    NonModalTopWindow& getAboutWindow() noexcept                    { return *aboutWindow; }

    /** The windows in creation order (those still alive). */
    juce::Array<NonModalTopWindow*> getWindows() const;

    //==============================================================================
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void confirmDialogClosed (ConfirmDialogComponent*, bool cancelled) override;

private:
    void addWindow (NonModalTopWindow& window, juce::ComponentBoundsConstrainer& constrainer,
                    int defaultWidth, int defaultHeight);
    void sizeWindow (NonModalTopWindow& window, juce::Rectangle<float> record);
    void showBrowserWindow (NonModalTopWindow& window);
    void sizeToRecord (NonModalTopWindow& window, juce::Rectangle<float> record);
    void updateWindowsBackground();
    static bool isSet (juce::Rectangle<float> record) noexcept;

    PluginProcessor& processor;
    PluginEditor& editor;
    PresetFileManager* presetManager;
    juce::Array<juce::WeakReference<juce::Component>> registeredWindows;

    std::unique_ptr<SavePresetWindow> savePresetWindow;
    juce::ComponentBoundsConstrainer savePresetConstrainer;
    std::unique_ptr<PresetsBrowserTabbedComponent> presetsBrowser;
    std::unique_ptr<NonModalTopWindow> presetsBrowserWindow;
    juce::ComponentBoundsConstrainer browserConstrainer;
    std::unique_ptr<PresetsFreezerComponent> freezerPage;
    std::unique_ptr<NonModalTopWindow> freezerWindow;
    juce::ComponentBoundsConstrainer freezerConstrainer;
    juce::String confirmationPresetPath;
    std::unique_ptr<ConfirmDialogComponent> confirmationDialog;
    std::unique_ptr<NonModalTopWindow> confirmationWindow;
    juce::ComponentBoundsConstrainer confirmationConstrainer;
    std::unique_ptr<SavePresetWindow> saveMidiPresetWindow;
    std::unique_ptr<PresetsBrowserTabbedComponent> midiPresetsBrowser;
    std::unique_ptr<NonModalTopWindow> midiPresetsBrowserWindow;
    std::unique_ptr<AnimatedTabbedComponent> aboutTabs;
    std::unique_ptr<NonModalTopWindow> aboutWindow;
    juce::ComponentBoundsConstrainer aboutConstrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWindowsHolder)
};

} // namespace vantel
