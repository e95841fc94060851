#include "XdgBaseDirectories.h"

#include <cstdlib>

namespace vantel
{

namespace
{
    juce::File absoluteFolder (const juce::String& path)
    {
        return path.startsWithChar ('/') ? juce::File (path) : juce::File();
    }
}

juce::File XdgBaseDirectories::getHomeFolder()
{
    return getFolderFromVariable ("HOME");
}

juce::File XdgBaseDirectories::getConfigHome()
{
    return resolve (std::getenv ("XDG_CONFIG_HOME"), getHomeFolder(), ".config");
}

juce::File XdgBaseDirectories::getDataHome()
{
    return resolve (std::getenv ("XDG_DATA_HOME"), getHomeFolder(), ".local/share");
}

juce::File XdgBaseDirectories::getFolderFromVariable (const char* name)
{
    const auto* value = std::getenv (name);
    return value != nullptr ? absoluteFolder (juce::String::fromUTF8 (value)) : juce::File();
}

juce::File XdgBaseDirectories::getFirstFolderFromList (const char* name)
{
    const auto* value = std::getenv (name);

    if (value == nullptr)
        return {};

    for (auto& entry : juce::StringArray::fromTokens (juce::String::fromUTF8 (value), ":", {}))
        if (entry.startsWithChar ('/'))
            return juce::File (entry);

    return {};
}

juce::File XdgBaseDirectories::resolve (const char* variableValue, const juce::File& homeFolder, const char* childOfHome)
{
    if (variableValue != nullptr)
        if (const auto folder = absoluteFolder (juce::String::fromUTF8 (variableValue)); folder != juce::File())
            return folder;

    // A child of no folder would be a path from the root.
    return homeFolder != juce::File() ? homeFolder.getChildFile (childOfHome) : juce::File();
}

} // namespace vantel
