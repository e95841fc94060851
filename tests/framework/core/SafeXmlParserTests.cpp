#include "framework/core/SafeText.h"
#include "framework/core/SafeXmlParser.h"
#include "support/SmallStackThread.h"

#include <gtest/gtest.h>

using vantel::SafeXmlParser;

TEST (SafeXmlParser, RefusesInstructionsInsideTheDocumentAndEntityDeclarations)
{
    struct Case { const char* text; bool parseable; };
    const Case cases[] = {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Movra><PARAMS a=\"1\"/></Movra>", true },
        { "<?xml version=\"1.0\"?><?style x?><!-- note --><Movra/>",                          true },
        { "<Movra><!-- <?x?> --><PARAMS/></Movra>",                                           false },
        { "<Movra><PARAMS/><?x?>text</Movra>",                                                false },
        { "<Movra><?x?><PARAMS/></Movra>",                                                    false },
        { "<Movra><PARAMS/></Movra><?x?>",                                                    false },
        { "<?xml version=\"1.0\" <<E<?xml?><!DOCTYPE m [<!ELEMENT e ANY>]><Movra/>",           true },
        { "<!DOCTYPE m [<!ENTITY a \"x&a;\">]><Movra a=\"&a;\"/>",                              false },
        { "<!DOCTYPE m [<!entity a \"x\">]><Movra/>",                                           false },
        { "<!DOCTYPE m [<?x?>]><Movra>text</Movra>",                                          true },
        { "no element at all <?x?>",                                                          true },
        { "",                                                                                 true },
        // what a fuzzer found: an element, a declaration inside it, then text
        { "<Movra><PARAmp=\"nAan\"/><MI\xc3\xb9I<?xml version=\"1.0\"?>\r\n\r\nN<MovG/></Movra>", false },
        // JUCE reads a tag that starts with a digit, and one after a gap, as the document element
        { "<5Movra><?xml<last?>Preset path=\"x\"/></Movra>",                                  false },
        { "< Movra><?x?>text</Movra>",                                                         false },
    };

    for (auto& c : cases)
    {
        const auto text = juce::String::fromUTF8 (c.text);
        EXPECT_EQ (SafeXmlParser::canParse (text), c.parseable) << c.text;

        if (! c.parseable)
        {
            EXPECT_EQ (SafeXmlParser::parse (text), nullptr) << c.text;
        }
    }
}

TEST (SafeXmlParser, ParsesSoundDocumentsAndFilesLikeJuce)
{
    juce::XmlElement root ("Movra");
    root.createNewChildElement ("PARAMS")->setAttribute ("drive", "0.5 <&> \"?\"");
    const auto text = root.toString();

    auto parsed = SafeXmlParser::parse (text);
    ASSERT_NE (parsed, nullptr);
    EXPECT_TRUE (parsed->isEquivalentTo (&root, false));

    juce::TemporaryFile temp;
    ASSERT_TRUE (temp.getFile().replaceWithText (text));
    auto fromFile = SafeXmlParser::parse (temp.getFile());
    ASSERT_NE (fromFile, nullptr);
    EXPECT_TRUE (fromFile->isEquivalentTo (&root, false));

    EXPECT_EQ (SafeXmlParser::parse (juce::String ("<Movra><PARAMS></Movra>")), nullptr);
    EXPECT_EQ (SafeXmlParser::parse (juce::File()), nullptr);
}

TEST (SafeXmlParser, FilesJuceReadsItselfMustBeWellFormedWithTheirTagInTheFirst8KB)
{
    const juce::String sound ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES><VALUE name=\"a\" val=\"caf\xc3\xa9\"/></PROPERTIES>\n");
    juce::String longValue;

    for (int i = 0; i < 5000; ++i)
        longValue << juce::String::fromUTF8 ("\xc3\xa9");   // two bytes each, so one straddles byte 8192

    struct Case { const char* name; juce::MemoryBlock bytes; bool readable; };
    auto bytesOf = [] (const juce::String& s) { return juce::MemoryBlock (s.toRawUTF8(), s.getNumBytesAsUTF8()); };
    auto notUtf8 = bytesOf ("<PROPERTIES/>");
    notUtf8.append ("\xff\xff<x/>", 6);

    juce::MemoryBlock utf16;
    {
        juce::MemoryOutputStream out (utf16, false);
        out.writeText (sound, true, true, nullptr);
    }

    const Case cases[] = {
        { "sound",                    bytesOf (sound),                                                               true },
        { "UTF-16 with its mark",     utf16,                                                                        true },
        { "empty",                    {},                                                                           true },
        { "a long value after the tag", bytesOf ("<PROPERTIES><VALUE val=\"x" + longValue + "\"/></PROPERTIES>"),    true },
        { "a byte that is not UTF-8", notUtf8,                                                                      false },
        { "the tag past 8 KB",        bytesOf ("<!--" + longValue + "--><PROPERTIES/>"),                            false },
        { "an instruction in it",     bytesOf ("<PROPERTIES><?x?>text</PROPERTIES>"),                               false },
        // JUCE's binary formats: it would read as many values as they list, each looked for
        // among the others (inflating the compressed one without limit).
        { "JUCE's binary format",     bytesOf (juce::String ("PROP\x01") + "<PROPERTIES/>"),                       false },
        { "JUCE's compressed format", bytesOf (juce::String ("CPRP\x01") + "<PROPERTIES/>"),                       false },
    };

    juce::TemporaryFile temp;

    for (auto& c : cases)
    {
        ASSERT_TRUE (temp.getFile().replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        EXPECT_EQ (SafeXmlParser::canJuceReadFile (temp.getFile()), c.readable) << c.name;
    }

    // Text made from bad bytes (as a clipboard may hand it over) is refused as well.
    EXPECT_FALSE (SafeXmlParser::canParse (juce::String::fromUTF8 ("<a>\xe2\x82", 5)));
    EXPECT_TRUE (vantel::SafeText::isWellFormedUtf8 ("caf\xc3\xa9", 5));
}

