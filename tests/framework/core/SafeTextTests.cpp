#include "framework/core/SafeText.h"
#include "framework/core/UpdateChecker.h"

#include <gtest/gtest.h>

using vantel::SafeText;

TEST (SafeText, OnlyWellFormedUtf8IsReadAsUtf8)
{
    struct Case { const char* name; juce::MemoryBlock bytes; juce::String expected; };
    auto block = [] (const char* text, size_t size) { return juce::MemoryBlock (text, size); };

    juce::MemoryBlock utf16;
    {
        juce::MemoryOutputStream out (utf16, false);
        out.writeText (juce::String::fromUTF8 ("caf\xc3\xa9"), true, true, nullptr);
    }

    const Case cases[] = {
        { "plain",                  block ("winVersion:1.2.5", 16),              "winVersion:1.2.5" },
        { "UTF-8",                  block ("caf\xc3\xa9", 5),                    juce::String::fromUTF8 ("caf\xc3\xa9") },
        { "UTF-8 with its mark",    block ("\xef\xbb\xbf" "a", 4),              "a" },
        { "only the mark",          block ("\xef\xbb\xbf", 3),                   {} },
        { "UTF-16 with its mark",   utf16,                                       juce::String::fromUTF8 ("caf\xc3\xa9") },
        { "8-bit",                  block ("caf\xe9", 4),                        juce::String::fromUTF8 ("caf\xc3\xa9") },
        // JUCE takes an overlong zero as valid UTF-8 and then measures the text short.
        { "overlong zero",          block ("1\xe0\x80\x80", 4),                  juce::String::fromUTF8 ("1\xc3\xa0\xc2\x80\xc2\x80") },
        { "overlong '<'",           block ("\xc0\xbc", 2),                       juce::String::fromUTF8 ("\xc3\x80\xc2\xbc") },
        { "cut sequence",           block ("a\xe2\x82", 3),                      juce::String::fromUTF8 ("a\xc3\xa2\xc2\x82") },
        { "empty",                  {},                                          {} },
    };

    for (auto& c : cases)
    {
        const auto text = SafeText::fromBytes (c.bytes.getData(), c.bytes.getSize());
        EXPECT_EQ (text, c.expected) << c.name;
        EXPECT_TRUE (SafeText::isWellFormed (text)) << c.name;
    }
}

TEST (SafeText, AnUpdateAnswerWithAnOverlongZeroIsWalkedSafely)
{
    // Found by fuzzing: JUCE copied the text past its buffer when taking the value apart.
    const char answer[] = "WINVERSIO WINVERSIO [0xN:1\xe0\x80\x80[0xN:1\xe0\x80\x80";
    const auto text = SafeText::fromBytes (answer, sizeof (answer) - 1);

    EXPECT_EQ (text.length(), (int) sizeof (answer) - 1);
    const auto parsed = vantel::UpdateChecker::parseVersionAnswer (text);
    EXPECT_EQ (parsed.version.major, 0);

    EXPECT_FALSE (SafeText::isWellFormed (juce::String::fromUTF8 ("1\xe0\x80\x80", 4)));
}
