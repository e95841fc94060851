/*
 * Gathers the browser's tabs under one search field whose text filters every tab: one folder tab
 * per preset root folder, each a PresetsBrowserComponent, plus a recent tab. Three parallel
 * arrays, rootFolders, folderTabs and folderKinds, describe the folder tabs by the same index.
 * updateTabPositions turns them into the tab positions factoryTab, designersTab, userTab and
 * recentTab, which later lookups read. Manager reports update the matching tabs: saves, renames
 * and deletes refresh the tabs whose root holds the file, a load selects the preset in its folder
 * tab and shows it in the recent panel, and a kind's first presets add its tab.
 */
#include "framework/editor/PresetsBrowserTabbedComponent.h"

#include "framework/core/PresetFileManager.h"
#include "framework/gui/VantelLookAndFeel.h"
#include "framework/gui/VectorIcons.h"

namespace vantel
{

namespace
{
    // Makes one state image for the clear button: the same cross, filled in a single colour.
    std::unique_ptr<juce::DrawablePath> filledPath (const juce::Path& path, juce::Colour colour)
    {
        auto drawable = std::make_unique<juce::DrawablePath>();
        drawable->setPath (path);
        drawable->setFill (colour);
        return drawable;
    }
}

PresetsBrowserTabbedComponent::PresetsBrowserTabbedComponent (PresetFileManager* managerToUse, int iconStyle, int flags)
    : AnimatedTabbedComponent (juce::TabbedButtonBar::TabsAtTop),
      manager (managerToUse),
      recent (managerToUse),
      tabFlags (flags),
      folderIconStyle (iconStyle)
{
    searchIcon.setPath (VectorIcons::search());
    searchIcon.setFill (findColour (juce::Label::textColourId).brighter (0.4f));
    addAndMakeVisible (searchIcon);

    searchField.addListener (this);
    searchField.setSelectAllWhenFocused (true);
    searchField.setExplicitFocusOrder (-1);
    addAndMakeVisible (searchField);

    const auto cross = VectorIcons::clear();
    // The three images are the button's normal, hover and pressed states.
    const auto normal = filledPath (cross, juce::Colour (0xff808080));
    const auto over = filledPath (cross, juce::Colour (0xff555555));
    const auto down = filledPath (cross, juce::Colour (0xff808080).brighter (0.4f));
    clearButton.setImages (normal.get(), over.get(), down.get());
    clearButton.addListener (this);
    addAndMakeVisible (clearButton);

    if (manager != nullptr)
    {
        // A kind gets a tab here only when its flag is set and its folder holds presets at this
        // moment; otherwise presetsChanged may add it later. Tabs come in the order factory,
        // designers, user.
        if ((tabFlags & Factory) != 0 && manager->folderHasPresets (manager->getFactoryFolder()))
            addFolderTabOfKind (Kind::factory, manager->getFactoryFolder());

        if ((tabFlags & Designers) != 0 && manager->folderHasPresets (manager->getDesignersFolder()))
            addFolderTabOfKind (Kind::designers, manager->getDesignersFolder());

        if ((tabFlags & User) != 0 && manager->folderHasPresets (manager->getUserFolder()))
            addFolderTabOfKind (Kind::user, manager->getUserFolder());
    }

    if ((tabFlags & Recent) != 0)
    {
        // Added last and with false, so the tab component does not delete the recent panel, which
        // is a member; updateTabPositions then records its position.
        addTab (juce::translate ("recent"), findColour (VantelColourIds::presetsBrowserRecentTabColourId), &recent, false);
        updateTabPositions();
    }

    if (manager != nullptr)
        manager->addListener (this);

    recent.getTable().addPresetsTableListener (this);
    colourChanged();
}

PresetsBrowserTabbedComponent::~PresetsBrowserTabbedComponent()
{
    // A recent-list update still waiting would otherwise run on a half-destroyed component.
    cancelPendingUpdate();

    if (manager != nullptr)
        manager->removeListener (this);

    recent.getTable().removePresetsTableListener (this);
    searchField.removeListener (this);
    clearButton.removeListener (this);
    // Tabs are removed before folderTabs deletes their pages, so the tab component never holds a
    // deleted page.
    clearTabs();
    folderTabs.clear();
}

//==============================================================================
int PresetsBrowserTabbedComponent::addFolderTab (const juce::String& rootFolderPath, const juce::String& tabName,
                                                 juce::Colour tabColour)
{
    // A root folder gets at most one tab; the same path again gives -1 and adds nothing.
    if (rootFolders.contains (rootFolderPath))
        return -1;

    // The three arrays grow together, so index i in each describes the same folder tab; the kind
    // starts as other.
    rootFolders.add (rootFolderPath);
    auto* tab = folderTabs.add (new PresetsBrowserComponent (manager, folderIconStyle));
    folderKinds.add (Kind::other);
    tab->setRootFolder (juce::File (rootFolderPath));

    // The page belongs to folderTabs, hence false; it is appended last, so the last tab index
    // returned below is its position.
    addTab (juce::translate (tabName), tabColour, tab, false);
    updateTabPositions();
    return getNumTabs() - 1;
}

void PresetsBrowserTabbedComponent::addFolderTabOfKind (Kind kind, const juce::File& folder)
{
    static const char* const names[] = { "factory", "designers", "user" };

    // The kind picks both the untranslated name and the colour; a duplicate folder leaves
    // everything as it was.
    if (addFolderTab (folder.getFullPathName(), names[(int) kind], findColour (colourIdOf (kind))) < 0)
        return;

    // Overwrites the other written by addFolderTab, and must come before moveRecentTabToTheEnd,
    // whose updateTabPositions reads the kind.
    folderKinds.set (folderKinds.size() - 1, kind);
    moveRecentTabToTheEnd();
}

int PresetsBrowserTabbedComponent::colourIdOf (Kind kind) noexcept
{
    // Designers tabs share the factory colour; only user tabs differ.
    return kind == Kind::user ? VantelColourIds::presetsBrowserUserTabColourId
                              : VantelColourIds::presetsBrowserFactoryTabColourId;
}

void PresetsBrowserTabbedComponent::moveRecentTabToTheEnd()
{
    // When a folder tab is added after the recent tab exists, this puts recent back at the end, so
    // folder tab positions keep matching their folderTabs indices.
    for (int i = 0; i < getNumTabs(); ++i)
    {
        if (getTabContentComponent (i) == &recent && i != getNumTabs() - 1)
        {
            moveTab (i, getNumTabs() - 1);
            break;
        }
    }

    // Runs even when nothing moved, since a tab was just added.
    updateTabPositions();
}

void PresetsBrowserTabbedComponent::updateTabPositions()
{
    // A kind with no tab keeps -1, which folderChanged and presetsChanged test for.
    factoryTab = designersTab = userTab = recentTab = -1;

    for (int i = 0; i < getNumTabs(); ++i)
    {
        auto* content = getTabContentComponent (i);

        if (content == &recent)
        {
            recentTab = i;
            continue;
        }

        // Every tab other than recent is a folder tab, so its page is found in folderTabs and its
        // kind in folderKinds at the same index.
        const int index = folderTabs.indexOf (dynamic_cast<PresetsBrowserComponent*> (content));

        switch (folderKinds[index])
        {
            case Kind::factory:    factoryTab = i; break;
            case Kind::designers:  designersTab = i; break;
            case Kind::user:       userTab = i; break;
            case Kind::other:      break;
        }
    }
}

void PresetsBrowserTabbedComponent::setFilterText (const juce::String& text)
{
    // Hidden tabs are filtered too, so switching tabs keeps the same filter.
    recent.getTable().setFilterText (text);

    for (auto* tab : folderTabs)
        tab->setFilterText (text);
}

//==============================================================================
void PresetsBrowserTabbedComponent::currentTabChanged (int, const juce::String&)
{
    tabListeners.call ([this] (PresetsBrowserTabbedComponentListener& l) { l.presetsBrowserTabChanged (this); });
}

void PresetsBrowserTabbedComponent::lookAndFeelChanged()
{
    AnimatedTabbedComponent::lookAndFeelChanged();

    // Tabs that are not in front are not children and would not inherit the look-and-feel.
    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
    {
        if (&recent.getLookAndFeel() != lf)
            recent.setLookAndFeel (lf);

        for (auto* tab : folderTabs)
            if (&tab->getLookAndFeel() != lf)
                tab->setLookAndFeel (lf);
    }

    // Tab colours may come from the new look-and-feel.
    colourChanged();
}

void PresetsBrowserTabbedComponent::colourChanged()
{
    for (int i = 0; i < getNumTabs(); ++i)
    {
        auto* content = getTabContentComponent (i);

        if (content == &recent)
        {
            setTabBackgroundColour (i, findColour (VantelColourIds::presetsBrowserRecentTabColourId));
            continue;
        }

        const auto kind = folderKinds[folderTabs.indexOf (dynamic_cast<PresetsBrowserComponent*> (content))];

        // Tabs of kind other keep the colour they were given when added.
        if (kind != Kind::other)
            setTabBackgroundColour (i, findColour (colourIdOf (kind)));
    }

    searchIcon.setFill (findColour (juce::Label::textColourId).brighter (0.4f));
    repaint();
}

void PresetsBrowserTabbedComponent::resized()
{
    AnimatedTabbedComponent::resized();

    // Places the search field, clear button, icon and recent panel; with any other look-and-feel
    // they keep their last bounds.
    if (auto* lf = dynamic_cast<VantelLookAndFeel*> (&getLookAndFeel()))
        lf->layoutPresetsBrowserTabbedComponent (*this, searchField, clearButton, searchIcon, recent);
}

void PresetsBrowserTabbedComponent::buttonClicked (juce::Button* button)
{
    // Sends a change notification, so textEditorTextChanged clears the filter in every tab.
    if (button == &clearButton)
        searchField.setText ({}, true);
}

void PresetsBrowserTabbedComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor == &searchField)
        setFilterText (searchField.getText());
}