namespace
{
    /** A document that brings the given count of names: a root with attributes, or a root with
        empty elements (a closing tag brings no name). */
    juce::String textWithNames (int names, bool asAttributes)
    {
        juce::MemoryOutputStream text;
        text << (asAttributes ? "<r" : "<r>");

        for (int i = 1; i < names; ++i)
        {
            if (asAttributes)
                text << " a" << i << "=\"\"";
            else
                text << "<e" << (i % 7) << "></e" << (i % 7) << ">";
        }

        text << (asAttributes ? "/>" : "</r>");
        return text.toString();
    }
}

TEST (SafeXmlParser, RefusesTextBringingMoreNamesThanTheBound)
{
    for (const bool asAttributes : { true, false })
    {
        SCOPED_TRACE (asAttributes ? "attributes" : "elements");
        const auto atTheBound = textWithNames (SafeXmlParser::maxNames, asAttributes);
        const auto overIt = textWithNames (SafeXmlParser::maxNames + 1, asAttributes);

        EXPECT_TRUE (SafeXmlParser::canParse (atTheBound));
        EXPECT_NE (SafeXmlParser::parse (atTheBound), nullptr);
        EXPECT_FALSE (SafeXmlParser::canParse (overIt));
        EXPECT_EQ (SafeXmlParser::parse (overIt), nullptr);
        EXPECT_EQ (SafeXmlParser::parse (overIt.toRawUTF8(), overIt.getNumBytesAsUTF8() + 1), nullptr);

        // A caller's own, lower bound.
        EXPECT_TRUE (SafeXmlParser::canParse (textWithNames (10, asAttributes), 10));
        EXPECT_FALSE (SafeXmlParser::canParse (textWithNames (11, asAttributes), 10));
    }
}

TEST (SafeXmlParser, TextGivenAsBytesIsReadUpToItsFirstZero)
{
    // The root's tag, or nothing for text that is refused.
    struct Case { const char* name; std::string bytes; const char* root; };

    const Case cases[] = {
        { "ending at a zero",                       std::string ("<a x=\"1\"/>\0", 11),                  "a" },
        { "ending with its bytes",                  "<a x=\"1\"/>",                                        "a" },
        { "more after its zero",                    std::string ("<a/>\0<b><?x?>t</b>", 18),              "a" },
        { "bytes after its zero that are not UTF-8", std::string ("<a/>\0\xff", 6),                        nullptr },
        { "not UTF-8",                              "<a>\xc3</a>",                                         nullptr },
        { "refused before its zero",                std::string ("<a><?x?>t</a>\0", 14),                  nullptr },
        { "refused without a zero",                 "<a><?x?>t</a>",                                        nullptr },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto parsed = SafeXmlParser::parse (c.bytes.data(), c.bytes.size());
        ASSERT_EQ (parsed != nullptr, c.root != nullptr);

        if (parsed != nullptr)
            EXPECT_EQ (parsed->getTagName(), c.root);
    }
}

namespace
{
    /** A document of elements nested the given number of levels deep (the root is level 1), in
        one of the ways a text can nest them. */
    struct Nesting
    {
        const char* name;
        const char* open;       // opens one level
        const char* close;      // closes one level (empty: left open)
        const char* innermost;  // the element at the deepest level
    };

    const Nesting nestings[] = {
        { "plain elements",                       "<a>",                         "</a>",  "<b/>" },
        { "unclosed elements",                    "<a>",                         "",      "<b/>" },
        { "gaps in the tags",                     "< a >",                       "</a >", "< b />" },
        { "a quoted '/>' in an attribute",        "<a v='/>' w=\"/>\">",         "</a>",  "<b/>" },
        { "closing tags in comments",             "<a><!-- </a></a> -->",        "</a>",  "<b/>" },
        { "closing tags in character data",       "<a><![CDATA[</a></a>]]>",     "</a>",  "<b/>" },
        { "closing tags behind references",       "<a v=\"&quot;/>&#34;\">&lt;/a&gt;", "</a>", "<b/>" },
        { "a comment inside the tag",             "<a <!-- /> -->>",             "</a>",  "<b/>" },
    };

