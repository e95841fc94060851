#include "framework/editor/PresetFolderMenu.h"

#include "framework/core/PresetFileManager.h"

namespace vantel
{

namespace
{
    /** Files and folders directly inside the folder, hidden ones skipped, sorted by full path in
        natural order ignoring case. */
    juce::Array<juce::File> listMenuFolder (const juce::File& folder)
    {
        auto entries = folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles,
                                              false, "*");

        struct ByPath
        {
            static int compareElements (const juce::File& a, const juce::File& b)
            {
                return a.getFullPathName().compareNatural (b.getFullPathName(), false);
            }
        } order;

        entries.sort (order, true);
        return entries;
    }
}

PresetFolderMenu::PresetFolderMenu (const PresetFileManager* managerToUse, Style styleToUse)
    : manager (managerToUse), style (styleToUse)
{
}

void PresetFolderMenu::restart (int firstId, const juce::String& currentPresetPath, const juce::File& excludedFile)
{
    files.clear();
    firstItemId = firstId;
    currentPath = currentPresetPath;
    excludedPath = excludedFile.getFullPathName();
}

void PresetFolderMenu::addSections (juce::PopupMenu& menu, std::initializer_list<Section> sections)
{
    if (manager == nullptr)
        return;

    for (auto& section : sections)
    {
        if (! manager->folderHasPresets (section.folder))
            continue;

        menu.addSectionHeader (section.title);
        addFolderEntries (menu, section.folder);
    }
}

bool PresetFolderMenu::isListed (const juce::File& file) const
{
    if (! style.validPresetsOnly)
        return file.getFileExtension().equalsIgnoreCase (manager->getExtension());

    return manager->isValidPreset (file)
        && ! (excludedPath.isNotEmpty() && file.getFullPathName().equalsIgnoreCase (excludedPath));
}

void PresetFolderMenu::addFolderEntries (juce::PopupMenu& menu, const juce::File& folder)
{
    const juce::File current (style.tickCurrent && currentPath.isNotEmpty() ? juce::File (currentPath) : juce::File());

    for (auto& entry : listMenuFolder (folder))
    {
        if (entry.isDirectory())
        {
            if (! manager->folderHasPresets (entry))
                continue;

            juce::PopupMenu subMenu;
            addFolderEntries (subMenu, entry);
            menu.addSubMenu (style.bankNamesWithoutExtension ? entry.getFileNameWithoutExtension() : entry.getFileName(),
                             subMenu, true, nullptr, current != juce::File() && current.isAChildOf (entry));
            continue;
        }

        if (! isListed (entry))
            continue;

        const auto path = entry.getFullPathName();
        menu.addItem (firstItemId + files.size(), entry.getFileNameWithoutExtension(), true,
                      style.tickCurrent && path == currentPath);
        files.add (path);
    }
}

juce::File PresetFolderMenu::getFileOf (int itemId) const
{
    const auto index = itemId - firstItemId;
    return juce::isPositiveAndBelow (index, files.size()) ? juce::File (files[index]) : juce::File();
}

bool PresetFolderMenu::isUserPreset (const PresetFileManager& manager, const juce::File& file)
{
    const auto factory = manager.getFactoryFolder();
    const auto designers = manager.getDesignersFolder();

    return ! ((factory != juce::File() && file.isAChildOf (factory))
              || (designers != juce::File() && file.isAChildOf (designers)));
}

void PresetFolderMenu::showUnder (juce::PopupMenu& menu, juce::Button& button, juce::Component* parent,
                                  juce::Component& owner, std::function<void (int)> onResult)
{
    const auto itemHeight = (int) juce::jmax (0.8f * (float) button.getHeight(), 10.0f);

    auto options = juce::PopupMenu::Options()
                       .withTargetScreenArea (button.getScreenBounds())
                       .withMinimumWidth (button.getWidth())
                       .withStandardItemHeight (itemHeight)
                       .withParentComponent (parent);

    juce::Component::SafePointer<juce::Component> safeOwner (&owner);

    menu.showMenuAsync (options, [safeOwner, onResult = std::move (onResult)] (int result)
    {
        if (safeOwner != nullptr)
            onResult (result);
    });
}

} // namespace vantel
