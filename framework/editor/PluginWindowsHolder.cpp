/*
 * Creates the editor's tool windows as hidden child components of the editor: effect and MIDI
 * preset saving and browsing, an update confirmation, parameter freezing, and an
 * about-and-preferences window. Each one is registered with a constrainer and a default size.
 * After construction the holder listens to the editor. On each resize it applies the constrainers
 * again, scales title bars and tab bars by their factors, and resizes each window whose
 * windowSizes record is set, as a fraction of the editor. The show methods pick either that record
 * or a fixed pixel size before showing a window. The confirmation dialog's answer leads to a save
 * through the effect preset manager.
 */
#include "framework/editor/PluginWindowsHolder.h"

#include "framework/core/PluginProcessor.h"
#include "framework/core/PresetFileManager.h"
#include "framework/editor/PluginEditor.h"
#include "framework/editor/PresetsBrowserTabbedComponent.h"
#include "framework/editor/PresetsFreezerComponent.h"
#include "framework/editor/SavePresetWindow.h"
#include "framework/gui/VantelColourIds.h"

namespace vantel
{

namespace
{
    const juce::Colour clearBackground (0x00ffffff);
    const juce::Colour confirmationBackground (0xffd3d3d3);

    constexpr int effectFolderIconStyle = 2, midiFolderIconStyle = 3;
    constexpr int effectBrowserTabs = PresetsBrowserTabbedComponent::Factory | PresetsBrowserTabbedComponent::Designers
                                    | PresetsBrowserTabbedComponent::User | PresetsBrowserTabbedComponent::Recent;
    constexpr int midiBrowserTabs = PresetsBrowserTabbedComponent::User | PresetsBrowserTabbedComponent::Recent;

