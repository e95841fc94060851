#include "GlobalPreferences.h"
#include "SafeFile.h"
#include "SafeXmlParser.h"
#include "FrozenPresetStateManager.h"
#include "PluginProcessor.h"

#include "platform/config/UserConfigFolder.h"

namespace vantel
{

namespace
{
    juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const juce::String& tag)
    {
        for (auto* child : parent.getChildIterator())
            if (child->getTagName().equalsIgnoreCase (tag))
                return child;

        return nullptr;
    }

    void removeChildrenIgnoringCase (juce::XmlElement& parent, const juce::String& tag)
    {
        while (auto* child = findChildIgnoringCase (parent, tag))
            parent.removeChildElement (child, true);
    }

    /** Levels of elements, this one included (text counts as a level: a bound checked with it
        errs on the safe side). Only for elements the parser took, no deeper than its bound. */
    int depthOf (const juce::XmlElement& element)
    {
        int deepest = 0;

        for (auto* child : element.getChildIterator())
            deepest = juce::jmax (deepest, depthOf (*child));

        return deepest + 1;
    }
}

//==============================================================================
/** The properties file, which leaves every write to its owner. */
class GlobalPreferences::PreferencesFile : public juce::PropertiesFile
{
public:
    PreferencesFile (GlobalPreferences& ownerToUse, const juce::File& f, const Options& options)
        : juce::PropertiesFile (f, withoutSaving (options)), owner (ownerToUse)
    {
    }

    void propertyChanged() override
    {
        juce::PropertiesFile::propertyChanged();
        owner.scheduleSave();
    }

private:
    static Options withoutSaving (Options options)
    {
        options.doNotSave = true;
        options.millisecondsBeforeSaving = -1;
        return options;
    }

    GlobalPreferences& owner;
};

//==============================================================================
GlobalPreferences::GlobalPreferences (PluginProcessor& processorToUse)
    : processor (processorToUse)
{
    const auto options = processor.getPreferencesOptions();
    saveDelayMs = options.millisecondsBeforeSaving;
    openFile (options);
}

void GlobalPreferences::openFile (const juce::PropertiesFile::Options& options)
{
    auto preferencesFile = getPreferencesFile (options);

    // JUCE's reader would hang or read past its buffer on such a file (or wait on a named pipe),
    // taking the host down while it loads us. Should it stay in place, it is not even opened.
    if (preferencesFile.existsAsFile() && ! SafeXmlParser::canJuceReadFile (preferencesFile, maxNamesInFile)
         && ! setAside (preferencesFile))
        preferencesFile = juce::File();

    file = std::make_unique<PreferencesFile> (*this, preferencesFile, options);

    // A file JUCE could not load would be overwritten by the defaults at the next save: it is
    // kept beside the new one instead. An empty file holds nothing to keep.
    if (! file->isValidFile() && ! preferencesFile.isDirectory() && preferencesFile.getSize() > 0)
    {
        if (setAside (preferencesFile))
            file->reload();
        else
            file = std::make_unique<PreferencesFile> (*this, juce::File(), options);
    }
}

bool GlobalPreferences::setAside (const juce::File& preferencesFile)
{
    const auto name = preferencesFile.getFileName() + ".unreadable";

    for (int copy = 1; copy <= 1000; ++copy)
    {
        const auto destination = preferencesFile.getSiblingFile (copy == 1 ? name : name + "-" + juce::String (copy));

        if (SafeFile::moveWithoutReplacing (preferencesFile, destination))
            return true;

        if (! destination.exists())
            return false;
    }

    return false;
}

GlobalPreferences::~GlobalPreferences()
{
    stopTimer();
    saveIfNeeded();
    file.reset();
}

//==============================================================================
void GlobalPreferences::scheduleSave()
{
    if (saveDelayMs > 0)
        startTimer (saveDelayMs);
    else if (saveDelayMs == 0)
        saveIfNeeded();
}

void GlobalPreferences::timerCallback()
{
    stopTimer();
    saveIfNeeded();
}

