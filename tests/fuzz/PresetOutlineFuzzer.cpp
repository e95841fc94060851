// The quick preset reader that scans use: it must never read past its input, and whatever it
// accepts the framework's full parser must accept with the same root and children, and JUCE's
// writer must write and read back.
#include "FuzzSupport.h"

#include "framework/core/PresetFileScanner.h"
#include "framework/core/SafeText.h"
#include "framework/core/SafeXmlParser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto* text = reinterpret_cast<const char*> (data);
    const auto outline = vantel::PresetFileScanner::readSimpleOutline (text, size);

    if (outline == nullptr || ! vantel::SafeText::isWellFormedUtf8 (text, size))
        return 0;

    juce::MemoryInputStream in (data, size, false);
    const auto full = vantel::SafeXmlParser::parse (in.readEntireStreamAsString());

    auto fail = [] (const char* what)
    {
        std::fprintf (stderr, "PresetOutlineFuzzer: %s\n", what);
        std::abort();
    };

    if (full == nullptr)
        fail ("the quick reader accepted a text the full parser rejects");

    if (full->getTagName() != outline->getTagName())
        fail ("the root tags differ");

    juce::StringArray quickTags, fullTags;

    for (auto* child : outline->getChildIterator())
        quickTags.add (child->getTagName());

    for (auto* child : full->getChildIterator())
        if (! child->isTextElement())
            fullTags.add (child->getTagName());

    if (quickTags != fullTags)
        fail ("the children differ");

    movra_fuzz::checkWrittenAndReadBack (*full);

    return 0;
}
