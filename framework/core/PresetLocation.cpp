/*
 * Turns a file into a root (FACTORY, USER or DESIGNER) and a "/"-separated path below it, and back
 * again. Both directions use copies of the manager's three folders taken at construction. getFile
 * refuses any path that leads out of its root folder.
 */
#include "PresetLocation.h"
#include "PresetFileManager.h"

namespace vantel
{

PresetLocation::PresetLocation (const PresetFileManager& managerToUse, const juce::File& file)
    : manager (&managerToUse)
{
    // These are copies, so getFile later resolves against the folders as they were when this
    // location was made.
    folders[FACTORY] = manager->getFactoryFolder();
    folders[USER] = manager->getUserFolder();
    folders[DESIGNER] = manager->getDesignersFolder();

    // The first folder that contains the file wins, in FACTORY, USER, DESIGNER order. When none
    // does, root stays -1 and path stays empty.
    for (auto r : { FACTORY, USER, DESIGNER })
    {
        const auto& folder = folders[r];

        if (folder != juce::File() && file.isAChildOf (folder))
        {
            root = r;
            // Stored with "/" only, so "Bass\Deep.xml" becomes "Bass/Deep.xml" and reads the same
            // on every platform.
            path = file.getRelativePathFrom (folder).replaceCharacter ('\\', '/');
            return;
        }
    }
}

juce::String PresetLocation::getRootText (int r)
{
    switch (r)
    {
        case FACTORY:   return "FACTORY";
        case USER:      return "USER";
        case DESIGNER:  return "DESIGNER";
        default:        return {};
    }
}

void PresetLocation::writeXml (juce::XmlElement& element) const
{
    if (isKnownRoot (root))
        element.setAttribute ("root", getRootText (root));

    element.setAttribute ("path", path);
}

void PresetLocation::readXml (const juce::XmlElement& element)
{
    const auto rootText = element.getStringAttribute ("root");

    // The comparison is case-sensitive, and a text that matches no root leaves root as it was.
    for (auto r : { FACTORY, USER, DESIGNER })
        if (rootText == getRootText (r))
            root = r;

    if (element.hasAttribute ("path"))
        path = element.getStringAttribute ("path");
}

juce::File PresetLocation::getFile() const
{
    if (! isKnownRoot (root) || path.isEmpty())
        return {};

    const auto& folder = folders[root];

    if (folder == juce::File())
        return {};

    // A reference comes from a state block that anyone may have written: it must not name a
    // file outside its root folder.
    const auto file = folder.getChildFile (path.replaceCharacter ('\\', '/'));
    // A path such as "../../x" resolves outside the folder and gives an empty File.
    return file.isAChildOf (folder) ? file : juce::File();
}

} // namespace vantel
