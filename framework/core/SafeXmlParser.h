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
*/
class SafeXmlParser
{
public:
    /** The deepest nesting of elements accepted: far beyond the few levels this program writes
        (the preferences file's values go four deep), and shallow enough for a host thread with a
        512 KB stack to read, copy, write and free, even in a sanitizer build (whose frames are
        several times larger). */
    static constexpr int maxDepth = 128;

    /** True if JUCE's reader is guaranteed to come back from this text, within maxDepth levels. */
    static bool canParse (const juce::String& text);

    /** The document element, or nullptr for broken or refused text. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** For files that JUCE's own classes read (the properties file): true if JUCE's file reader
        is guaranteed to come back from it without reading past its buffer. False for an existing
        path that SafeFile cannot read (a named pipe, a device, a file over its size limit). */
    static bool canJuceReadFile (const juce::File& file);

    /** Reads the file as text (UTF-8, UTF-16 with a byte-order mark, else 8-bit) and parses it;
        only a regular file within SafeFile's size limit is read. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::File& file);

private:
    static constexpr size_t juceTagReadLimit = 8192;
};

} // namespace vantel
