#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** Parses XML text that comes from outside (preset files, the clipboard, the plug-in state,
    the preferences file) without handing JUCE's reader text it cannot finish.

    JUCE 7's XmlDocument never returns from text in which a processing instruction ("<?...?>")
    inside an element is followed by character data: it skips the instruction, then rolls back to
    it, forever. And it expands entities without limit, so an entity declared through itself
    never ends either. Nothing this program writes contains an instruction after the document's
    prolog or declares an entity, so such text is refused like any other broken document.

    JUCE's reader also calls itself once per level of nested elements (and so do the copy, the
    writer and the destructor of the elements it builds), so deeply nested text would overflow the
    stack of whichever thread reads it: a host's threads often have little. Text nested deeper
    than maxDepth is refused, measured in one pass that follows the reader's own rules before the
    reader sees it. So are character references the reader would read past (a "&#x" at the end),
    and named ones other than the five XML defines, which would make it look for a document type
    definition (in another file, for a file it reads itself).

    And text bringing more than maxNames names (element tags and attribute names, each counted
    where it appears) is refused in that same pass: whatever reads a document does some work per
    element and per attribute, and often more (a lookup of each parameter among an element's
    attributes), so the bound keeps any one text's reading short and its memory small. Before each
    text is read, the strings JUCE pooled for the names of earlier texts, which nothing holds any
    more, are let go, so a burst of such texts does not pile them up.
*/
class SafeXmlParser
{
public:
    /** The deepest nesting of elements accepted: far beyond the few levels this program writes
        (the preferences file's values go four deep), and shallow enough for a host thread with a
        512 KB stack to read, copy, write and free, even in a sanitizer build (whose frames are
        several times larger). */
    static constexpr int maxDepth = 128;

    /** The most names a text may bring. Far beyond what this program writes (a state or preset
        holds about a hundred: the largest elements have an attribute per parameter), and twice
        the hundred thousand instance preference pairs a state is known to carry back and forth.
        A text at the bound is read (its elements built, each name pooled) in about a second of a
        loaded machine at most; a text over it is refused in a fraction of that. */
    static constexpr int maxNames = 200000;

    /** True if JUCE's reader is guaranteed to come back from this text, within maxDepth levels
        and with at most mostNames names. */
    static bool canParse (const juce::String& text, int mostNames = maxNames);

    /** The document element, or nullptr for broken or refused text. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** The same for text given as bytes, which must be UTF-8 and end at a zero byte or at the
        end of the bytes. Text that ends at a zero byte (a state block's) is checked where it
        lies, and copied only once it is accepted. */
    static std::unique_ptr<juce::XmlElement> parse (const char* utf8, size_t numBytes);

    /** For files that JUCE's own classes read (the properties file): true if JUCE's file reader
        is guaranteed to come back from it without reading past its buffer, with at most mostNames
        names. False for an existing path that SafeFile cannot read (a named pipe, a device, a file
        over its size limit) and for JUCE's binary properties formats (see the source). */
    static bool canJuceReadFile (const juce::File& file, int mostNames = maxNames);

    /** Reads the file as text (UTF-8, UTF-16 with a byte-order mark, else 8-bit) and parses it;
        only a regular file within SafeFile's size limit is read. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::File& file);

private:
    static void releaseNamesOfEarlierTexts();

    static constexpr size_t juceTagReadLimit = 8192;
};

} // namespace vantel
