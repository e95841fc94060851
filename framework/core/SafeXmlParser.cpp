#include "framework/core/SafeXmlParser.h"
#include "framework/core/SafeText.h"
#include "framework/core/SafeFile.h"

#include <string_view>

namespace vantel
{

namespace
{
    size_t skipPast (std::string_view text, size_t pos, std::string_view opening, std::string_view closing)
    {
        const auto end = text.find (closing, pos + opening.size());
        return end == std::string_view::npos ? end : end + closing.size();
    }

    // The document type declaration, with its nested brackets counted as JUCE counts them.
    size_t skipDocumentType (std::string_view text, size_t pos)
    {
        for (int depth = 1; ++pos < text.size();)
        {
            if (text[pos] == '<')
                ++depth;
            else if (text[pos] == '>' && --depth == 0)
                return pos + 1;
        }

        return std::string_view::npos;
    }

    /** Where the document element starts: the first '<' outside prolog instructions, comments
        and the document type, which JUCE's reader skips. Never later than where JUCE starts it
        (JUCE takes digits, dots and even a gap after the '<' as a tag); npos when there is none. */
    size_t findDocumentElementStart (std::string_view text)
    {
        for (size_t pos = text.find ('<'); pos != std::string_view::npos; pos = text.find ('<', pos))
        {
            if (text.substr (pos, 2) == "<?")
                pos = skipPast (text, pos, "<?", "?>");
            else if (text.substr (pos, 4) == "<!--")
                pos = skipPast (text, pos, "<!--", "-->");
            else if (text.substr (pos, 2) == "<!")
                pos = skipDocumentType (text, pos);
            else
                return pos;
        }

        return std::string_view::npos;
    }
}

bool SafeXmlParser::canParse (const juce::String& text)
{
    // A string made from bad bytes (a host's clipboard, say) would send the reader past its end.
    if (! SafeText::isWellFormed (text))
        return false;

    const std::string_view utf8 (text.toRawUTF8());

    const auto start = findDocumentElementStart (utf8);

    if (start == std::string_view::npos)
        return true;

    // Entity declarations can expand without end (an entity that names itself, or the
    // "billion laughs"); nothing this program writes declares one.
    return utf8.find ("<?", start) == std::string_view::npos
        && ! text.containsIgnoreCase ("<!ENTITY");
}

std::unique_ptr<juce::XmlElement> SafeXmlParser::parse (const juce::String& text)
{
    if (! canParse (text))
        return {};

    return juce::parseXML (text);
}

bool SafeXmlParser::canJuceReadFile (const juce::File& file)
{
    if (! file.exists())
        return true;

    // A named pipe would keep the reader waiting, and a huge file reading for long.
    juce::MemoryBlock data;

    if (! SafeFile::read (file, data))
        return false;

    if (data.getSize() == 0)
        return true;

    const auto* bytes = static_cast<const char*> (data.getData());
    const auto size = data.getSize();

    // JUCE converts these to text first, as loadFileAsString does.
    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes)
                        || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes)))
        return canParse (SafeText::fromBytes (bytes, size));

    const size_t skip = (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes)) ? 3 : 0;
    const std::string_view utf8 (bytes + skip, size - skip);

    // JUCE reads the file's bytes as they are; to find the document element's tag it reads only
    // the first 8 KB, whose end may cut a character in two.
    if (! SafeText::isWellFormedUtf8 (utf8.data(), utf8.size()))
        return false;

    const auto start = findDocumentElementStart (utf8);

    if (size > juceTagReadLimit)
    {
        const auto tagEnd = start == std::string_view::npos ? start : utf8.find ('>', start);

        if (tagEnd == std::string_view::npos || tagEnd + skip >= juceTagReadLimit - 4)
            return false;
    }

    return canParse (juce::String::fromUTF8 (utf8.data(), (int) utf8.size()));
}

std::unique_ptr<juce::XmlElement> SafeXmlParser::parse (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! SafeFile::read (file, data))
        return {};

    return parse (SafeText::fromBytes (data.getData(), data.getSize()));
}

} // namespace vantel
