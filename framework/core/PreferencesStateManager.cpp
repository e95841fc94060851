#include "PreferencesStateManager.h"

namespace vantel
{

namespace
{
    // Whether JUCE's XML reader reads the whole text as one name.
    bool isReadAsOneName (const juce::String& name)
    {
        if (name.isEmpty())
            return false;

        for (auto p = name.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (! (juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.'))
                return false;
        }

        return true;
    }

    // A value in double quotes, every character that would end or change it as a reference.
    void writeQuotedValue (juce::MemoryOutputStream& out, const juce::String& value)
    {
        out << '"';

        for (auto p = value.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            const auto asItIs = c >= ' ' && c != '&' && c != '<' && c != '>' && c != '"'
                                 && ! (c >= 0xd800 && c < 0xe000) && c <= 0x10ffff;

            if (asItIs)
                out.appendUTF8Char (c);
            else
                out << "&#" << (int) c << ';';
        }

        out << '"';
    }
}

PreferencesStateManager::PreferencesStateManager (const juce::String& sectionName)
    : PresetStateManager (sectionName, {})
{
}

void PreferencesStateManager::writeState (juce::XmlElement& element)
{
    // XmlElement::setAttribute looks through the element's attributes before adding one, so
    // setting thousands of pairs one by one took seconds at every save. An element without
    // attributes or children takes them all at once from their text instead, which JUCE's
    // reader reads in one pass.
    if (element.getNumAttributes() == 0 && element.getNumChildElements() == 0)
    {
        if (auto read = readElementWithPairs (element.getTagName()))
        {
            element = *read;
            return;
        }
    }

    for (int i = 0; i < values.size(); ++i)
        element.setAttribute (values.getAllKeys()[i], values.getAllValues()[i]);
}

std::unique_ptr<juce::XmlElement> PreferencesStateManager::readElementWithPairs (const juce::String& tagName) const
{
    const auto& keys = values.getAllKeys();
    const auto& pairValues = values.getAllValues();

    if (! isReadAsOneName (tagName))
        return {};

    juce::MemoryOutputStream text;
    text << '<' << tagName;

    for (int i = 0; i < keys.size(); ++i)
    {
        if (! isReadAsOneName (keys[i]))
            return {};

        text << ' ' << keys[i] << '=';
        writeQuotedValue (text, pairValues[i]);
    }

    text << "/>";
    return juce::parseXML (text.toUTF8());
}

void PreferencesStateManager::readState (const juce::XmlElement& element)
{
    // A state may hold tens of thousands of attributes, and XmlElement::getAttributeName walks
    // the attributes from the first: reading each attribute through it took minutes for a hundred
    // thousand. The attributes are taken off the front of a copy instead, each set in time that
    // does not grow with the pairs.
    juce::XmlElement remaining (element);

    for (auto numAttributes = element.getNumAttributes(); numAttributes > 0; --numAttributes)
    {
        const auto name = remaining.getAttributeName (0);
        values.set (name, remaining.getAttributeValue (0));
        remaining.removeAttribute (name);
    }
}

} // namespace vantel
