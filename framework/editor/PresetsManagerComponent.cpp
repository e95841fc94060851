/*
 * Shows where the current preset lives and keeps that line current from the preset manager's
 * reports. The constructor copies the three root folders from the manager, builds the children,
 * registers as a listener and starts a 40 ms timer. Reports that change labels or folders run on
 * the message thread through onMessageThread. A dirty report from another thread only sets two
 * atomics, which timerCallback later applies. getLocationText maps a file to a root name and
 * relative path, and applyDirtyMark adds or removes the trailing " *" on that line, for the
 * current file only.
 */
#include "framework/editor/PresetsManagerComponent.h"

#include "framework/core/PresetFileManager.h"
#include "framework/gui/VantelColourIds.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "platform/shell/SystemShell.h"

namespace vantel
{

PresetsManagerComponent::PresetsManagerComponent (PresetFileManager& presetManager,
                                                  std::unique_ptr<PresetsBrowserTabbedComponent> browserToOwn,
                                                  const juce::String& title)
    : browser (std::move (browserToOwn)),
      manager (presetManager),
      factoryFolder (presetManager.getFactoryFolder()),
      designersFolder (presetManager.getDesignersFolder()),
      userFolder (presetManager.getUserFolder())
{
    if (browser != nullptr)
    {
        addAndMakeVisible (*browser);
        browser->addListener (this);
    }

    titleLabel.setText (title, juce::dontSendNotification);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (locationLabel);

    revealButton.setTooltip (TRANS ("Show the preset file"));
    revealButton.addListener (this);
    addAndMakeVisible (revealButton);

    // colourChanged sets opacity and label colours; lookAndFeelChanged gives the reveal button its
    // images and runs colourChanged again.
    colourChanged();
    lookAndFeelChanged();

    // Sends the current preset and its dirty state at once.
    manager.addListener (this);
    // About 25 checks a second, so a dirty report from another thread shows within roughly 40 ms.
    startTimer (40);
}

PresetsManagerComponent::~PresetsManagerComponent()
{
    manager.removeListener (this);
    stopTimer();
    revealButton.removeListener (this);

    if (browser != nullptr)
        browser->removeListener (this);

    // The browser is destroyed only after the page stopped listening to it.
    browser.reset();
}

//==============================================================================
template <typename Callback>
void PresetsManagerComponent::onMessageThread (Callback&& callback)
{
    // On the message thread the callback runs at once. Otherwise it is posted, and the SafePointer
    // drops it if the page was deleted before it runs; the callback gets the page as an argument
    // rather than capturing this.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        callback (*this);
        return;
    }

    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<PresetsManagerComponent> (this),
                                      callback = std::forward<Callback> (callback)]() mutable
    {
        if (auto* page = safeThis.getComponent())
            callback (*page);
    });
}

juce::String PresetsManagerComponent::getLocationText (const juce::File& file) const
{
    juce::String text;

    // Root refers to the member folders, so a folder change is seen at the next call.
    struct Root { const juce::File& folder; const char* name; };

    for (const auto& root : { Root { factoryFolder, "Factory" }, Root { designersFolder, "Designers" },
                              Root { userFolder, "User" } })
    {
        // Roots are tried in order factory, designers, user, and the first that contains the file
        // wins; an empty file gives empty text.
        if (file != juce::File() && file.isAChildOf (root.folder))
        {
            // With a user folder "/P/User" and the file "/P/User/Bass/Deep.preset", this gives
            // "User :  Bass/Deep.preset"; if the extension is ".preset", the return below makes it
            // "User :  Bass/Deep".
            text = juce::translate (root.name) + " :  " + file.getRelativePathFrom (root.folder);
            break;
        }
    }

    const auto& extension = manager.getExtension();
    // replace removes every occurrence of the extension text, not only the last one.
    return extension.isEmpty() ? text : text.replace (extension, {});
}

void PresetsManagerComponent::showLocationFor (const juce::File& file)
{
    locationLabel.setText (getLocationText (file), juce::dontSendNotification);
}

