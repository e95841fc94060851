#include "PluginEditor.h"

#include "framework/core/PluginProcessor.h"
#include "framework/editor/PluginFooterComponent.h"
#include "framework/editor/PluginHeaderComponent.h"
#include "framework/editor/PluginWindowsHolder.h"
#include "framework/editor/SharedDefaultLookAndFeel.h"
#include "framework/gui/AboutAndPrefsLookAndFeel.h"
#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "framework/gui/PluginWindowsLookAndFeel.h"
#include "framework/gui/PopupMenuOwnership.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "platform/display/DisplayScale.h"

namespace vantel
{

namespace
{
    constexpr juce::int64 oneDayMs = 86400000;
    constexpr juce::int64 oneWeekMs = 7 * oneDayMs;

    // Framework components ask for "Verdana"; where the system lacks it, the shared look-and-feel
    // falls back to an embedded face, so text never draws blank.
    void useVerdanaAsDefaultSans()
    {
        // Clears the typeface cache itself when the name changes.
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName ("Verdana");
    }
}

//==============================================================================
void PluginEditor::PluginEditorListener::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        editor.handleSizeChange();
}

//==============================================================================
PluginEditor::PluginEditor (PluginProcessor& p)
    : juce::AudioProcessorEditor (p),
      sharedLookAndFeel (SharedDefaultLookAndFeel::acquire()),
      windowLookAndFeel (std::make_unique<PluginWindowsLookAndFeel>()),
      aboutLookAndFeel (std::make_unique<AboutAndPrefsLookAndFeel>()),
      headerLookAndFeel (std::make_unique<PluginHeaderLookAndFeel>()),
      pluginProcessor (p)
{
    constrainer.setSizeLimits (0, 0, 0x3fffffff, 0x3fffffff);
    dialogWorkaroundButton.setName ("dialogWorkaroundTb");

    useVerdanaAsDefaultSans();

    moveDetector = std::make_unique<PluginMoveDetector> (*this);
    hiResDisplayChanged (moveDetector.get(), moveDetector->isHiResDisplay());
    moveDetector->addListener (this);

    readPreferences();

    auto holder = std::make_unique<PluginWindowsHolder> (*this, pluginProcessor);
    holder->setWindowsLookAndFeel (windowLookAndFeel.get());
    holder->setAboutWindowLookAndFeel (aboutLookAndFeel.get());
    toolWindows = std::move (holder);

    header = std::make_unique<PluginHeaderComponent> (this, pluginProcessor);
    addAndMakeVisible (*header);
    header->setLookAndFeel (headerLookAndFeel.get());

    const auto showAboutTab = [this] (int tab)
    {
        return [this, tab]
        {
            if (toolWindows != nullptr)
                toolWindows->showAboutWindow (tab);
        };
    };

    header->leftLogoClicked = showAboutTab (0);
    header->rightLogoClicked = showAboutTab (0);

    footer = std::make_unique<PluginFooterComponent> (this, pluginProcessor);
    addAndMakeVisible (*footer);
    footer->getConfirmationWindow().setLookAndFeel (windowLookAndFeel.get());
    footer->setLookAndFeel (headerLookAndFeel.get());
    footer->preferencesClicked = showAboutTab (1);

    setConstrainer (&constrainer);
    setResizable (true, true);

    addAndMakeVisible (dialogWorkaroundButton);

    startTimer (refreshIntervalMs);

    editorListener = std::make_unique<PluginEditorListener> (*this);
    addComponentListener (editorListener.get());

    updateChecker = std::make_unique<UpdateChecker> (pluginProcessor);
    updateChecker->addListener (this);

    addChildComponent (changeLogNotice);
    changeLogNotice.setLookAndFeel (windowLookAndFeel.get());
    changeLogNotice.addListener (this);

    addMouseListener (this, true);
}

