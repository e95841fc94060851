#include "FuzzSupport.h"

#include "framework/core/SafeText.h"
#include "framework/core/SafeXmlParser.h"
#include "plugin/PluginFactory.h"

#include <cstdio>
#include <cstdlib>

namespace movra_fuzz
{

void initialiseOnce()
{
    static bool done = false;

    if (done)
        return;

    done = true;

    // In memory where the system has a folder there: the program flushes every file it saves to
    // the disk, which would take most of a target's time on a disk.
    const juce::File memoryFolder ("/dev/shm");
    const auto parent = memoryFolder.isDirectory() && memoryFolder.hasWriteAccess()
                            ? memoryFolder
                            : juce::File::getSpecialLocation (juce::File::tempDirectory);
    static const auto base = parent.getNonexistentChildFile ("movra-fuzz", {}, false);
    std::atexit ([] { base.deleteRecursively(); });

    for (auto* sub : { "home", "config", "data", "shared" })
        base.getChildFile (sub).createDirectory();

    ::setenv ("HOME", base.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", base.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_DATA_HOME", base.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_DATA_DIRS", base.getChildFile ("shared").getFullPathName().toRawUTF8(), 1);

    juce::initialiseJuce_GUI();
}

std::unique_ptr<vantel::PluginProcessor> createProcessor()
{
    std::unique_ptr<juce::AudioProcessor> p (createPluginFilter());
    auto* typed = dynamic_cast<vantel::PluginProcessor*> (p.get());

    if (typed == nullptr)
        fail ("the factory made no framework processor");

    p.release();
    return std::unique_ptr<vantel::PluginProcessor> (typed);
}

void checkParamsInRange (vantel::PluginProcessor& processor)
{
    auto& set = processor.getParamSet();

    for (int i = 0; i < set.size(); ++i)
    {
        auto* p = set.getParam (i);
        const auto v = p->getValue();

        if (! (v >= juce::jmin (p->getMinimum(), p->getMaximum()) && v <= juce::jmax (p->getMinimum(), p->getMaximum())))
        {
            std::fprintf (stderr, "parameter %s out of range: %f\n", p->getID().toRawUTF8(), v);
            fail ("parameter out of range");
        }
    }
}

juce::String stateText (vantel::PluginProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block.toBase64Encoding();
}

juce::String textFrom (const void* data, size_t size)
{
    // From the start of a buffer of their own, as the program reads bytes (a file's, an answer's):
    // JUCE reads UTF-16 a pair of bytes at a time.
    const juce::MemoryBlock bytes (data, size);
    return vantel::SafeText::fromBytes (bytes.getData(), bytes.getSize());
}

namespace
{
    // Tags, attributes in their order, and text without white space, in document order.
    void writeOutline (juce::MemoryOutputStream& out, const juce::XmlElement& element)
    {
        if (element.isTextElement())
        {
            for (auto p = element.getText().getCharPointer(); ! p.isEmpty();)
                if (const auto c = p.getAndAdvance(); ! juce::CharacterFunctions::isWhitespace (c))
                    out.appendUTF8Char (c);

            return;
        }

        out << '<' << element.getTagName();

        for (int i = 0; i < element.getNumAttributes(); ++i)
        {
            const auto value = element.getAttributeValue (i);
            out << ' ' << element.getAttributeName (i) << '=' << value.length() << ':' << value;
        }

        out << '>';

        for (auto* child : element.getChildIterator())
            writeOutline (out, *child);

        out << "</>";
    }

    juce::String outlineOf (const juce::XmlElement& element)
    {
        juce::MemoryOutputStream out;
        writeOutline (out, element);
        return out.toUTF8();
    }
}

void checkWrittenAndReadBack (const juce::XmlElement& element)
{
    const auto outline = outlineOf (element);
    using Format = juce::XmlElement::TextFormat;

    for (const auto& format : { Format().singleLine().withoutHeader(), Format() })
    {
        const auto back = vantel::SafeXmlParser::parse (element.toString (format));

        if (back == nullptr)
            fail ("the writer's text of a parsed element does not read back");

        if (outlineOf (*back) != outline)
        {
            std::fprintf (stderr, "written:   %s\nread back: %s\n", outline.toRawUTF8(), outlineOf (*back).toRawUTF8());
            fail ("the writer's text of a parsed element reads back as another element");
        }
    }
}

void fail (const char* what)
{
    std::fprintf (stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace movra_fuzz
