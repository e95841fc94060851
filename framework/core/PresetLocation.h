#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

class PresetFileManager;

/** The three folder trees a preset can live in. */
enum PresetRoot
{
    FACTORY = 0,
    USER = 1,
    DESIGNER = 2
};

/** A preset named by its root folder and its path below it ("/" separators), so that a
    reference stays valid when the folders move (another user, another machine).

    It is what the plug-in state's "lastPreset" element holds.
*/
class PresetLocation
{
public:
    /** Locates the file in the manager's folders; a file under none of them has no root and an
        empty path. */
    PresetLocation (const PresetFileManager& manager, const juce::File& file);

    /** Sets "root" (only for a known root) and "path". */
    void writeXml (juce::XmlElement& element) const;

    /** Reads "root" and "path"; an unknown or missing value leaves that part as it was. */
    void readXml (const juce::XmlElement& element);

    /** The file the location names: the root's folder / the path. An empty File without a
        root or path, or when the path leads out of the root folder. */
    juce::File getFile() const;

    int getRoot() const noexcept                                { return root; }
    const juce::String& getPath() const noexcept                { return path; }

    static juce::String getRootText (int root);

private:
    static bool isKnownRoot (int r) noexcept                    { return r >= FACTORY && r <= DESIGNER; }

    const PresetFileManager* manager;
    juce::File folders[3];      // indexed by PresetRoot
    int root = -1;
    juce::String path;
};

} // namespace vantel