bool GlobalPreferences::saveIfNeeded()
{
    const juce::ScopedLock sl (file->getLock());
    return ! file->needsToBeSaved() || save();
}

bool GlobalPreferences::save()
{
    const juce::ScopedLock sl (file->getLock());
    const auto& target = file->getFile();

    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().createDirectory())
        return false;

    // The framework's properties format: one VALUE per key, a value that is XML as a child, any
    // other text (also text that only looks like XML, which the parser refuses) as it is, in
    // the attribute. Each goes in front of the next (adding one after the others walks through
    // all of them).
    juce::XmlElement document ("PROPERTIES");
    const auto& properties = file->getAllProperties();

    for (int i = properties.size(); --i >= 0;)
    {
        auto* value = new juce::XmlElement ("VALUE");
        document.prependChildElement (value);
        value->setAttribute ("name", properties.getAllKeys()[i]);

        // A value goes in as elements only where the file, two levels deeper (PROPERTIES and
        // VALUE), stays within what the reader takes: a deeper one goes in as its text, which
        // reads back the same, where the whole file would otherwise be set aside when next read.
        auto xml = SafeXmlParser::parse (properties.getAllValues()[i]);

        if (xml != nullptr && depthOf (*xml) + 2 <= SafeXmlParser::maxDepth)
            value->addChildElement (xml.release());
        else
            value->setAttribute ("val", properties.getAllValues()[i]);
    }

    juce::MemoryOutputStream text;
    document.writeTo (text, {});

    if (! SafeFile::replace (target, text.getData(), text.getDataSize()))
        return false;

    file->setNeedsToBeSaved (false);
    return true;
}

juce::File GlobalPreferences::getPreferencesFile (const juce::PropertiesFile::Options& options)
{
    if (options.commonToAllUsers)
        return options.getDefaultFile();

    const auto configFolder = UserConfigFolder::getCurrent().getFolder();

    // Without a configuration folder nothing is read or written (never a path from the root).
    if (configFolder == juce::File())
        return {};

    const auto folder = configFolder.getChildFile (options.folderName.isNotEmpty() ? options.folderName
                                                                                   : options.applicationName);

    return options.filenameSuffix.startsWithChar ('.')
               ? folder.getChildFile (options.applicationName).withFileExtension (options.filenameSuffix)
               : folder.getChildFile (options.applicationName + "." + options.filenameSuffix);
}

//==============================================================================
juce::String GlobalPreferences::getValue (const juce::String& key, const juce::String& defaultValue) const
{
    return file->getValue (key, defaultValue);
}

void GlobalPreferences::setValue (const juce::String& key, const juce::String& value)
{
    if (! SafeXmlParser::canParse (value))
        return;

    file->setValue (key, value);
}

std::unique_ptr<juce::XmlElement> GlobalPreferences::getXmlValue (const juce::String& key) const
{
    return SafeXmlParser::parse (file->getValue (key));
}

void GlobalPreferences::setXmlValue (const juce::String& key, const juce::XmlElement* element)
{
    file->setValue (key, element);
}

//==============================================================================
juce::String GlobalPreferences::getLanguage() const
{
    return getValue (Keys::language);
}

void GlobalPreferences::setLanguage (const juce::String& languageCode)
{
    setValue (Keys::language, languageCode);
}

//==============================================================================
juce::StringArray GlobalPreferences::getParameterIDs() const
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    const auto numParameters = processor.getNumParameters();
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    juce::StringArray ids;

    for (int i = 0; i < numParameters; ++i)
        ids.add (processor.getParamID (i));

    return ids;
}

juce::StringPairArray GlobalPreferences::getDefaultFrozenStates() const
{
    juce::StringPairArray states (true);

    const auto root = getXmlValue (Keys::frozen);

    if (root == nullptr)
        return states;

    const auto* stored = findChildIgnoringCase (*root, "STATES");

    if (stored == nullptr)
        return states;

    for (auto& id : getParameterIDs())
        states.set (id, stored->getBoolAttribute (id, false) ? "1" : "0");

    return states;
}

