#include "framework/core/SafeXmlParser.h"
#include "framework/core/SafeText.h"
#include "framework/core/SafeFile.h"

#include <cstring>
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

    /** Entity declarations can expand without end (an entity that names itself, or the "billion
        laughs"); nothing this program writes declares one. "<!ENTITY" in any case: only "<!" can
        start it (no other character folds to those two), and finding those is quick. */
    bool declaresEntity (std::string_view utf8)
    {
        for (auto pos = utf8.find ("<!"); pos != std::string_view::npos; pos = utf8.find ("<!", pos + 2))
            if (juce::CharPointer_UTF8 (utf8.data() + pos).compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("<!ENTITY"), 8) == 0)
                return true;

        return false;
    }

    //==============================================================================
    /** How deep JUCE's reader would go into a text and how many names it would read: the same
        steps as its XmlDocument, keeping only the position, the depth and the count of names,
        without calling itself. Where the reader's way through a text cannot be followed for
        certain (a character reference it would read past or one that names a definition), or the
        text brings more names than allowed, the text is refused. */
    class ReaderMeasure
    {
    public:
        ReaderMeasure (juce::CharPointer_UTF8 text, int mostNames) : p (text), namesLeft (mostNames) {}

        /** The deepest nesting of elements the reader reaches (1 for a lone element), or more
            than the limit as soon as it is past it; -1 for refused text. */
        int measure (int limit)
        {
            skipSpace();

            if (outOfData || ! skipDocumentType())
                return 0;

            skipSpace();

            if (outOfData || *p != '<')
                return 0;

            int depth = 0, deepest = 1;

            if (readElement() == Element::open)
                depth = 1;

            // The children of the innermost open element, as the reader's readChildElements.
            while (depth > 0 && deepest <= limit && ! outOfData && ! refused)
            {
                const auto beforeSpace = p;
                skipSpace();

                if (outOfData)
                    break;

                if (*p != '<')
                {
                    p = beforeSpace;
                    skipCharacterData();
                }
                else if (p[1] == '/')
                {
                    const auto end = p.indexOf ((juce::juce_wchar) '>');

                    // Without a '>' every open element ends here.
                    if (end < 0)
                        break;

                    p += end + 1;
                    --depth;
                }
                else if (juce::CharacterFunctions::compareUpTo (p + 1, juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
                {
                    p += 9;
                    skipPast ("]]>");
                }
                else
                {
                    deepest = juce::jmax (deepest, depth + 1);

                    switch (readElement())
                    {
                        case Element::none:     --depth; break;   // the parent ends with it
                        case Element::closed:   break;
                        case Element::open:     ++depth; break;
                    }
                }
            }

            return refused ? -1 : deepest;
        }

    private:
        enum class Element { none, closed, open };

        static bool isDigit (juce::juce_wchar c) noexcept          { return c >= '0' && c <= '9'; }

        static bool isNameCharacter (juce::juce_wchar c) noexcept
        {
            return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
        }

        void skipName() noexcept
        {
            while (isNameCharacter (*p))
                ++p;
        }

        void skipPast (const char* end)
        {
            const auto found = p.indexOf (juce::CharPointer_ASCII (end));

            if (found < 0)
                outOfData = true;
            else
                p += found + (int) std::strlen (end);
        }

        // White space, comments and instructions, as the reader's skipNextWhiteSpace.
        void skipSpace()
        {
            for (;;)
            {
                p.incrementToEndOfWhitespace();

                if (p.isEmpty())
                {
                    outOfData = true;
                    return;
                }

                if (*p != '<')
                    return;

                if (p[1] == '!' && p[2] == '-' && p[3] == '-')
                {
                    p += 4;
                    skipPast ("-->");
                }
                else if (p[1] == '?')
                {
                    p += 2;
                    skipPast ("?>");
                }
                else
                {
                    return;
                }

                if (outOfData)
                    return;
            }
        }

        // Its brackets counted as the reader counts them; false when it does not end.
        bool skipDocumentType()
        {
            if (juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII ("<!DOCTYPE"), 9) != 0)
                return true;

            p += 9;

            for (int open = 1; open > 0;)
            {
                const auto c = *p;

                if (c == 0)
                    return false;

                ++p;
                open += c == '<' ? 1 : (c == '>' ? -1 : 0);
            }

            return true;
        }

        // At an '&': only references the reader reads exactly to their ';'.
        void skipReference()
        {
            ++p;

            for (auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            {
                const auto length = (int) std::strlen (name);

                if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (name), length) == 0)
                {
                    p += length;
                    return;
                }
            }

            if (*p == '#')
            {
                ++p;
                const bool hex = *p == 'x' || *p == 'X';

                if (hex)
                    ++p;
                else if (! isDigit (*p))
                    return refuse();

                // The reader stops at 8 hexadecimal or 12 decimal digits, then skips a character
                // whatever it is (the end of the text too).
                const int maxDigits = hex ? 8 : 12;

                for (int digits = 0; *p != ';'; ++p)
                {
                    const bool isDigitOfBase = hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : isDigit (*p);

                    if (! isDigitOfBase || ++digits > maxDigits)
                        return refuse();
                }

                ++p;
                return;
            }

            refuse();
        }

        void refuse() noexcept      { refused = true; }

        // Each tag and attribute name the reader reads (and pools).
        void countName() noexcept
        {
            if (--namesLeft < 0)
                refuse();
        }

        void skipQuotedText()
        {
            const auto quote = *p;
            ++p;

            while (! refused)
            {
                const auto c = *p;

                if (c == 0)
                {
                    outOfData = true;
                    return;
                }

                if (c == quote)
                {
                    ++p;
                    return;
                }

                if (c == '&')
                    skipReference();
                else
                    ++p;
            }
        }

        void skipCharacterData()
        {
            while (! refused)
            {
                const auto c = *p;

                if (c == 0)
                {
                    outOfData = true;
                    return;
                }

                if (c == '<')
                {
                    if (p[1] == '!' && p[2] == '-' && p[3] == '-')
                    {
                        p += 4;
                        skipPast ("-->");

                        if (outOfData)
                            return;

                        continue;
                    }

                    // The reader would go round an instruction here for ever (never accepted).
                    if (p[1] == '?')
                        refuse();

                    return;
                }

                if (c == '&')
                    skipReference();
                else
                    ++p;
            }
        }

        // At a '<': the tag as the reader's readNextElement reads it.
        Element readElement()
        {
            ++p;

            if (! isNameCharacter (*p))
            {
                skipSpace();

                if (! isNameCharacter (*p))
                    return Element::none;
            }

            skipName();
            countName();

            for (;;)
            {
                if (refused)
                    return Element::closed;

                skipSpace();
                const auto c = *p;

                if (c == '/' && p[1] == '>')
                {
                    p += 2;
                    return Element::closed;
                }

                if (c == '>')
                {
                    ++p;
                    return Element::open;
                }

                if (! isNameCharacter (c))
                    return Element::closed;

                skipName();
                countName();
                skipSpace();

                const auto equals = *p;

                if (equals == 0)
                    outOfData = true;
                else
                    ++p;

                if (equals != '=')
                    return Element::closed;

                skipSpace();

                if (*p != '"' && *p != '\'')
                    return Element::closed;

                skipQuotedText();

                if (refused)
                    return Element::closed;
            }
        }

        juce::String::CharPointerType p;
        int namesLeft;
        bool outOfData = false, refused = false;
    };

    /** The checks of canParse on well-formed UTF-8 that ends at a zero byte. */
    bool canReaderParse (juce::CharPointer_UTF8 text, int mostNames)
    {
        const std::string_view utf8 (text.getAddress());
        const auto start = findDocumentElementStart (utf8);

        if (start == std::string_view::npos)
            return true;

        // First, as it stops early on text that is too deep or brings too many names.
        const auto depth = ReaderMeasure (text, mostNames).measure (SafeXmlParser::maxDepth);

        if (depth < 0 || depth > SafeXmlParser::maxDepth)
            return false;

        return utf8.find ("<?", start) == std::string_view::npos && ! declaresEntity (utf8);
    }
}