    juce::String nestedText (const Nesting& n, int depth)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + juce::String::repeatedString (n.open, depth - 1)
               + n.innermost + juce::String::repeatedString (n.close, depth - 1);
    }

    const juce::XmlElement* firstElementChild (const juce::XmlElement& element)
    {
        for (auto* child : element.getChildIterator())
            if (! child->isTextElement())
                return child;

        return nullptr;
    }

    int depthOf (const juce::XmlElement& element)
    {
        int depth = 1;

        for (auto* e = firstElementChild (element); e != nullptr; e = firstElementChild (*e))
            ++depth;

        return depth;
    }
}

TEST (SafeXmlParser, RefusesTextNestedDeeperThanTheBoundWhateverTheWayItNests)
{
    for (auto& n : nestings)
    {
        SCOPED_TRACE (n.name);

        for (int depth : { 2, SafeXmlParser::maxDepth - 1, SafeXmlParser::maxDepth })
            EXPECT_TRUE (SafeXmlParser::canParse (nestedText (n, depth))) << depth;

        for (int depth : { SafeXmlParser::maxDepth + 1, 30000 })
        {
            EXPECT_FALSE (SafeXmlParser::canParse (nestedText (n, depth))) << depth;
            EXPECT_EQ (SafeXmlParser::parse (nestedText (n, depth)), nullptr) << depth;
        }

        // What is refused is as deep as the reader takes it: one level past the bound.
        if (juce::String (n.close).isNotEmpty())
        {
            for (int depth : { SafeXmlParser::maxDepth, SafeXmlParser::maxDepth + 1 })
            {
                auto parsed = juce::parseXML (nestedText (n, depth));
                ASSERT_NE (parsed, nullptr) << depth;
                EXPECT_EQ (depthOf (*parsed), depth);
            }
        }
    }
}

TEST (SafeXmlParser, RefusesCharacterReferencesTheReaderWouldReadPastOrLookUp)
{
    struct Case { const char* text; bool parseable; };
    const Case cases[] = {
        { "<Movra v=\"&amp;&QUOT;&apos;&lt;&gt;\"/>",  true },
        { "<Movra v=\"&#65;&#x41;&#X4a;&#x;\"/>",        true },
        { "<Movra>&#123456789012;</Movra>",            true },
        { "<Movra>&#1234567890123;</Movra>",           false },   // more digits than the reader takes
        { "<Movra>&#x123456789;</Movra>",              false },
        { "<Movra v=\"&#x\"/></Movra>",                false },   // the quote read as part of it
        { "<Movra v=\"&#12\"/>\"></Movra>",            false },
        { "<Movra>&#x",                                false },   // read past the end of the text
        { "<Movra>&#;</Movra>",                        false },
        { "<Movra>&nbsp;</Movra>",                     false },   // would be looked up in a definition
        { "<Movra>R&D</Movra>",                        false },
        { "<Movra><!-- R&D --><![CDATA[&]]></Movra>",   true },    // no references there
    };

    for (auto& c : cases)
        EXPECT_EQ (SafeXmlParser::canParse (c.text), c.parseable) << c.text;
}

TEST (SafeXmlParserConcurrency, ADocumentAtTheBoundIsReadCopiedWrittenAndFreedOnASmallStack)
{
    juce::XmlElement root ("Movra");
    auto* e = &root;

    for (int level = 1; level < SafeXmlParser::maxDepth; ++level)
        e = e->createNewChildElement ("a");

    e->setAttribute ("deepest", "yes");
    const auto text = root.toString();
    ASSERT_TRUE (SafeXmlParser::canParse (text));

    juce::TemporaryFile temp;
    ASSERT_TRUE (temp.getFile().replaceWithText (text));

    juce::String written;
    bool fromText = false, fromFile = false;

    // A stack overflow here ends the test program.
    ASSERT_TRUE (movra_test::runOnSmallStack ([&]
    {
        auto parsed = SafeXmlParser::parse (text);
        auto parsedFile = SafeXmlParser::parse (temp.getFile());
        fromText = parsed != nullptr && parsed->isEquivalentTo (&root, false);
        fromFile = parsedFile != nullptr && parsedFile->isEquivalentTo (&root, false);

        if (parsed != nullptr)
        {
            const juce::XmlElement copy (*parsed);
            written = copy.toString();
        }
    }));

    EXPECT_TRUE (fromText);
    EXPECT_TRUE (fromFile);
    EXPECT_EQ (written, text);
}