void GlobalPreferences::setDefaultFrozenStates()
{
    auto root = getXmlValue (Keys::frozen);

    if (root == nullptr)
        root = std::make_unique<juce::XmlElement> ("FROZEN");

    const auto ids = getParameterIDs();
    const auto* frozenSection = processor.getFrozenSection();
    auto states = std::make_unique<juce::XmlElement> ("STATES");

    for (int i = ids.size(); --i >= 0;)
        states->setAttribute (ids[i], frozenSection != nullptr && frozenSection->isFrozen (ids[i]) ? "1" : "0");

    removeChildrenIgnoringCase (*root, "STATES");
    root->addChildElement (states.release());
    setXmlValue (Keys::frozen, root.get());
}

//==============================================================================
juce::String GlobalPreferences::getChildAttribute (const juce::String& key, const juce::String& childTag,
                                                   const juce::String& attributeName) const
{
    if (const auto root = getXmlValue (key))
        if (const auto* child = findChildIgnoringCase (*root, childTag))
            return child->getStringAttribute (attributeName);

    return {};
}

void GlobalPreferences::setChildAttribute (const juce::String& key, const juce::String& childTag,
                                           const juce::String& attributeName, const juce::String& value)
{
    auto root = getXmlValue (key);

    if (root == nullptr)
        root = std::make_unique<juce::XmlElement> (key);

    removeChildrenIgnoringCase (*root, childTag);
    root->createNewChildElement (childTag)->setAttribute (attributeName, value);
    setXmlValue (key, root.get());
}

juce::String GlobalPreferences::getRecentFiles (const juce::String& kindKey) const
{
    return getChildAttribute (kindKey, "RECENT", "recentFiles");
}

void GlobalPreferences::setRecentFiles (const juce::String& kindKey, const juce::String& recentFilesText)
{
    setChildAttribute (kindKey, "RECENT", "recentFiles", recentFilesText);
}

juce::String GlobalPreferences::getDefaultPreset (const juce::String& kindKey) const
{
    return getChildAttribute (kindKey, "DEFAULT", "defaultPreset");
}

void GlobalPreferences::setDefaultPreset (const juce::String& kindKey, const juce::String& fullPath)
{
    setChildAttribute (kindKey, "DEFAULT", "defaultPreset", fullPath);
}

//==============================================================================
bool GlobalPreferences::shouldCheckVersionOnStartup() const
{
    return getValue (Keys::checkVersionOnStartup, "1") == "1";
}

void GlobalPreferences::setCheckVersionOnStartup (bool shouldCheck)
{
    setValue (Keys::checkVersionOnStartup, shouldCheck ? "1" : "0");
}

juce::int64 GlobalPreferences::getLastVersionCheck() const
{
    return getValue (Keys::lastVersionCheck).getLargeIntValue();
}

void GlobalPreferences::setLastVersionCheck (juce::int64 millisecondsSinceEpoch)
{
    setValue (Keys::lastVersionCheck, juce::String (millisecondsSinceEpoch));
}

juce::int64 GlobalPreferences::getLastChangeLogTime() const
{
    return getValue (Keys::lastChangeLogTime).getLargeIntValue();
}

void GlobalPreferences::setLastChangeLogTime (juce::int64 millisecondsSinceEpoch)
{
    setValue (Keys::lastChangeLogTime, juce::String (millisecondsSinceEpoch));
}

bool GlobalPreferences::isHiResUIAllowed() const
{
    return getValue (Keys::allowHiResUI, "1") == "1";
}

int GlobalPreferences::getDefaultWidth() const
{
    return getValue (Keys::defaultWidth, "-1").getIntValue();
}

int GlobalPreferences::getDefaultHeight() const
{
    return getValue (Keys::defaultHeight, "-1").getIntValue();
}

void GlobalPreferences::setDefaultSize (int width, int height)
{
    setValue (Keys::defaultWidth, juce::String (width));
    setValue (Keys::defaultHeight, juce::String (height));
}

} // namespace vantel
