#include "framework/core/PresetFileScanner.h"
#include "framework/core/SafeXmlParser.h"

#include <gtest/gtest.h>

using namespace vantel;

// The quick reader must never accept a text the framework's parser rejects, and must see the
// same root and children when it accepts one.
TEST (PresetFileScanner, SimpleOutlineAgreesWithTheFrameworkParser)
{
    const char* texts[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Movra company=\"Ondrel\" version=\"1.2.5\">\r\n  <PARAMS a=\"1\" b='2'/>\r\n</Movra>\r\n",
        "<Movra description=\"a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;\"><PARAMS/><X><Y/></X>text</Movra>",
        "<Movra/>",
        "<Movra><PARAMS></Movra>",
        "<Movra><PARAMS/></movra>",
        "<Movra a=1/>",
        "<Movra a=\"&unknown;\"/>",
        "<Movra>&#65;</Movra>",
        "<Movra><!-- note --><PARAMS/></Movra>",
        "<Movra><![CDATA[x]]></Movra>",
        "<Movra><PARAMS a=\"1\"/>",
        "<Movra></Movra>trailing",
        "plain text",
        "",
        "<",
        "<Movra a=\"x",
        "<Movra><X>=\xc0\xbclt;\"a\"/></X></Movra>",     // an overlong '<' that JUCE decodes as one
        "<Movra a=\"\xed\xa0\x80\"/>",                   // a surrogate
        "<Movra a=\"\xe2\x82\"/>",                        // a cut sequence
        "<Movra a=\"caf\xc3\xa9 \xf0\x9f\x8e\xb8\"/>",  // well-formed
    };

    for (auto* text : texts)
    {
        const auto outline = PresetFileScanner::readSimpleOutline (text, std::strlen (text));
        const auto full = juce::parseXML (juce::String::fromUTF8 (text));

        if (outline == nullptr)
            continue;

        ASSERT_NE (full, nullptr) << text;
        EXPECT_EQ (outline->getTagName(), full->getTagName()) << text;
        juce::StringArray outlineTags, fullTags;

        for (auto* child : outline->getChildIterator())
            outlineTags.add (child->getTagName());

        for (auto* child : full->getChildIterator())
            if (! child->isTextElement())
                fullTags.add (child->getTagName());

        EXPECT_EQ (outlineTags, fullTags) << text;
        EXPECT_EQ (outline->getStringAttribute ("description"), full->getStringAttribute ("description")) << text;
    }

    // The common forms are read quickly; the rest is left to the full parser.
    for (int i : { 0, 1, 2 })
        EXPECT_NE (PresetFileScanner::readSimpleOutline (texts[i], std::strlen (texts[i])), nullptr) << texts[i];

    EXPECT_NE (PresetFileScanner::readSimpleOutline (texts[19], std::strlen (texts[19])), nullptr);

    for (int i : { 3, 4, 8, 9, 16, 17, 18 })
        EXPECT_EQ (PresetFileScanner::readSimpleOutline (texts[i], std::strlen (texts[i])), nullptr) << texts[i];
}

TEST (PresetFileScanner, OutlineOfAFileFallsBackToTheFullParser)
{
    juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    const auto file = folder.getFile().getChildFile ("c.olpreset");
    file.replaceWithText ("<Movra><!-- c --><PARAMS/></Movra>");

    auto outline = PresetFileScanner::readOutline (file);
    ASSERT_NE (outline, nullptr);
    EXPECT_EQ (outline->getChildElement (0)->getTagName(), "PARAMS");

    file.replaceWithText ("<Movra><PARAMS></Movra>");
    EXPECT_EQ (PresetFileScanner::readOutline (file), nullptr);
    EXPECT_EQ (PresetFileScanner::readOutline (folder.getFile()), nullptr);
}

TEST (PresetFileScanner, FindsEachFileOnceThroughFolderLinksAndLoops)
{
    juce::TemporaryFile folder;
    const auto root = folder.getFile();
    root.getChildFile ("Bank/Sub").createDirectory();
    root.getChildFile ("Bank/Sub/a.olpreset").replaceWithText ("<Movra/>");
    root.getChildFile ("Bank/b.OLPRESET").replaceWithText ("<Movra/>");
    root.getChildFile ("Bank/c.txt").replaceWithText ("<Movra/>");
    root.getChildFile ("Bank/Sub/loop").createSymbolicLink (root.getChildFile ("Bank"), true);
    root.getChildFile ("Linked").createSymbolicLink (root.getChildFile ("Bank/Sub"), true);

    juce::StringArray names;

    for (auto& path : PresetFileScanner::findFiles (root, ".olpreset"))
        names.add (juce::File (path).getFileName());

    names.sort (true);
    EXPECT_EQ (names.joinIntoString ("|"), "a.olpreset|b.OLPRESET");
    EXPECT_TRUE (PresetFileScanner::containsFile (root, ".olpreset"));
    EXPECT_FALSE (PresetFileScanner::containsFile (root, ".other"));
}

TEST (PresetFileScanner, NeitherReaderTakesAPresetNestedDeeperThanTheParsersBound)
{
    auto presetNested = [] (int depth)
    {
        // The root, its PARAMS, then elements down to the given depth.
        std::string text = "<Movra><PARAMS drive=\"1\"/>";

        for (int level = 2; level < depth; ++level)
            text += "<a>";

        text += "<b/>";

        for (int level = 2; level < depth; ++level)
            text += "</a>";

        return text + "</Movra>";
    };

    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto file = folder.getFile().getChildFile ("deep.olpreset");

    struct Case { int depth; bool accepted; };

    for (auto c : { Case { SafeXmlParser::maxDepth, true }, Case { SafeXmlParser::maxDepth + 1, false }, Case { 100000, false } })
    {
        const auto text = presetNested (c.depth);
        EXPECT_EQ (PresetFileScanner::readSimpleOutline (text.data(), text.size()) != nullptr, c.accepted) << c.depth;

        ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));
        EXPECT_EQ (PresetFileScanner::readOutline (file) != nullptr, c.accepted) << c.depth;
        EXPECT_EQ (PresetFileScanner::parse (file) != nullptr, c.accepted) << c.depth;
    }
}
