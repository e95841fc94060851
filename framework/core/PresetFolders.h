#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** The folders where the maker's plug-ins keep their files.

    Each helper but the first creates the last folder of its result (and any missing parent)
    when it does not exist yet; a folder that cannot be created, such as a shared folder an
    unprivileged user may not write to, is returned as it is.
*/

/** parent / name; an empty File when the parent is one (there is no such folder), never a
    folder at the file system's root. */
juce::File getChildFolder (const juce::File& parent, const juce::String& name);

/** The per-user application data folder (not created); an empty File when there is none, and
    then every per-user folder below is an empty File too. */
juce::File getUserApplicationDataFolder();

/** The all-users application data folder / company. */
juce::File getCommonCompanyFolder (const juce::String& company);

/** The per-user application data folder / company. */
juce::File getUserCompanyFolder (const juce::String& company);

/** The all-users application data folder / company / plug-in. */
juce::File getCommonPluginFolder (const juce::String& company, const juce::String& plugin);

/** The per-user application data folder / company / plug-in. */
juce::File getUserPluginFolder (const juce::String& company, const juce::String& plugin);

/** The per-user application data folder / company / plug-in / "presets". */
juce::File getUserPresetsFolder (const juce::String& company, const juce::String& plugin);

} // namespace vantel
