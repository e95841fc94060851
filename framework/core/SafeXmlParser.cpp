#include "framework/core/SafeXmlParser.h"

#include <string_view>

namespace vantel
{

namespace
{
    bool startsTagName (char c)
    {
        return juce::CharacterFunctions::isLetter (c) || c == '_' || c == ':' || (unsigned char) c >= 0x80;
    }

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

    /** Where the document element starts: the first tag outside prolog instructions, comments
        and the document type, which JUCE's reader skips. Never later than where JUCE starts it;
        npos when there is none. */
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
            else if (pos + 1 < text.size() && startsTagName (text[pos + 1]))
                return pos;
            else
                ++pos;
        }

        return std::string_view::npos;
    }
}

bool SafeXmlParser::canParse (const juce::String& text)
{
    const std::string_view utf8 (text.toRawUTF8(), text.getNumBytesAsUTF8());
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

std::unique_ptr<juce::XmlElement> SafeXmlParser::parse (const juce::File& file)
{
    return parse (file.loadFileAsString());
}

} // namespace vantel