bool SafeXmlParser::canParse (const juce::String& text, int mostNames)
{
    // A string made from bad bytes (a host's clipboard, say) would send the reader past its end.
    return SafeText::isWellFormed (text) && canReaderParse (text.getCharPointer(), mostNames);
}

void SafeXmlParser::releaseNamesOfEarlierTexts()
{
    // JUCE keeps them until a collection it makes at most every 30 seconds.
    juce::StringPool::getGlobalPool().garbageCollect();
}

std::unique_ptr<juce::XmlElement> SafeXmlParser::parse (const juce::String& text)
{
    if (! canParse (text))
        return {};

    releaseNamesOfEarlierTexts();
    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> SafeXmlParser::parse (const char* utf8, size_t numBytes)
{
    // JUCE's reader runs past the end of text that is not valid UTF-8.
    if (! SafeText::isWellFormedUtf8 (utf8, numBytes))
        return {};

    const auto* end = static_cast<const char*> (std::memchr (utf8, 0, numBytes));

    if (end == nullptr)
        return parse (juce::String::fromUTF8 (utf8, (int) numBytes));

    // Checked where it lies (a state may be tens of megabytes), and copied only once accepted.
    if (! canReaderParse (juce::CharPointer_UTF8 (utf8), maxNames))
        return {};

    releaseNamesOfEarlierTexts();
    return juce::parseXML (juce::String::fromUTF8 (utf8, (int) (end - utf8)));
}

bool SafeXmlParser::canJuceReadFile (const juce::File& file, int mostNames)
{
    if (! file.exists())
        return true;

    // A named pipe would keep the reader waiting, and a huge file reading for long. The zero
    // after the bytes ends their text, which is then checked where it lies.
    juce::MemoryBlock data;

    if (! SafeFile::readEndingWithZero (file, data))
        return false;

    const auto* bytes = static_cast<const char*> (data.getData());
    const auto size = data.getSize() - 1;

    if (size == 0)
        return true;

    // JUCE's properties file reads these first: as many values as the file lists (inflating the
    // compressed one without limit), each searched for among those read before it. This program
    // writes neither.
    if (size >= 4 && (std::memcmp (bytes, "PROP", 4) == 0 || std::memcmp (bytes, "CPRP", 4) == 0))
        return false;

    releaseNamesOfEarlierTexts();

    // JUCE converts these to text first, as loadFileAsString does.
    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes)
                        || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes)))
        return canParse (SafeText::fromBytes (bytes, size), mostNames);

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

    return canReaderParse (juce::CharPointer_UTF8 (utf8.data()), mostNames);
}

std::unique_ptr<juce::XmlElement> SafeXmlParser::parse (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! SafeFile::read (file, data))
        return {};

    return parse (SafeText::fromBytes (data.getData(), data.getSize()));
}

} // namespace vantel
