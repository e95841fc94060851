#include "framework/core/SafeXmlParser.h"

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
    };

    for (auto& c : cases)
    {
        const auto text = juce::String::fromUTF8 (c.text);
        EXPECT_EQ (SafeXmlParser::canParse (text), c.parseable) << c.text;

        if (! c.parseable)
            EXPECT_EQ (SafeXmlParser::parse (text), nullptr) << c.text;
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
