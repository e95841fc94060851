#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** The file-system side of preset scans: finding candidate files below a folder, sorting them,
    and reading just enough of a file to judge it.

    A scan looks at every preset of every root each time a processor is created, so this avoids
    the general XML parser on the common path: a single pass over the bytes checks a strict,
    simple form of XML (elements, attributes, text and the five named entities, an optional
    declaration) and records the root with its attributes and the tags of its children. Anything
    outside that form is handed to the application framework's parser, so a file is accepted
    exactly when that parser accepts it.
*/
class PresetFileScanner
{
public:
    /** Full paths of the visible regular files below the folder (recursively, hidden files and
        folders skipped, and names that are not UTF-8) whose names end with the extension,
        ignoring case. */
    static juce::StringArray findFiles (const juce::File& folder, const juce::String& extension);

    /** True when findFiles would find at least one file. */
    static bool containsFile (const juce::File& folder, const juce::String& extension);

    /** Sorts full paths in natural order, ignoring case. */
    static void sortNaturally (juce::StringArray& paths);

    /** The root element of a visible, readable file with its attributes and, as empty elements,
        its children; null when the file is hidden, missing, not a regular file, larger than
        SafeFile::maxFileSize or not XML. */
    static std::unique_ptr<juce::XmlElement> readOutline (const juce::File& file);

    /** The whole document of a visible, readable regular file of at most SafeFile::maxFileSize
        bytes; null otherwise or when it is not XML. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::File& file);

    /** The outline of a text in the simple form; null when the text is outside that form. */
    static std::unique_ptr<juce::XmlElement> readSimpleOutline (const char* text, size_t size);

    /** Reads a visible regular file of at most SafeFile::maxFileSize bytes whole, as readOutline
        and parse do: for a scan that both judges and parses a file from one reading. */
    static bool readFile (const juce::File& file, juce::MemoryBlock& destination);

    /** What readOutline gives for a file of these bytes. */
    static std::unique_ptr<juce::XmlElement> outlineOf (const juce::MemoryBlock& data);

    /** What parse gives for a file of these bytes. */
    static std::unique_ptr<juce::XmlElement> documentOf (const juce::MemoryBlock& data);
};

} // namespace vantel
