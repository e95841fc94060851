#include "XdgUserConfigFolder.h"

#include <cstdlib>

namespace vantel
{

juce::File XdgUserConfigFolder::getFolder() const
{
    return resolve (std::getenv ("XDG_CONFIG_HOME"),
                    juce::File::getSpecialLocation (juce::File::userHomeDirectory));
}

juce::File XdgUserConfigFolder::resolve (const char* xdgConfigHome, const juce::File& homeFolder)
{
    // Relative values are invalid and must be ignored.
    if (xdgConfigHome != nullptr)
    {
        const auto path = juce::String::fromUTF8 (xdgConfigHome);

        if (path.startsWithChar ('/'))
            return juce::File (path);
    }

    return homeFolder.getChildFile (".config");
}

} // namespace vantel
