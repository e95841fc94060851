#pragma once

#include "framework/core/ConcurrentListenerList.h"
#include "framework/core/PresetFileManagerListener.h"
#include "framework/editor/PresetsBrowserComponent.h"
#include "framework/editor/PresetsBrowserTabbedComponentListener.h"
#include "framework/editor/PresetsTableListener.h"
#include "framework/editor/RecentPresetsTableComponent.h"
#include "framework/gui/AnimatedTabbedComponent.h"
#include "framework/gui/FocusKeepingTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

class PresetFileManager;

/** The presets browser: one tab per preset folder that holds presets (factory, designers,
    user) and a tab of recently used presets, with a search field that filters every table.

    It follows its manager: when a preset is loaded from anywhere, the browser shows the tab and
    bank that hold it and selects its row (unless the recent tab is in front). It can be placed
    in any parent component.
*/
class PresetsBrowserTabbedComponent : public AnimatedTabbedComponent,
                                      public juce::Button::Listener,
                                      public juce::TextEditor::Listener,
                                      public PresetFileManagerListener,
                                      public PresetsTableListener,
                                      private juce::AsyncUpdater
{
public:
    enum TabFlags
    {
        Factory = 1,
        Designers = 2,
        User = 4,
        Recent = 8
    };

    /** With a null manager the browser shows no tabs. */
    PresetsBrowserTabbedComponent (PresetFileManager* manager, int folderIconStyle, int tabFlags);
    ~PresetsBrowserTabbedComponent() override;

    /** Adds a folder tab at the end; returns its position, or -1 when a tab for that
        root exists already. */
    int addFolderTab (const juce::String& rootFolderPath, const juce::String& tabName, juce::Colour tabColour);

    void addListener (PresetsBrowserTabbedComponentListener* l)     { tabListeners.add (l); }
    void removeListener (PresetsBrowserTabbedComponentListener* l)  { tabListeners.remove (l); }

    /** Filters the recent table and every folder tab's table. */
    void setFilterText (const juce::String& text);

    int getNumFolderTabs() const noexcept                       { return folderTabs.size(); }
    PresetsBrowserComponent* getFolderTab (int index) const     { return folderTabs[index]; }
    RecentPresetsTableComponent& getRecentComponent() noexcept  { return recent; }
    juce::TextEditor& getSearchField() noexcept                 { return searchField; }
    juce::Button& getClearButton() noexcept                     { return clearButton; }

    /** Tab positions by kind (-1 when there is no such tab). */
    int getFactoryTabPosition() const noexcept                  { return factoryTab; }
    int getDesignersTabPosition() const noexcept                { return designersTab; }
    int getUserTabPosition() const noexcept                     { return userTab; }
    int getRecentTabPosition() const noexcept                   { return recentTab; }

    //==============================================================================
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void lookAndFeelChanged() override;
    void colourChanged() override;
    void resized() override;
    void paint (juce::Graphics&) override {}

    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;

    void presetSaved (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetLoaded (PresetFileManager*, const juce::File&, const juce::String&) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File&) override;
    void designersFolderChanged (PresetFileManager*, const juce::File&) override;
    void userFolderChanged (PresetFileManager*, const juce::File&) override;
    void factoryPresetsChanged (PresetFileManager*) override;
    void designersPresetsChanged (PresetFileManager*) override;
    void userPresetsChanged (PresetFileManager*) override;
    void presetRenamed (PresetFileManager*, const juce::File& oldFile, const juce::File& newFile) override;
    void presetDeleted (PresetFileManager*, const juce::File&, const juce::String&) override;
    void recentFilesChanged (PresetFileManager*, const juce::StringArray&) override;

    using PresetsTableListener::presetRenamed;   // the table's report of the same name
    void presetSelected (PresetsTable*, const juce::File&) override;
    void presetMouseEnter (PresetsTable*, const juce::File&) override;
    void presetMouseExit (PresetsTable*, const juce::File&) override;

    //==============================================================================
    /** Layout and drawing that PresetsBrowserTabbedComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** Called after the tabbed component's own layout. */
        virtual void layoutPresetsBrowserTabbedComponent (PresetsBrowserTabbedComponent& browser,
                                                          juce::TextEditor& searchField, juce::Button& clearButton,
                                                          juce::Drawable& searchIcon, juce::Component& recentComponent) = 0;
    };

private:
    enum class Kind { factory, designers, user, other };

    void handleAsyncUpdate() override;

    template <typename Fn>
    void callOnMessageThread (Fn&& fn)      { PresetsBrowserComponent::callOnMessageThread (self, std::forward<Fn> (fn)); }
    void folderChanged (int tabPosition, const juce::File& folder);
    void presetsChanged (Kind kind, const juce::File& folder);
    void addFolderTabOfKind (Kind kind, const juce::File& folder);
    void moveRecentTabToTheEnd();
    void updateTabPositions();
    void refreshTabsContaining (const juce::File& file);
    void followLoadedPreset (const juce::File& file);
    void showLoadedPreset (const juce::File& file);
    void showInRecentPanel (const juce::File& file);
    static int colourIdOf (Kind kind) noexcept;

    ConcurrentListenerList<PresetsBrowserTabbedComponentListener> tabListeners;
    juce::OwnedArray<PresetsBrowserComponent> folderTabs;
    juce::Array<Kind> folderKinds;
    juce::DrawableButton clearButton { {}, juce::DrawableButton::ImageOnButtonBackground };
    FocusKeepingTextEditor searchField { {}, 0 };
    juce::DrawablePath searchIcon;
    juce::StringArray rootFolders;
    juce::File currentPresetFile;
    PresetFileManager* manager;
    const juce::Component::SafePointer<juce::Component> self { this };
    RecentPresetsTableComponent recent;
    int tabFlags;
    int factoryTab = -1, designersTab = -1, userTab = -1, recentTab = -1;
    int folderIconStyle;

    // A host restoring states on a thread of its own loads a preset with each, and changes the
    // recent list: only the latest preset reaches the message thread, and the recent tab follows
    // a burst of them a few times. Last, so that it stops before what it shows goes.
    PresetChangeHandOver loadedPresets { [this] (const juce::File& f, const juce::String&) { showLoadedPreset (f); },
                                         [this] { handleAsyncUpdate(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsBrowserTabbedComponent)
};

} // namespace vantel