    // Sets the smallest size the constrainer allows and how much of the window must stay visible
    // at each edge, given in the order top, left, bottom, right.
    void setLimits (juce::ComponentBoundsConstrainer& c, int minWidth, int minHeight, int top, int left, int bottom, int right)
    {
        c.setMinimumSize (minWidth, minHeight);
        c.setMinimumOnscreenAmounts (top, left, bottom, right);
    }
}

//==============================================================================
PluginWindowsHolder::PluginWindowsHolder (PluginEditor& e, PluginProcessor& p)
    : processor (p),
      editor (e),
      presetManager (p.getPresetManager())
{
    const auto name = processor.getName();

    savePresetWindow = std::make_unique<SavePresetWindow> (presetManager, effectFolderIconStyle,
                                                           name + juce::translate (" - Save Preset"),
                                                           clearBackground, &editor);
    // The holder's rules replace the save window's own resize limits.
    savePresetWindow->setResizable (false, false);
    // This constrainer is also given to the MIDI save window and the MIDI browser below, so
    // changing these limits changes theirs too.
    setLimits (savePresetConstrainer, 450, 300, 300, 30, 30, 30);
    addWindow (*savePresetWindow, savePresetConstrainer, 450, 300);

    presetsBrowser = std::make_unique<PresetsBrowserTabbedComponent> (presetManager, effectFolderIconStyle, effectBrowserTabs);
    presetsBrowserWindow = std::make_unique<NonModalTopWindow> (name + juce::translate (" - Presets Browser"), clearBackground,
                                                                presetsBrowser.get(), &editor, true, nullptr);
    presetsBrowserWindow->setContentInsets (5, 5, 5, 5);
    presetsBrowserWindow->setResizable (true, false);
    setLimits (browserConstrainer, 600, 300, 300, 30, 30, 30);
    addWindow (*presetsBrowserWindow, browserConstrainer, 600, 300);

    confirmationDialog = std::make_unique<ConfirmDialogComponent> (juce::translate ("Update preset with current settings") + "?",
                                                                   juce::translate ("cancel"), juce::translate ("ok"));
    confirmationWindow = std::make_unique<NonModalTopWindow> (juce::translate ("Save Preset"), confirmationBackground,
                                                              confirmationDialog.get(), nullptr, true, &editor);
    confirmationWindow->setTitleBarButtonsRequired (0, false);
    // The holder listens so that confirmDialogClosed can hide the window and save to the
    // remembered path.
    confirmationDialog->addListener (this);
    setLimits (confirmationConstrainer, 320, 100, 130, 300, 130, 300);
    addWindow (*confirmationWindow, confirmationConstrainer, 320, 100);

    freezerPage = std::make_unique<PresetsFreezerComponent> (&processor);
    freezerWindow = std::make_unique<NonModalTopWindow> (juce::translate ("Freeze Parameters"), clearBackground,
                                                         freezerPage.get(), &editor, true, nullptr);
    setLimits (freezerConstrainer, 300, 300, 300, 30, 30, 30);
    addWindow (*freezerWindow, freezerConstrainer, 300, 300);

    saveMidiPresetWindow = std::make_unique<SavePresetWindow> (processor.getMidiPresetManager(), midiFolderIconStyle,
                                                               name + juce::translate (" - Save MIDI Preset"),
                                                               clearBackground, &editor);
    saveMidiPresetWindow->setResizable (false, false);
    addWindow (*saveMidiPresetWindow, savePresetConstrainer, 450, 300);

    midiPresetsBrowser = std::make_unique<PresetsBrowserTabbedComponent> (processor.getMidiPresetManager(),
                                                                          midiFolderIconStyle, midiBrowserTabs);
    midiPresetsBrowserWindow = std::make_unique<NonModalTopWindow> (name + juce::translate (" - MIDI Presets Browser"),
                                                                    clearBackground, midiPresetsBrowser.get(), &editor,
                                                                    true, nullptr);
    midiPresetsBrowserWindow->setContentInsets (10, 10, 10, 10);
    addWindow (*midiPresetsBrowserWindow, savePresetConstrainer, 600, 300);

    aboutTabs = std::make_unique<AnimatedTabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    aboutTabs->setOutline (0);
    aboutTabs->setOpaque (false);
    aboutWindow = std::make_unique<NonModalTopWindow> (name, clearBackground, aboutTabs.get(), &editor, false, &editor);
    aboutWindow->setContentInsets (0, 0, 2, 0);
    setLimits (aboutConstrainer, 350, 250, 350, 350, 350, 350);
    addWindow (*aboutWindow, aboutConstrainer, 350, 250);

    // From here on, every editor resize lays the windows out again through
    // componentMovedOrResized.
    editor.addComponentListener (this);
    // Runs after every addWindow call, so each registered window gets the editor's tool-window
    // background colour.
    updateWindowsBackground();
}

PluginWindowsHolder::~PluginWindowsHolder()
{
    // Listeners are removed first so that no resize or dialog callback reaches the holder while
    // its windows are being destroyed.
    editor.removeComponentListener (this);
    confirmationDialog->removeListener (this);

    // Each window is reset before the page it shows, so no window outlives its content.
    aboutWindow.reset();
    aboutTabs.reset();
    midiPresetsBrowserWindow.reset();
    midiPresetsBrowser.reset();
    saveMidiPresetWindow.reset();
    confirmationWindow.reset();
    confirmationDialog.reset();
    freezerWindow.reset();
    freezerPage.reset();
    presetsBrowserWindow.reset();
    presetsBrowser.reset();
    savePresetWindow.reset();

    registeredWindows.clear();
}

void PluginWindowsHolder::addWindow (NonModalTopWindow& window, juce::ComponentBoundsConstrainer& constrainer,
                                     int defaultWidth, int defaultHeight)
{
    // Registration order sets the order of getWindows, which layoutWindows and the colour and
    // look-and-feel setters walk through.
    registeredWindows.add (&window);

    // Also takes a window that was put on the desktop off it.
    editor.addChildComponent (window);

    // The window keeps only the constrainer's address, so the constrainer must outlive it; that is
    // why constrainers are holder members.
    window.setConstrainer (&constrainer);
    window.setSize (defaultWidth, defaultHeight);
}

juce::Array<NonModalTopWindow*> PluginWindowsHolder::getWindows() const
{
    juce::Array<NonModalTopWindow*> windows;

    // Entries that are null or not a NonModalTopWindow are skipped, so callers get only windows
    // they can use.
    for (auto& w : registeredWindows)
        if (auto* window = dynamic_cast<NonModalTopWindow*> (w.get()))
            windows.add (window);

    return windows;
}

void PluginWindowsHolder::updateWindowsBackground()
{
    // The colour is looked up on the editor, so it follows whatever look-and-feel or colour
    // overrides the editor has.
    const auto colour = editor.findColour (VantelColourIds::toolWindowBackgroundColourId);

    for (auto* window : getWindows())
        window->setColour (juce::ResizableWindow::backgroundColourId, colour);
}

void PluginWindowsHolder::setWindowsLookAndFeel (juce::LookAndFeel* lookAndFeel)
{
    // The about window is skipped here; setAboutWindowLookAndFeel sets it on its own.
    for (auto* window : getWindows())
        if (window != aboutWindow.get())
            window->setLookAndFeel (lookAndFeel);
}

void PluginWindowsHolder::setAboutWindowLookAndFeel (juce::LookAndFeel* lookAndFeel)
{
    aboutWindow->setLookAndFeel (lookAndFeel);
}

void PluginWindowsHolder::addAboutTab (const juce::String& name, juce::Colour tabColour, juce::Component* page)
{
    // A null page is ignored instead of being added as an empty tab.
    if (page == nullptr)
        return;

    // The page takes the tab component's look-and-feel so that it draws like the tabs around it.
    page->setLookAndFeel (&aboutTabs->getLookAndFeel());
    aboutTabs->addTab (name, tabColour, page, true);

    auto& bar = aboutTabs->getTabbedButtonBar();

    // Every tab button is set again, older ones included, so all tabs switch on mouse-down no
    // matter when they were added.
    for (int i = 0; i < bar.getNumTabs(); ++i)
        if (auto* button = bar.getTabButton (i))
            button->setTriggeredOnMouseDown (true);
}

//==============================================================================
bool PluginWindowsHolder::isSet (juce::Rectangle<float> record) noexcept
{
    // A record with no width or height means no fraction was set for that window; callers then
    // fall back to fixed pixel sizes.
    return record.getWidth() > 0.0f && record.getHeight() > 0.0f;
}

void PluginWindowsHolder::sizeToRecord (NonModalTopWindow& window, juce::Rectangle<float> record)
{
    // The record holds fractions of the editor's size, and the window keeps its top-left. Example:
    // an editor of 1000 x 600 with a record of 0.5 x 0.4 gives 500 x 240, before the constrainer's
    // minimums apply.
    const juce::Rectangle<int> bounds (window.getX(), window.getY(),
                                       (int) ((float) editor.getWidth() * record.getWidth()),
                                       (int) ((float) editor.getHeight() * record.getHeight()));

    // Going through the constrainer enforces the minimum size and on-screen amounts set in the
    // constructor.
    if (auto* constrainer = window.getConstrainer())
        constrainer->setBoundsForComponent (&window, bounds, false, false, false, false);
    else
        window.setBounds (bounds);
}

void PluginWindowsHolder::sizeWindow (NonModalTopWindow& window, juce::Rectangle<float> record)
{
    if (! isSet (record))
        return;

    const auto before = window.getBounds();
    sizeToRecord (window, record);

    // The window keeps its place while the editor is resized: half the change of its right and
    // bottom edges moves it along.
    const auto after = window.getBounds();
    // Traced: before, x 100, y 50, right 550, bottom 350; after, right 600 and bottom 450. The new
    // top-left is (100 + 50 / 2, 50 + 100 / 2) = (125, 100).
    window.setTopLeftPosition (after.getX() + (after.getRight() - before.getRight()) / 2,
                               after.getY() + (after.getBottom() - before.getBottom()) / 2);
}

void PluginWindowsHolder::layoutWindows()
{
    const auto editorHeight = editor.getHeight();

    for (auto* window : getWindows())
    {
        // Applies each constrainer to the current bounds again, so the minimums and on-screen
        // amounts are enforced after the editor's size changed.
        window->setBoundsConstrained (window->getBounds());

        // Lays the window out again and repaints its title bar.
        if (titleBarHeightFactor > 0.0f)
            window->setTitleBarHeight (juce::jmax (NonModalTopWindow::titleBarHeight,
                                                   juce::roundToInt ((float) editorHeight * titleBarHeightFactor)));
    }

    // Both save windows share the SavePreset record and both browsers share the PresetsBrowser
    // record; when a record is unset, that window's size is left alone.
    sizeWindow (*aboutWindow, windowSizes[AboutAndPreferences]);
    sizeWindow (*freezerWindow, windowSizes[Freezer]);
    sizeWindow (*savePresetWindow, windowSizes[SavePreset]);
    sizeWindow (*saveMidiPresetWindow, windowSizes[SavePreset]);
    sizeWindow (*presetsBrowserWindow, windowSizes[PresetsBrowser]);
    sizeWindow (*midiPresetsBrowserWindow, windowSizes[PresetsBrowser]);
    sizeWindow (*confirmationWindow, windowSizes[Confirmation]);

    if (tabBarDepthFactor > 0.0f)
    {
        // Example: an editor 500 high with a factor of 0.06 gives a tab bar 30 deep.
        const auto depth = juce::roundToInt ((float) editorHeight * tabBarDepthFactor);

        // Only changed depths are set, so tabs whose depth already matches are not laid out again.
        for (auto* tabs : { (juce::TabbedComponent*) aboutTabs.get(), (juce::TabbedComponent*) midiPresetsBrowser.get(),
                            (juce::TabbedComponent*) presetsBrowser.get() })
            if (tabs->getTabBarDepth() != depth)
                tabs->setTabBarDepth (depth);
    }
}

void PluginWindowsHolder::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    // Moves alone need nothing, since the windows are children of the editor and move with it.
    if (wasResized)
        layoutWindows();
}

