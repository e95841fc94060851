/*
 * Builds the maker's folder paths by chaining getChildFolder from the application data folders
 * that ApplicationDataFolders gives, making each missing level on the way down. An empty base
 * stays empty through every helper, so no call creates anything at the file system's root.
 */
#include "PresetFolders.h"
#include "platform/folders/ApplicationDataFolders.h"

namespace vantel
{

juce::File getChildFolder (const juce::File& parent, const juce::String& name)
{
    // An unknown parent stays unknown instead of becoming a folder at the file system's root.
    if (parent == juce::File())
        return {};

    auto child = parent.getChildFile (name);

    // The result of createDirectory is not checked, so a folder that could not be made is still
    // returned.
    if (! child.exists())
        child.createDirectory();

    return child;
}

juce::File getUserApplicationDataFolder()
{
    return ApplicationDataFolders::getCurrent().getUserFolder();
}

juce::File getCommonCompanyFolder (const juce::String& company)
{
    // The common folder also passes through getChildFolder, so an empty common folder gives an
    // empty result.
    return getChildFolder (ApplicationDataFolders::getCurrent().getCommonFolder(), company);
}

juce::File getUserCompanyFolder (const juce::String& company)
{
    return getChildFolder (getUserApplicationDataFolder(), company);
}

juce::File getCommonPluginFolder (const juce::String& company, const juce::String& plugin)
{
    return getChildFolder (getCommonCompanyFolder (company), plugin);
}

juce::File getUserPluginFolder (const juce::String& company, const juce::String& plugin)
{
    return getChildFolder (getUserCompanyFolder (company), plugin);
}

juce::File getUserPresetsFolder (const juce::String& company, const juce::String& plugin)
{
    // Each level is made in turn: company, then plug-in, then "presets", each only when missing.
    return getChildFolder (getUserPluginFolder (company, plugin), "presets");
}

} // namespace vantel
