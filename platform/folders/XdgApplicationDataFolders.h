#pragma once

#include "ApplicationDataFolders.h"

namespace vantel
{

/** The desktop's folders as the XDG base directory rules name them.

    Per user: the configuration folder the preferences file lives in ($XDG_CONFIG_HOME, else
    ~/.config; none without an absolute one).
    All users: the first folder of $XDG_DATA_DIRS, else /usr/local/share. Relative paths in the
    variables are ignored, as the rules ask (XdgBaseDirectories). The variables are read at every
    call.
*/
class XdgApplicationDataFolders : public ApplicationDataFolders
{
public:
    juce::File getUserFolder() const override;
    juce::File getCommonFolder() const override;
};

} // namespace vantel