//==============================================================================
void PluginWindowsHolder::showSavePresetWindow()
{
    // Without a record, the window goes back to its 450 x 300 default each time it opens, dropping
    // any earlier size.
    if (isSet (windowSizes[SavePreset]))
        sizeWindow (*savePresetWindow, windowSizes[SavePreset]);
    else
        savePresetWindow->setSize (450, 300);

    savePresetWindow->showWindow (true);
}

void PluginWindowsHolder::showSaveMidiPresetWindow()
{
    if (isSet (windowSizes[SavePreset]))
        sizeWindow (*saveMidiPresetWindow, windowSizes[SavePreset]);
    else
        saveMidiPresetWindow->setSize (450, 300);

    saveMidiPresetWindow->showWindow (true);
}

// The save window opens on its form; the message page replaces it at once.
void PluginWindowsHolder::showSavePresetFailed()
{
    showSavePresetWindow();
    savePresetWindow->getForm().showSaveFailedMessage();
}

void PluginWindowsHolder::showSaveMidiPresetFailed()
{
    showSaveMidiPresetWindow();
    saveMidiPresetWindow->getForm().showSaveFailedMessage();
}

void PluginWindowsHolder::showPresetsBrowser()
{
    showBrowserWindow (*presetsBrowserWindow);
}

