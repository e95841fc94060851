#pragma once

#include "framework/core/PresetFileManagerListener.h"
#include "framework/editor/PresetsBrowserTabbedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace vantel
{

/** A page with a presets browser over a line that tells where the current preset lives (its
    root folder's name, " :  ", its path inside that folder, and " *" while the state differs
    from the file) and a button that shows the current preset file in the file manager.

    The page leaves the reactions to the three presets-changed callbacks to the class that
    derives from it. The manager may report from other threads (a dirty state from the audio
    thread): the page changes its labels on the message thread only.
*/
class PresetsManagerComponent : public juce::Component,
                                public PresetFileManagerListener,
                                public PresetsBrowserTabbedComponentListener,
                                public juce::Button::Listener,
                                private juce::Timer
{
public:
    /** The browser is owned and may be null; the manager is not owned and must outlive the page. */
    PresetsManagerComponent (PresetFileManager& manager, std::unique_ptr<PresetsBrowserTabbedComponent> browser,
                             const juce::String& title);
    ~PresetsManagerComponent() override;

    juce::Label& getTitleLabel() noexcept                   { return titleLabel; }
    juce::Label& getLocationLabel() noexcept                { return locationLabel; }
    juce::ImageButton& getRevealButton() noexcept           { return revealButton; }
    PresetsBrowserTabbedComponent* getBrowser() const       { return browser.get(); }
    const juce::File& getCurrentFile() const noexcept       { return currentFile; }

    /** The location line for a file: root folder name, " :  ", path inside it, without the
        preset extension; empty for a file outside the three folders. */
    juce::String getLocationText (const juce::File& file) const;

    //==============================================================================
    void presetLoaded (PresetFileManager*, const juce::File&, const juce::String&) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File&) override;
    void designersFolderChanged (PresetFileManager*, const juce::File&) override;
    void userFolderChanged (PresetFileManager*, const juce::File&) override;
    void factoryPresetsChanged (PresetFileManager*) override = 0;
    void designersPresetsChanged (PresetFileManager*) override = 0;
    void userPresetsChanged (PresetFileManager*) override = 0;
    void presetDeleted (PresetFileManager*, const juce::File&, const juce::String&) override;
    void dirtyStateChanged (PresetFileManager*, const juce::File&, bool dirty) override;

    /** The page does not react to the browser's tab changes. */
    void presetsBrowserTabChanged (PresetsBrowserTabbedComponent*) override {}

    void buttonClicked (juce::Button*) override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;
    void lookAndFeelChanged() override;

    //==============================================================================
    /** Layout and drawing that PresetsManagerComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void layoutPresetsManagerComponent (PresetsManagerComponent& page, juce::Component& browser, juce::Label& titleLabel,
                                                     juce::Label& locationLabel, juce::Button& revealButton) = 0;
    };

private:
    void timerCallback() override;
    void showLocationFor (const juce::File& file);
    void applyDirtyMark (const juce::File& file, bool dirty);

    template <typename Callback>
    void onMessageThread (Callback&& callback);

    std::unique_ptr<PresetsBrowserTabbedComponent> browser;
    PresetFileManager& manager;
    juce::Label titleLabel, locationLabel;
    juce::ImageButton revealButton;
    juce::File factoryFolder, designersFolder, userFolder, currentFile;
    juce::Component noBrowser;

    // A dirty report from another thread (the audio thread included) waits here until the page's
    // timer takes it on the message thread: posting a message would lock and allocate there.
    std::atomic<bool> pendingDirty { false }, pendingDirtyValue { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsManagerComponent)
};

} // namespace vantel
