#pragma once

#include "UserConfigFolder.h"

namespace vantel
{

/** The per-user configuration folder of the XDG base-directory rules: $XDG_CONFIG_HOME when it
    holds an absolute path, else ~/.config when HOME holds one, else none (an empty File): see
    XdgBaseDirectories.

    juce::File::userApplicationDataDirectory is not used: JUCE 7.0.5 looks for XDG_CONFIG_HOME in
    ~/.config/user-dirs.dirs only and never reads the environment variable.
*/
class XdgUserConfigFolder : public UserConfigFolder
{
public:
    juce::File getFolder() const override;

    /** The rule itself, for a given value of XDG_CONFIG_HOME (null when unset) and home folder
        (an empty File when there is none). */
    static juce::File resolve (const char* xdgConfigHome, const juce::File& homeFolder);
};

} // namespace vantel