void PresetsBrowserTabbedComponent::handleAsyncUpdate()
{
    // Runs once for any number of triggerAsyncUpdate calls made before it gets to run.
    recent.updateRecentFiles (true);
}

//==============================================================================
void PresetsBrowserTabbedComponent::refreshTabsContaining (const juce::File& file)
{
    // Roots may nest, so one file can refresh more than one tab; each one reselects its bank and
    // rebuilds its list.
    for (int i = 0; i < folderTabs.size(); ++i)
    {
        if (file.isAChildOf (juce::File (rootFolders[i])))
        {
            folderTabs[i]->getBankTree().refresh (true);
            folderTabs[i]->refreshPresetsList();
        }
    }
}

void PresetsBrowserTabbedComponent::followLoadedPreset (const juce::File& file)
{
    // With the recent tab in front the view stays where the user put it; the recent panel was
    // already updated by showLoadedPreset.
    if (recentTab >= 0 && getCurrentTabIndex() == recentTab)
        return;

    for (int i = 0; i < folderTabs.size(); ++i)
    {
        if (! file.isAChildOf (juce::File (rootFolders[i])))
            continue;

        auto* tab = folderTabs[i];

        // Selecting the parent may only finish later, once the tree has read its folders.
        if (! file.isAChildOf (tab->getSelectedBank()))
            tab->selectBank (file.getParentDirectory());

        if (file.exists())
        {
            // When the row is not listed, a second selectBank may report the bank at once; if it
            // does not, the row waits for the tree's report.
            if (tab->getPresetFiles().contains (file.getFullPathName()))
                tab->getTable().selectFile (file);
            else if (tab->selectBank (file.getParentDirectory()) && tab->getPresetFiles().contains (file.getFullPathName()))
                tab->getTable().selectFile (file);
        }

        // Folder tabs come before the recent tab: a folder tab's index is its tab position.
        setCurrentTabIndex (i);
    }
}

