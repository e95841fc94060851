#pragma once

#include "framework/core/UpdateChecker.h"
#include "framework/editor/PluginMoveDetector.h"
#include "framework/editor/PluginToolWindows.h"
#include "framework/editor/UpdateChangeLogComponent.h"
#include "framework/gui/EmbeddedWindowKeyboard.h"
#include "framework/gui/PluginWidget.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantel
{

class PluginFooterComponent;
class PluginHeaderComponent;
class PluginHeaderLookAndFeel;
class PluginProcessor;
class PluginWindowsHolder;
class PluginWindowsLookAndFeel;
class AboutAndPrefsLookAndFeel;
class VantelLookAndFeel;

/** The base of a product's editor.

    It keeps the editor within the product's size limits and aspect ratio (bounds of another shape
    that a host gives it make it take the largest area of its shape inside them, centred, rather
    than lay itself out stretched), remembers its size in the plug-in state (and, when the user
    drags the editor's own corner, as the default size in the preferences), refreshes the registered
    parameter-bound widgets every 40 ms, switches them into MIDI-learn mode, loads a preset file
    dropped on it, closes its own pop-ups (never another editor's) when the plug-in window moves or
    the host loses the foreground, gives the keyboard back to the host when no field is being typed
    into (EmbeddedWindowKeyboard), and starts the daily update check. While any editor exists, a
    shared VantelLookAndFeel is the application framework's default look-and-feel.

    The editor creates the tool-window holder and the header and footer bars (the product places
    the bars); their tool-window commands go to the editor's PluginToolWindows, which is the
    holder unless a test replaced it. When the daily check finds a newer version, the change
    log shows in a notice over the whole editor, which disables every other control until it is
    closed. The processor calls initialise() right after the product's constructor.
*/
class PluginEditor : public juce::AudioProcessorEditor,
                     public UpdateChecker::Listener,
                     public UpdateChangeLogComponent::Listener,
                     private juce::Timer,
                     public juce::FileDragAndDropTarget,
                     public PluginMoveDetector::Listener
{
public:
    struct SizeLimits
    {
        int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    };

    /** Calls the editor's handleSizeChange after each of its resizes. */
    class PluginEditorListener : public juce::ComponentListener
    {
    public:
        explicit PluginEditorListener (PluginEditor& e) : editor (e) {}
        void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    private:
        PluginEditor& editor;
    };

    //==============================================================================
    explicit PluginEditor (PluginProcessor& processor);
    ~PluginEditor() override;

    /** Applies the product's address, size limits and aspect ratio and starts a due update check. */
    void initialise();

    //==============================================================================
    virtual juce::String getReleaseNotesUrl() = 0;
    virtual juce::String getProductPageUrl() = 0;
    virtual SizeLimits getSizeLimits() = 0;
    /** Width over height; 0 or less leaves the ratio free. */
    virtual double getAspectRatio() = 0;
    virtual void setMidiLearnMode (bool learning);
    virtual void setHiResUI (bool shouldBeHiRes);

    //==============================================================================
    /** Hands a parameter-bound widget over to the editor, which refreshes it from its parameter
        and deletes it when it closes. The caller adds it as a child of one of its panels. */
    PluginWidget* registerWidget (PluginWidget* widget);
    const juce::OwnedArray<PluginWidget>& getRegisteredWidgets() const noexcept { return registeredWidgets; }

    /** Refreshes every widget whose parameter changed since the last call (the 40 ms timer). */
    void refreshWidgets();

    void closeWidgetPopups();
    void handleSizeChange();

    /** The largest area of the shape (width over height) inside the area, centred in it; the
        whole area when its shape is within shapeTolerance of that one, or when the ratio is 0
        or less. */
    static juce::Rectangle<int> fitToAspectRatio (juce::Rectangle<int> area, double ratio);

    /** How far, as a fraction, an area's shape may be off the editor's and still be taken whole. */
    static constexpr double shapeTolerance = 0.03;

    bool getCheckVersionOnStartup() const noexcept  { return checkVersionOnStartup; }
    void setCheckVersionOnStartup (bool shouldCheck);

    PluginProcessor& getPluginProcessor() noexcept  { return pluginProcessor; }
    PluginHeaderComponent& getHeader() noexcept     { return *header; }
    PluginFooterComponent& getFooter() noexcept     { return *footer; }
    PluginHeaderLookAndFeel& getHeaderLookAndFeel() noexcept   { return *headerLookAndFeel; }
    PluginWindowsLookAndFeel& getWindowLookAndFeel() noexcept  { return *windowLookAndFeel; }
    AboutAndPrefsLookAndFeel& getAboutLookAndFeel() noexcept   { return *aboutLookAndFeel; }

    /** The tool windows the bars open: the holder, unless a test replaced it. */
    PluginToolWindows* getToolWindows() noexcept    { return toolWindows.get(); }
    void setToolWindows (std::unique_ptr<PluginToolWindows> windows);

    /** The editor's tool-window holder; null once a test replaced it. */
    PluginWindowsHolder* getWindowsHolder() noexcept;

    UpdateChangeLogComponent& getChangeLogNotice() noexcept     { return changeLogNotice; }
    juce::ComponentBoundsConstrainer& getOwnConstrainer() noexcept { return constrainer; }
    PluginMoveDetector* getMoveDetector() noexcept  { return moveDetector.get(); }
    UpdateChecker* getUpdateChecker() noexcept      { return updateChecker.get(); }

    /** Whether the daily check is due: checking is on and the last one is at least a day old. */
    static bool isUpdateCheckDue (bool checkOnStartup, juce::int64 lastCheckMs, juce::int64 nowMs) noexcept;

    /** Whether a finished check should fetch the change log: a newer version that was released
        less than a day ago, or whose change log was last shown more than seven days ago. */
    static bool shouldFetchChangeLog (bool newerVersion, juce::int64 releaseTimeMs,
                                      juce::int64 lastChangeLogTimeMs, juce::int64 nowMs) noexcept;

    static constexpr int refreshIntervalMs = 40;

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override {}
    void focusLost (FocusChangeType) override;
    int getControlParameterIndex (juce::Component&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void pluginWindowMoved (PluginMoveDetector*) override;
    void pluginFocusChanged (PluginMoveDetector*, bool inBackground) override;
    void hiResDisplayChanged (PluginMoveDetector*, bool hiRes) override;

    void versionCheckFinished (UpdateChecker*, bool newerVersion, juce::int64 releaseTimeMs) override;
    void changeLogReceived (UpdateChecker*, const juce::String& changeLog) override;
    void updateChangeLogClosed (UpdateChangeLogComponent*, bool downloadPressed, bool closePressed) override;

    /** How long the editor waits for a finished version check's thread to end before it starts
        the change-log request on it. */
    static constexpr int changeLogStartWaitMs = 1000;

protected:
    /** True while the editor's own resize corner is under the mouse or being dragged. */
    virtual bool isResizeCornerInUse() const;

    /** Now, in milliseconds since 1970 (the update schedule's clock). */
    virtual juce::int64 getCurrentTimeMs() const    { return juce::Time::currentTimeMillis(); }

private:
    void timerCallback() override       { refreshWidgets(); }

    /** A host may give the editor bounds of another shape than its own without asking (its window
        dragged by its user): the editor takes the largest area of its own shape inside them,
        centred, and the host's window shows around it. True when it did (a resize of its own). */
    bool keepOwnShape();
    void readPreferences();

    /** The header's look-and-feel when it is a PluginHeaderLookAndFeel (the editor's own one
        before the header exists). */
    PluginHeaderLookAndFeel* findHeaderBarLookAndFeel();

    VantelLookAndFeel* sharedLookAndFeel = nullptr;
    std::unique_ptr<PluginWindowsLookAndFeel> windowLookAndFeel;
    std::unique_ptr<AboutAndPrefsLookAndFeel> aboutLookAndFeel;
    std::unique_ptr<PluginEditorListener> editorListener;
    std::unique_ptr<PluginHeaderLookAndFeel> headerLookAndFeel;
    std::unique_ptr<PluginHeaderComponent> header;
    std::unique_ptr<PluginFooterComponent> footer;
    PluginProcessor& pluginProcessor;
    std::unique_ptr<PluginToolWindows> toolWindows;
    UpdateChangeLogComponent changeLogNotice;
    std::unique_ptr<PluginMoveDetector> moveDetector;
    juce::ComponentBoundsConstrainer constrainer;
    juce::OwnedArray<PluginWidget> registeredWidgets;
    std::unique_ptr<UpdateChecker> updateChecker;
    bool checkVersionOnStartup = true;
    juce::int64 lastVersionCheck = 0, lastChangeLogTime = 0;
    bool allowHiResUI = true;
    juce::TextButton dialogWorkaroundButton { {} };
    EmbeddedWindowKeyboard embeddedKeyboard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};

} // namespace vantel
