#pragma once

#include "ApplicationDataFolders.h"

namespace vantel
{

/** The desktop's folders as the XDG base directory rules name them.

    Per user: the configuration folder the preferences file lives in ($XDG_CONFIG_HOME, else
    ~/.config).
    All users: the first folder of $XDG_DATA_DIRS, else /usr/local/share. Relative paths in the
    variables are ignored, as the rules ask. The variables are read at every call.
*/
class XdgApplicationDataFolders : public ApplicationDataFolders
{
public:
    juce::File getUserFolder() const override;
    juce::File getCommonFolder() const override;

    /** The absolute folder in the variable, or an empty File when it is unset or relative. */
    static juce::File getFolderFromVariable (const char* name);

    /** The first absolute folder of a colon-separated list variable, or an empty File. */
    static juce::File getFirstFolderFromList (const char* name);

    static juce::File getHomeFolder();
};

} // namespace vantel
