#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace vantel
{

class PluginProcessor;

/** The per-user preferences file of the plug-in, shared by every instance and every module.

    Each instance has its own file object on the same file and writes all of its values when it
    saves, so the last save wins. A change is written shortly after it is made, and any unsaved
    change is written when the object is destroyed. A file that cannot be read gives the defaults;
    a value that does not parse as XML counts as absent where XML is expected, and is kept in the
    file as it is (also text that looks like XML the safe parser refuses), until the program
    stores a value of its own under that key.

    A save replaces the file only once the new one is completely on the disk (SafeFile), so a full
    disk leaves the last good file. A file that does not load is never overwritten: it is renamed
    to "<name>.unreadable" (or "<name>.unreadable-2" and so on, never over an earlier copy) and the
    defaults apply. The properties file object itself never writes (its own writer does not notice
    a short write); getPropertiesFile() is for reading, saveIfNeeded() writes.
*/
class GlobalPreferences : private juce::Timer
{
public:
    /** The keys of the file. The per-kind preset keys are the name of the preset manager's first
        section: "PARAMS" for effect presets, "MIDIMAPPING" for MIDI-mapping presets. */
    struct Keys
    {
        static constexpr const char* language              = "language";
        static constexpr const char* frozen                = "frozen";
        static constexpr const char* effectPresets         = "PARAMS";
        static constexpr const char* midiMappingPresets    = "MIDIMAPPING";
        static constexpr const char* checkVersionOnStartup = "checkVersionOnStartup";
        static constexpr const char* lastVersionCheck      = "lastVersionCheck";
        static constexpr const char* lastChangeLogTime     = "lastChangeLogTime";
        static constexpr const char* allowHiResUI          = "allowHiResUI";
        static constexpr const char* defaultWidth          = "defaultWidth";
        static constexpr const char* defaultHeight         = "defaultHeight";
    };

    /** The most names (tags and attribute names) the file may bring; one with more is set aside
        as a file that does not load. JUCE's properties file adds each value it reads by searching
        those read before it, and each value that is XML is read again whenever it is asked for:
        the file this program writes holds a dozen values and under a hundred names. */
    static constexpr int maxNamesInFile = 10000;

    /** Opens the file that the processor's getPreferencesOptions() describe. */
    explicit GlobalPreferences (PluginProcessor& processor);
    ~GlobalPreferences();

    /** The file the options name: per-user configuration folder / folder name / name.suffix. */
    static juce::File getPreferencesFile (const juce::PropertiesFile::Options& options);

    //==============================================================================
    juce::String getValue (const juce::String& key, const juce::String& defaultValue = {}) const;
    /** Text that looks like XML the safe parser refuses (see SafeXmlParser) is ignored: the
        program stores no such text, and would only ever read it back as absent. */
    void setValue (const juce::String& key, const juce::String& value);

    /** The parsed XML stored under the key, or null when it is absent or not XML. */
    std::unique_ptr<juce::XmlElement> getXmlValue (const juce::String& key) const;

    /** Stores the element as one line of XML without declaration; null stores an empty value. */
    void setXmlValue (const juce::String& key, const juce::XmlElement* element);

    //==============================================================================
    juce::String getLanguage() const;
    void setLanguage (const juce::String& languageCode);

    /** Parameter ID to "1" (frozen by default) or "0", keys compared without regard to case;
        empty when no default was ever stored. */
    juce::StringPairArray getDefaultFrozenStates() const;

    /** Stores the processor's current frozen flags as the defaults. */
    void setDefaultFrozenStates();

    juce::String getRecentFiles (const juce::String& kindKey) const;
    void setRecentFiles (const juce::String& kindKey, const juce::String& recentFilesText);
    juce::String getDefaultPreset (const juce::String& kindKey) const;
    void setDefaultPreset (const juce::String& kindKey, const juce::String& fullPath);

    //==============================================================================
    bool shouldCheckVersionOnStartup() const;
    void setCheckVersionOnStartup (bool shouldCheck);

    /** Milliseconds since 1970-01-01 UTC, 0 when never stored. */
    juce::int64 getLastVersionCheck() const;
    void setLastVersionCheck (juce::int64 millisecondsSinceEpoch);
    juce::int64 getLastChangeLogTime() const;
    void setLastChangeLogTime (juce::int64 millisecondsSinceEpoch);

    bool isHiResUIAllowed() const;

    /** The stored editor size, -1 when none was stored. */
    int getDefaultWidth() const;
    int getDefaultHeight() const;
    void setDefaultSize (int width, int height);

    /** Writes the file now when something changed since the last save; false when that failed. */
    bool saveIfNeeded();

    //==============================================================================
    juce::PropertiesFile& getPropertiesFile() noexcept          { return *file; }
    PluginProcessor& getProcessor() noexcept                    { return processor; }

private:
    juce::String getChildAttribute (const juce::String& key, const juce::String& childTag,
                                    const juce::String& attributeName) const;
    void setChildAttribute (const juce::String& key, const juce::String& childTag,
                            const juce::String& attributeName, const juce::String& value);
    juce::StringArray getParameterIDs() const;
    void openFile (const juce::PropertiesFile::Options& options);
    static bool setAside (const juce::File& preferencesFile);
    void scheduleSave();
    void timerCallback() override;
    bool save();

    class PreferencesFile;

    std::unique_ptr<juce::PropertiesFile> file;
    PluginProcessor& processor;
    int saveDelayMs = 10;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalPreferences)
};

} // namespace vantel