void PresetsManagerComponent::applyDirtyMark (const juce::File& file, bool dirty)
{
    // Reports for any other file leave the line alone.
    if (file.getFullPathName() != currentFile.getFullPathName())
        return;

    auto text = locationLabel.getText();

    // "User :  Bass/Deep" becomes "User :  Bass/Deep *" when dirty and goes back when clean; a
    // report matching the shown state returns without setting the text.
    if (dirty && ! text.endsWith ("*"))
        text << " *";
    else if (! dirty && text.endsWith ("*"))
        text = text.dropLastCharacters (1).trim();
    else
        return;

    locationLabel.setText (text, juce::dontSendNotification);
}

//==============================================================================
void PresetsManagerComponent::presetLoaded (PresetFileManager*, const juce::File& file, const juce::String&)
{
    onMessageThread ([file] (PresetsManagerComponent& page)
    {
        // The new location text also drops any dirty mark of the previous preset.
        page.currentFile = file;
        page.showLocationFor (file);
    });
}

void PresetsManagerComponent::factoryFolderChanged (PresetFileManager*, const juce::File& folder)
{
    // Only the copy changes; the line is not rebuilt until the next load.
    onMessageThread ([folder] (PresetsManagerComponent& page) { page.factoryFolder = folder; });
}

void PresetsManagerComponent::designersFolderChanged (PresetFileManager*, const juce::File& folder)
{
    onMessageThread ([folder] (PresetsManagerComponent& page) { page.designersFolder = folder; });
}

void PresetsManagerComponent::userFolderChanged (PresetFileManager*, const juce::File& folder)
{
    onMessageThread ([folder] (PresetsManagerComponent& page) { page.userFolder = folder; });
}

void PresetsManagerComponent::presetDeleted (PresetFileManager*, const juce::File& file, const juce::String&)
{
    onMessageThread ([file] (PresetsManagerComponent& page)
    {
        // Deleting the current preset blanks the line; currentFile is left as it is.
        if (file.getFullPathName() == page.currentFile.getFullPathName())
            page.showLocationFor ({});
    });
}

void PresetsManagerComponent::dirtyStateChanged (PresetFileManager*, const juce::File& file, bool dirty)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        applyDirtyMark (file, dirty);
        return;
    }

    // Possibly the audio thread: only flags here, the label changes on the message thread.
    pendingDirtyValue = dirty;
    pendingDirty = true;
}

void PresetsManagerComponent::timerCallback()
{
    // Applied to the manager's current preset, not the reported file; applyDirtyMark still
    // requires it to match currentFile.
    if (pendingDirty.exchange (false))
        applyDirtyMark (manager.getCurrentPresetFile(), pendingDirtyValue.load());
}

//==============================================================================
void PresetsManagerComponent::buttonClicked (juce::Button* button)
{
    // With no current preset the click does nothing.
    if (button == &revealButton && currentFile != juce::File())
        SystemShell::getCurrent().revealFile (currentFile);
}

void PresetsManagerComponent::resized()
{
    // With no browser, the empty noBrowser component is passed in its place, so the layout always
    // gets a component.
    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        lf->layoutPresetsManagerComponent (*this, browser != nullptr ? static_cast<juce::Component&> (*browser) : noBrowser,
                                           titleLabel, locationLabel, revealButton);
}

void PresetsManagerComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (VantelColourIds::presetsManagerBackgroundColourId));
}

void PresetsManagerComponent::colourChanged()
{
    // Opaque only with a fully opaque background; a translucent one lets the parent show through.
    setOpaque (findColour (VantelColourIds::presetsManagerBackgroundColourId).getAlpha() == 255);

    const auto text = findColour (VantelColourIds::presetsManagerTextColourId);
    titleLabel.setColour (juce::Label::textColourId, text);
    locationLabel.setColour (juce::Label::textColourId, text);
    repaint();
}

void PresetsManagerComponent::lookAndFeelChanged()
{
    // The reveal button shows the look-and-feel's folder icon.
    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
    {
        const auto& icon = lf->getFolderImage (0);
        // Folder image 0 at full opacity normally, with a faint white overlay on hover and at 0.8
        // opacity when pressed.
        revealButton.setImages (false, true, true,
                                icon, 1.0f, juce::Colours::transparentBlack,
                                icon, 1.0f, juce::Colours::white.withAlpha (0.2f),
                                icon, 0.8f, juce::Colours::transparentBlack);
    }

    // Re-applies colours, so the labels and opacity follow the new look-and-feel.
    colourChanged();
}

} // namespace vantel