PluginEditor::~PluginEditor()
{
    // While the bars live: their menus belong to them.
    PopupMenuOwnership::closeMenusOf (*this);

    // The bars first: they are listeners of the processor and its preset managers.
    if (footer != nullptr)
        footer->getConfirmationWindow().setLookAndFeel (nullptr);

    footer.reset();
    header.reset();

    moveDetector->removeListener (this);
    updateChecker->removeListener (this);
    changeLogNotice.removeListener (this);
    removeComponentListener (editorListener.get());
    removeMouseListener (this);
    stopTimer();
    closeWidgetPopups();

    removeChildComponent (&dialogWorkaroundButton);
    updateChecker.reset();

    // Last registered first.
    for (int i = registeredWidgets.size(); --i >= 0;)
        registeredWidgets.remove (i);

    setConstrainer (nullptr);
    moveDetector.reset();
    removeChildComponent (&changeLogNotice);
    changeLogNotice.setLookAndFeel (nullptr);
    toolWindows.reset();
    editorListener.reset();

    SharedDefaultLookAndFeel::release();
}

void PluginEditor::readPreferences()
{
    if (auto* preferences = pluginProcessor.getPreferences())
    {
        lastVersionCheck = preferences->getLastVersionCheck();
        lastChangeLogTime = preferences->getLastChangeLogTime();
        checkVersionOnStartup = preferences->shouldCheckVersionOnStartup();
        allowHiResUI = preferences->isHiResUIAllowed();
    }
}

void PluginEditor::initialise()
{
    updateChecker->setBaseAddress (juce::URL (getReleaseNotesUrl()));

    if (isUpdateCheckDue (checkVersionOnStartup, lastVersionCheck, getCurrentTimeMs()))
        updateChecker->startThread();

    changeLogNotice.setDownloadUrl (getProductPageUrl());

    const auto limits = getSizeLimits();
    const auto minWidth = juce::jmax (0, limits.minWidth);
    const auto minHeight = juce::jmax (0, limits.minHeight);

    constrainer.setSizeLimits (minWidth, minHeight,
                               juce::jmax (minWidth, limits.maxWidth),
                               juce::jmax (minHeight, limits.maxHeight));
    constrainer.setFixedAspectRatio (juce::jmax (0.0, getAspectRatio()));

    auto bounds = getBounds();
    constrainer.checkBounds (bounds, bounds, {}, false, false, false, false);
    setBounds (bounds);
}

bool PluginEditor::isUpdateCheckDue (bool checkOnStartup, juce::int64 lastCheckMs, juce::int64 nowMs) noexcept
{
    return checkOnStartup && nowMs >= lastCheckMs + oneDayMs;
}

bool PluginEditor::shouldFetchChangeLog (bool newerVersion, juce::int64 releaseTimeMs,
                                         juce::int64 lastChangeLogTimeMs, juce::int64 nowMs) noexcept
{
    return newerVersion && (nowMs < releaseTimeMs + oneDayMs || nowMs > lastChangeLogTimeMs + oneWeekMs);
}

//==============================================================================
PluginWidget* PluginEditor::registerWidget (PluginWidget* widget)
{
    if (widget != nullptr && ! registeredWidgets.contains (widget))
        registeredWidgets.add (widget);

    return widget;
}

void PluginEditor::refreshWidgets()
{
    for (auto* widget : registeredWidgets)
        widget->refreshIfNeeded();
}

void PluginEditor::setToolWindows (std::unique_ptr<PluginToolWindows> windows)
{
    toolWindows = std::move (windows);
}

PluginWindowsHolder* PluginEditor::getWindowsHolder() noexcept
{
    return dynamic_cast<PluginWindowsHolder*> (toolWindows.get());
}

void PluginEditor::setMidiLearnMode (bool learning)
{
    for (auto* widget : registeredWidgets)
        widget->setMidiLearnMode (learning);
}

