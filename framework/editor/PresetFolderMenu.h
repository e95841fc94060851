#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantel
{

class PresetFileManager;

/** The part of a bar's menu that lists a preset manager's folders, and the showing of such a
    menu under the button that opens it; the header's presets menu and the footer's MIDI menu
    are built with it.

    Each folder that holds presets becomes a section: its title, then the folder's presets and
    banks, each level sorted by full path in natural order ignoring case, hidden files skipped.
    A bank that holds presets becomes a sub-menu filled the same way. Preset items are numbered
    from a first id up, and the builder keeps their files in item order.
*/
class PresetFolderMenu
{
public:
    /** What a bar lists and ticks. */
    struct Style
    {
        bool validPresetsOnly = true;           ///< else every file with the manager's extension
        bool tickCurrent = true;                ///< the current preset and the banks that hold it
        bool bankNamesWithoutExtension = false; ///< a bank "a.b" shows as "a"
    };

    struct Section
    {
        juce::File folder;
        juce::String title;
    };

    /** With a null manager nothing is listed. */
    PresetFolderMenu (const PresetFileManager* manager, Style style);

    /** Forgets the files of the last build: the next preset item gets firstItemId. The current
        preset is ticked (when the style ticks), the excluded file never listed. */
    void restart (int firstItemId, const juce::String& currentPresetPath, const juce::File& excludedFile = {});

    /** Adds each section whose folder holds presets, in order. */
    void addSections (juce::PopupMenu& menu, std::initializer_list<Section> sections);

    /** The preset items' files, in item order: item id = first item id + index. */
    const juce::StringArray& getFiles() const noexcept      { return files; }
    int getFirstItemId() const noexcept                     { return firstItemId; }

    /** The file of a preset item, or none for any other id. */
    juce::File getFileOf (int itemId) const;

    /** Whether a file lies under neither the manager's factory folder nor its designers folder. */
    static bool isUserPreset (const PresetFileManager& manager, const juce::File& file);

    /** Shows a menu asynchronously under a button, at least as wide as it, with items 0.8 x its
        height high (10 at least), inside the parent component. The result reaches onResult only
        while the owner still exists. */
    static void showUnder (juce::PopupMenu& menu, juce::Button& button, juce::Component* parent,
                           juce::Component& owner, std::function<void (int)> onResult);

private:
    void addFolderEntries (juce::PopupMenu& menu, const juce::File& folder);
    bool isListed (const juce::File& file) const;

    const PresetFileManager* manager;
    Style style;
    juce::StringArray files;
    int firstItemId = 1;
    juce::String currentPath;
    juce::String excludedPath;

    JUCE_DECLARE_NON_COPYABLE (PresetFolderMenu)
};

} // namespace vantel
