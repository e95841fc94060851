#include "XdgUserConfigFolder.h"
#include "XdgBaseDirectories.h"

namespace vantel
{

juce::File XdgUserConfigFolder::getFolder() const
{
    return XdgBaseDirectories::getConfigHome();
}

juce::File XdgUserConfigFolder::resolve (const char* xdgConfigHome, const juce::File& homeFolder)
{
    return XdgBaseDirectories::resolve (xdgConfigHome, homeFolder, ".config");
}

} // namespace vantel
