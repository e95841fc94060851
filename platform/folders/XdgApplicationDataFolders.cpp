#include "XdgApplicationDataFolders.h"
#include "platform/config/UserConfigFolder.h"
#include "platform/config/XdgBaseDirectories.h"

namespace vantel
{

juce::File XdgApplicationDataFolders::getUserFolder() const
{
    // The same folder as the preferences file.
    return UserConfigFolder::getCurrent().getFolder();
}

juce::File XdgApplicationDataFolders::getCommonFolder() const
{
    const auto first = XdgBaseDirectories::getFirstFolderFromList ("XDG_DATA_DIRS");
    return first != juce::File() ? first : juce::File ("/usr/local/share");
}

} // namespace vantel
