#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** The folders the XDG base-directory rules name, read from the environment at every call.

    A variable holding a relative path is invalid and ignored, as the rules ask, and so is an
    empty one: either counts as unset. HOME counts only when it holds an absolute path too (the
    password database is not asked), so that without one no folder is named at all, never one at
    the file system's root or under the process's working folder. An empty File means none.
*/
struct XdgBaseDirectories
{
    /** $HOME when it holds an absolute path. */
    static juce::File getHomeFolder();

    /** $XDG_CONFIG_HOME, else $HOME/.config. */
    static juce::File getConfigHome();

    /** $XDG_DATA_HOME, else $HOME/.local/share. */
    static juce::File getDataHome();

    /** The absolute path in the variable, or an empty File when it is unset, empty or relative. */
    static juce::File getFolderFromVariable (const char* name);

    /** The first absolute folder of a colon-separated list variable, or an empty File. */
    static juce::File getFirstFolderFromList (const char* name);

    /** The rule for the per-user folders, for a given value of the variable (null when unset)
        and home folder (an empty File when there is none): the variable's absolute path, else
        the home's child, else an empty File. */
    static juce::File resolve (const char* variableValue, const juce::File& homeFolder, const char* childOfHome);
};

} // namespace vantel
