#include "framework/core/SafeXmlParser.h"

namespace vantel
{

namespace
{
    bool startsTagName (juce::juce_wchar c)
    {
        return juce::CharacterFunctions::isLetter (c) || c == '_' || c == ':' || c >= 128;
    }

    /** Index of the document element's '<', or -1 if there is none. */
    int findDocumentElementStart (const juce::String& text)
    {
        auto p = text.getCharPointer();

        for (int index = 0; ! p.isEmpty(); ++index)
        {
            const auto c = p.getAndAdvance();

            if (c == '<' && startsTagName (*p))
                return index;
        }

        return -1;
    }
}

bool SafeXmlParser::canParse (const juce::String& text)
{
    const auto start = findDocumentElementStart (text);
    return start < 0 || text.indexOf (start, "<?") < 0;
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