void PluginEditor::setHiResUI (bool shouldBeHiRes)
{
    if (auto* lookAndFeel = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
    {
        lookAndFeel->setHiResUI (shouldBeHiRes);
        repaint();
    }
}

void PluginEditor::closeWidgetPopups()
{
    for (auto* widget : registeredWidgets)
        widget->closeLearnPopup();
}

void PluginEditor::setCheckVersionOnStartup (bool shouldCheck)
{
    checkVersionOnStartup = shouldCheck;

    if (auto* preferences = pluginProcessor.getPreferences())
        preferences->setCheckVersionOnStartup (shouldCheck);
}

//==============================================================================
void PluginEditor::handleSizeChange()
{
    if (keepOwnShape())
        return;

    changeLogNotice.setBounds (getLocalBounds());

    const auto area = DisplayScale::getCurrent().getUserAreaForPoint (getScreenPosition());

    if (area.isEmpty())
        return;

    constrainer.setMaximumWidth (juce::jmax (constrainer.getMinimumWidth(), area.getWidth()));
    constrainer.setMaximumHeight (juce::jmax (constrainer.getMinimumHeight(), area.getHeight() - 90));

    const auto ratio = constrainer.getFixedAspectRatio();

    if (getWidth() > area.getWidth())
    {
        const auto width = area.getWidth() - 10;
        setSize (width, ratio > 0.0 ? juce::roundToInt (width / ratio) : juce::jmin (getHeight(), area.getHeight() - 100));
        return;
    }

    if (getHeight() > area.getHeight())
    {
        const auto height = area.getHeight() - 100;
        setSize (ratio > 0.0 ? juce::roundToInt (ratio * height) : getWidth(), height);
        return;
    }

    PopupMenuOwnership::closeMenusOf (*this);
    pluginProcessor.setEditorSize (getWidth(), getHeight());

    if (isResizeCornerInUse())
        if (auto* preferences = pluginProcessor.getPreferences())
            preferences->setDefaultSize (getWidth(), getHeight());

    // These look-and-feels scale their fonts with referenceWidth, which holds the editor's height.
    for (auto* lf : { (VantelLookAndFeel*) windowLookAndFeel.get(), (VantelLookAndFeel*) aboutLookAndFeel.get(),
                      (VantelLookAndFeel*) findHeaderBarLookAndFeel() })
    {
        if (lf != nullptr)
        {
            lf->referenceWidth = getHeight();
            lf->referenceHeight = getWidth();
        }
    }
}

bool PluginEditor::keepOwnShape()
{
    const auto fitted = fitToAspectRatio (getBounds(), constrainer.getFixedAspectRatio());

    if (fitted == getBounds())
        return false;

    setBounds (fitted);
    return true;
}

juce::Rectangle<int> PluginEditor::fitToAspectRatio (juce::Rectangle<int> area, double ratio)
{
    const auto width = (double) area.getWidth(), height = (double) area.getHeight();

    // Within a few percent of the shape (a dragged size rounded to whole pixels, a host's layout
    // a few pixels off) the layout only stretches that little: the whole area.
    if (ratio <= 0.0 || area.isEmpty() || std::abs (width / (height * ratio) - 1.0) <= shapeTolerance)
        return area;

    if (width > height * ratio)
        return area.withSizeKeepingCentre (juce::jmax (1, juce::roundToInt (height * ratio)), area.getHeight());

    return area.withSizeKeepingCentre (area.getWidth(), juce::jmax (1, juce::roundToInt (width / ratio)));
}

PluginHeaderLookAndFeel* PluginEditor::findHeaderBarLookAndFeel()
{
    if (header == nullptr)
        return headerLookAndFeel.get();

    return dynamic_cast<PluginHeaderLookAndFeel*> (&header->getLookAndFeel());
}

bool PluginEditor::isResizeCornerInUse() const
{
    auto* corner = resizableCorner.get();

    if (corner == nullptr)
        return false;

    for (auto& source : juce::Desktop::getInstance().getMouseSources())
    {
        if (source.getComponentUnderMouse() != corner)
            continue;

        if (source.isDragging() || ! source.isTouch())
            return true;
    }

    return false;
}

//==============================================================================
void PluginEditor::focusLost (FocusChangeType)
{
    // Only a component outside the editor taking the focus closes its pop-ups. The window system
    // takes it from every window of the plug-in when a menu window of the editor's own is clicked,
    // or when the host puts the focus on a window of its own around the plug-in's after a click;
    // another application coming to the front is the window watcher's to see.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused == nullptr || focused == this || isParentOf (focused))
        return;

    PopupMenuOwnership::closeMenusOf (*this);
    closeWidgetPopups();
}

int PluginEditor::getControlParameterIndex (juce::Component& component)
{
    auto& paramSet = pluginProcessor.getParamSet();

    if (paramSet.size() == 0)
        return -1;

    PluginWidget* widget = nullptr;

    for (auto* c = component.getParentComponent(); c != nullptr && widget == nullptr; c = c->getParentComponent())
        widget = dynamic_cast<PluginWidget*> (c);

    if (widget == nullptr)
        widget = dynamic_cast<PluginWidget*> (&component);

    if (widget == nullptr || widget->getParam() == nullptr)
        return -1;

    return paramSet.indexOf (widget->getParam());
}

bool PluginEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    auto* manager = pluginProcessor.getPresetManager();

    if (manager == nullptr || files.isEmpty())
        return false;

    return juce::File (files[0]).getFileExtension().equalsIgnoreCase (manager->getExtension());
}

void PluginEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (! isInterestedInFileDrag (files))
        return;

    pluginProcessor.getPresetManager()->loadPresetFile (juce::File (files[0]), &pluginProcessor.getUndoManager());
}

//==============================================================================
void PluginEditor::pluginWindowMoved (PluginMoveDetector*)
{
    PopupMenuOwnership::closeMenusOf (*this);
    closeWidgetPopups();
}

void PluginEditor::pluginFocusChanged (PluginMoveDetector*, bool inBackground)
{
    if (inBackground)
    {
        PopupMenuOwnership::closeMenusOf (*this);
        closeWidgetPopups();
    }
}

void PluginEditor::hiResDisplayChanged (PluginMoveDetector*, bool hiRes)
{
    const bool shouldBeHiRes = hiRes && allowHiResUI;
    windowLookAndFeel->setHiResUI (shouldBeHiRes);
    aboutLookAndFeel->setHiResUI (shouldBeHiRes);

    if (auto* headerLook = findHeaderBarLookAndFeel())
        headerLook->setHiResUI (shouldBeHiRes);

    setHiResUI (shouldBeHiRes);
}

void PluginEditor::versionCheckFinished (UpdateChecker* checker, bool newerVersion, juce::int64 releaseTimeMs)
{
    const auto now = getCurrentTimeMs();
    auto* preferences = pluginProcessor.getPreferences();

    // The change-log time is only written once the request has really started: a start that
    // does not happen must not hold the notice back for a week.
    if (shouldFetchChangeLog (newerVersion, releaseTimeMs, lastChangeLogTime, now)
         && checker != nullptr && checker->startChangeLogFetch (changeLogStartWaitMs))
    {
        lastChangeLogTime = now;

        if (preferences != nullptr)
            preferences->setLastChangeLogTime (now);
    }

    lastVersionCheck = now;

    if (preferences != nullptr)
        preferences->setLastVersionCheck (now);
}

void PluginEditor::changeLogReceived (UpdateChecker*, const juce::String& changeLog)
{
    if (changeLog.isEmpty())
        return;

    changeLogNotice.setChangeLog (changeLog);
    changeLogNotice.setBounds (getLocalBounds());

    // In front of the tool windows too, which stay on top of the editor's panels.
    changeLogNotice.setAlwaysOnTop (true);
    changeLogNotice.toFront (false);
    changeLogNotice.setVisible (true);

    for (auto* child : getChildren())
        child->setEnabled (child == &changeLogNotice);
}

void PluginEditor::updateChangeLogClosed (UpdateChangeLogComponent*, bool, bool)
{
    changeLogNotice.setVisible (false);

    for (auto* child : getChildren())
        child->setEnabled (true);
}

} // namespace vantel
