// The plug-in state block a host hands to setStateInformation.
#include "FuzzSupport.h"

#include "framework/core/SafeXmlParser.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // The XML of the framework's wrapper, as the processor reads it, or null.
    std::unique_ptr<juce::XmlElement> parseBlock (const uint8_t* data, size_t size)
    {
        const auto* bytes = reinterpret_cast<const char*> (data);

        if (size <= 8 || std::memcmp (bytes, "VC2!", 4) != 0)
            return {};

        const auto stored = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

        if (stored <= 0)
            return {};

        const auto length = juce::jmin ((int) stored, (int) size - 8);
        const auto endsWithZero = 8 + length < (int) size && bytes[8 + length] == 0;
        return vantel::SafeXmlParser::parse (bytes + 8, (size_t) length + (endsWithZero ? 1 : 0));
    }

    // The state as XML without the per-instance preference pairs: a restored state adds its pairs
    // to those already there and never removes one, so a bad block may leave some behind.
    juce::String stateWithoutInstancePreferences (vantel::PluginProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        auto xml = vantel::SafeXmlParser::parse (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8,
                                                                         (int) block.getSize() - 8));

        if (xml == nullptr)
            return {};

        if (auto* pairs = xml->getChildByName ("INSTANCEPREFS"))
            xml->removeChildElement (pairs, true);

        return xml->toString();
    }

    juce::MemoryBlock knownGoodState (vantel::PluginProcessor& reference)
    {
        for (int i = 0; i < reference.getNumParameters(); ++i)
            reference.setParameter (i, 0.75f);

        juce::MemoryBlock block;
        reference.getStateInformation (block);
        return block;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    movra_fuzz::initialiseOnce();

    static auto processor = movra_fuzz::createProcessor();
    static auto reference = movra_fuzz::createProcessor();
    static const auto goodState = knownGoodState (*reference);
    // Values pass through single precision when read, so compare with a restored copy.
    static const auto goodText = [] { auto p = movra_fuzz::createProcessor();
                                      p->setStateInformation (goodState.getData(), (int) goodState.getSize());
                                      return stateWithoutInstancePreferences (*p); }();

    const auto xml = parseBlock (data, size);

    if (xml != nullptr)
        movra_fuzz::checkWrittenAndReadBack (*xml);

    // A block the processor may accept: the framework's wrapper around XML whose root is the
    // state tag.
    const auto acceptable = xml != nullptr && xml->getTagName().equalsIgnoreCase ("Movra");

    const auto before = movra_fuzz::stateText (*processor);
    processor->setStateInformation (data, (int) size);
    movra_fuzz::checkParamsInRange (*processor);

    if (! acceptable && movra_fuzz::stateText (*processor) != before)
        movra_fuzz::fail ("a rejected state block changed the processor");

    // The next valid block still works.
    processor->setStateInformation (goodState.getData(), (int) goodState.getSize());

    if (stateWithoutInstancePreferences (*processor) != goodText)
        movra_fuzz::fail ("a valid state block no longer restores after a bad one");

    return 0;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