void PresetsBrowserTabbedComponent::showInRecentPanel (const juce::File& file)
{
    // The recent tab's panel shows the file whichever tab is in front.
    recent.getInfoPanel().showFile (file, manager);
}

void PresetsBrowserTabbedComponent::folderChanged (int tabPosition, const juce::File& folder)
{
    // A kind without a tab has position -1 and is ignored, as is a missing folder.
    if (tabPosition < 0 || folder.getFullPathName().isEmpty() || ! folder.exists())
        return;

    // Storing the new path keeps the duplicate check and refreshTabsContaining in step with the
    // tab's new root.
    rootFolders.set (tabPosition, folder.getFullPathName());
    folderTabs[tabPosition]->setRootFolder (folder);
}

void PresetsBrowserTabbedComponent::presetsChanged (Kind kind, const juce::File& folder)
{
    // Any kind other than factory or designers is read as user. Example: with the User flag set,
    // no user tab, and the user folder newly holding its first preset, the user tab is added and
    // recent is moved after it.
    const int flag = kind == Kind::factory ? Factory : kind == Kind::designers ? Designers : User;
    const int position = kind == Kind::factory ? factoryTab : kind == Kind::designers ? designersTab : userTab;

    // Tabs are only ever added here, never removed when a folder empties.
    if ((tabFlags & flag) != 0 && position < 0 && manager != nullptr && manager->folderHasPresets (folder))
        addFolderTabOfKind (kind, folder);
}

