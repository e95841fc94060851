#include "XdgApplicationDataFolders.h"
#include "platform/config/UserConfigFolder.h"

#include <cstdlib>

namespace vantel
{

juce::File XdgApplicationDataFolders::getFolderFromVariable (const char* name)
{
    const auto* value = std::getenv (name);

    if (value == nullptr)
        return {};

    const auto path = juce::String::fromUTF8 (value).trim();
    return path.startsWithChar ('/') ? juce::File (path) : juce::File();
}

juce::File XdgApplicationDataFolders::getFirstFolderFromList (const char* name)
{
    const auto* value = std::getenv (name);

    if (value == nullptr)
        return {};

    for (auto& entry : juce::StringArray::fromTokens (juce::String::fromUTF8 (value), ":", {}))
        if (entry.startsWithChar ('/'))
            return juce::File (entry);

    return {};
}

juce::File XdgApplicationDataFolders::getHomeFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

juce::File XdgApplicationDataFolders::getUserFolder() const
{
    // The same folder as the preferences file.
    return UserConfigFolder::getCurrent().getFolder();
}

juce::File XdgApplicationDataFolders::getCommonFolder() const
{
    const auto first = getFirstFolderFromList ("XDG_DATA_DIRS");
    return first != juce::File() ? first : juce::File ("/usr/local/share");
}

} // namespace vantel