void PluginWindowsHolder::showMidiPresetsBrowser()
{
    showBrowserWindow (*midiPresetsBrowserWindow);
}

// A browser sized as a fraction of the editor keeps that size; without one it opens at 600 x 300
// and the user may resize it.
void PluginWindowsHolder::showBrowserWindow (NonModalTopWindow& window)
{
    // The resizable flag is set on every opening, so a browser changes mode as soon as a record is
    // set or cleared.
    if (isSet (windowSizes[PresetsBrowser]))
    {
        window.setResizable (false, false);
        sizeWindow (window, windowSizes[PresetsBrowser]);
    }
    else
    {
        window.setResizable (true, false);
        window.setSize (600, 300);
    }

    window.showWindow (true);
}

void PluginWindowsHolder::showFreezerWindow()
{
    if (isSet (windowSizes[Freezer]))
        sizeWindow (*freezerWindow, windowSizes[Freezer]);
    else
        freezerWindow->setSize (300, 300);

    freezerWindow->showWindow (true);
}

void PluginWindowsHolder::showUpdatePresetConfirmation (const juce::String& presetPath)
{
    // Remembered for confirmDialogClosed, which saves to this path once the user confirms.
    confirmationPresetPath = presetPath;
    // Centred horizontally, a fifth of the way down. Example: an editor of 800 x 600 and a window
    // 320 wide give x = 400 - 160 = 240 and y = 120.
    auto& window = *confirmationWindow;

    // The window is a child of the editor: the editor's own coordinates.
    window.setTopLeftPosition (juce::roundToInt ((float) editor.getWidth() * 0.5f) - juce::roundToInt ((float) window.getWidth() * 0.5f),
                               juce::roundToInt ((float) editor.getHeight() * 0.2f));

    // Sizing after placing keeps the top-left just computed, because sizeToRecord keeps the
    // position; the centring used the width from before this resize.
    if (isSet (windowSizes[Confirmation]))
        sizeToRecord (window, windowSizes[Confirmation]);

    window.showWindow (true);
}

void PluginWindowsHolder::showAboutWindow (int tabIndex)
{
    // An index outside the tabs falls back to tab 0: with three tabs, both 5 and -1 open the first
    // tab.
    aboutTabs->setCurrentTabIndex (juce::isPositiveAndBelow (tabIndex, aboutTabs->getNumTabs()) ? tabIndex : 0);

    // The other tool windows are hidden first; the confirmation window is not in this list and
    // stays as it is.
    for (auto* window : { (NonModalTopWindow*) presetsBrowserWindow.get(), (NonModalTopWindow*) savePresetWindow.get(),
                          freezerWindow.get(), midiPresetsBrowserWindow.get(), (NonModalTopWindow*) saveMidiPresetWindow.get() })
        window->showWindow (false);

    if (isSet (windowSizes[AboutAndPreferences]))
        sizeToRecord (*aboutWindow, windowSizes[AboutAndPreferences]);
    else
        aboutWindow->setSize (350, 250);

    aboutWindow->showWindow (true);
}

void PluginWindowsHolder::confirmDialogClosed (ConfirmDialogComponent* dialog, bool cancelled)
{
    // Only the holder's own confirmation dialog is handled.
    if (dialog != confirmationDialog.get())
        return;

    // Hidden before saving, so a failure message opens in the save window with the confirmation no
    // longer showing.
    confirmationWindow->showWindow (false);

    // Cancelling, a missing manager or an empty remembered path all end here without saving.
    if (cancelled || presetManager == nullptr || confirmationPresetPath.isEmpty())
        return;

    // A failed save opens the effect save window on its failure message.
    if (! presetManager->savePresetFile (juce::File (confirmationPresetPath)))
        showSavePresetFailed();
}

} // namespace vantel