//==============================================================================
void PresetsBrowserTabbedComponent::presetSaved (PresetFileManager*, const juce::File& file, const juce::String&)
{
    callOnMessageThread ([this, file] { refreshTabsContaining (file); });
}

void PresetsBrowserTabbedComponent::presetLoaded (PresetFileManager*, const juce::File& file, const juce::String& name)
{
    // Same hand-over as in the folder tabs: the preset is shown directly on the message thread,
    // and otherwise passes through loadedPresets.
    if (juce::MessageManager::existsAndIsCurrentThread())
        showLoadedPreset (file);
    else
        loadedPresets.presetLoaded (file, name);
}

void PresetsBrowserTabbedComponent::showLoadedPreset (const juce::File& file)
{
    currentPresetFile = file;
    showInRecentPanel (file);
    // The recent panel is updated first; followLoadedPreset may then switch tabs.
    followLoadedPreset (file);
}

void PresetsBrowserTabbedComponent::factoryFolderChanged (PresetFileManager*, const juce::File& folder)
{
    callOnMessageThread ([this, folder] { folderChanged (factoryTab, folder); });
}

void PresetsBrowserTabbedComponent::designersFolderChanged (PresetFileManager*, const juce::File& folder)
{
    callOnMessageThread ([this, folder] { folderChanged (designersTab, folder); });
}

void PresetsBrowserTabbedComponent::userFolderChanged (PresetFileManager*, const juce::File& folder)
{
    callOnMessageThread ([this, folder] { folderChanged (userTab, folder); });
}

void PresetsBrowserTabbedComponent::factoryPresetsChanged (PresetFileManager*)
{
    // These reports come only from the manager this component registered with, so manager is not
    // null inside the lambda.
    callOnMessageThread ([this] { presetsChanged (Kind::factory, manager->getFactoryFolder()); });
}

void PresetsBrowserTabbedComponent::designersPresetsChanged (PresetFileManager*)
{
    callOnMessageThread ([this] { presetsChanged (Kind::designers, manager->getDesignersFolder()); });
}

void PresetsBrowserTabbedComponent::userPresetsChanged (PresetFileManager*)
{
    callOnMessageThread ([this] { presetsChanged (Kind::user, manager->getUserFolder()); });
}

void PresetsBrowserTabbedComponent::presetRenamed (PresetFileManager*, const juce::File& oldFile, const juce::File&)
{
    callOnMessageThread ([this, oldFile]
    {
        refreshTabsContaining (oldFile);
        // The recent list may still hold the old path.
        recent.updateRecentFiles();
    });
}

void PresetsBrowserTabbedComponent::presetDeleted (PresetFileManager*, const juce::File& file, const juce::String&)
{
    callOnMessageThread ([this, file]
    {
        refreshTabsContaining (file);
        recent.updateRecentFiles();
    });
}

void PresetsBrowserTabbedComponent::recentFilesChanged (PresetFileManager*, const juce::StringArray&)
{
    // Each restore on a host's thread changes the list: a burst of them updates the tab a few
    // times, not once for each.
    if (juce::MessageManager::existsAndIsCurrentThread())
        triggerAsyncUpdate();
    else
        loadedPresets.menuChanged();
}

//==============================================================================
void PresetsBrowserTabbedComponent::presetSelected (PresetsTable*, const juce::File& file)
{
    // Rows of the recent table show in the recent panel when clicked or hovered.
    showInRecentPanel (file);
}

void PresetsBrowserTabbedComponent::presetMouseEnter (PresetsTable*, const juce::File& file)
{
    showInRecentPanel (file);
}

void PresetsBrowserTabbedComponent::presetMouseExit (PresetsTable*, const juce::File&)
{
    // Leaving a row returns the panel to the loaded preset if it is still among the recent files,
    // and otherwise empties the panel.
    if (recent.getRecentFiles().contains (currentPresetFile.getFullPathName()))
        showInRecentPanel (currentPresetFile);
    else
        recent.getInfoPanel().clear();
}

} // namespace vantel
