#include "PresetFolders.h"
#include "platform/folders/ApplicationDataFolders.h"

namespace vantel
{

namespace
{
    juce::File childOf (const juce::File& parent, const juce::String& name)
    {
        // An unknown parent stays unknown instead of becoming a folder at the file system's root.
        if (parent == juce::File())
            return {};

        auto child = parent.getChildFile (name);

        if (! child.exists())
            child.createDirectory();

        return child;
    }
}

juce::File getUserApplicationDataFolder()
{
    return ApplicationDataFolders::getCurrent().getUserFolder();
}

juce::File getCommonCompanyFolder (const juce::String& company)
{
    return childOf (ApplicationDataFolders::getCurrent().getCommonFolder(), company);
}

juce::File getUserCompanyFolder (const juce::String& company)
{
    return childOf (getUserApplicationDataFolder(), company);
}

juce::File getCommonPluginFolder (const juce::String& company, const juce::String& plugin)
{
    return childOf (getCommonCompanyFolder (company), plugin);
}

juce::File getUserPluginFolder (const juce::String& company, const juce::String& plugin)
{
    return childOf (getUserCompanyFolder (company), plugin);
}

juce::File getUserPresetsFolder (const juce::String& company, const juce::String& plugin)
{
    return childOf (getUserPluginFolder (company, plugin), "presets");
}

} // namespace vantel
