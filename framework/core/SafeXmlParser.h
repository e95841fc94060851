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
*/
class SafeXmlParser
{
public:
    /** True if JUCE's reader is guaranteed to come back from this text. */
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
