#include "framework/core/SafeText.h"

#include <cstring>
#include <vector>

namespace vantel
{

bool SafeText::isWellFormedUtf8 (const char* text, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text);

    for (size_t i = 0; i < size;)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t length = 0;
        unsigned char low = 0x80, high = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)       length = 2;
        else if (lead == 0xe0)                  { length = 3; low = 0xa0; }
        else if (lead == 0xed)                  { length = 3; high = 0x9f; }
        else if (lead >= 0xe1 && lead <= 0xef)  length = 3;
        else if (lead == 0xf0)                  { length = 4; low = 0x90; }
        else if (lead == 0xf4)                  { length = 4; high = 0x8f; }
        else if (lead >= 0xf1 && lead <= 0xf3)  length = 4;
        else                                    return false;

        if (size - i < length || bytes[i + 1] < low || bytes[i + 1] > high)
            return false;

        for (size_t k = 2; k < length; ++k)
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;

        i += length;
    }

    return true;
}

bool SafeText::isWellFormed (const juce::String& text)
{
    // Measured by bytes: JUCE's own length stops at an overlong zero.
    const auto* bytes = text.toRawUTF8();
    return isWellFormedUtf8 (bytes, std::strlen (bytes));
}

juce::String SafeText::fromBytes (const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);

    if (bytes == nullptr || size == 0)
        return {};

    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes)
                        || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes)))
        return juce::String::createStringFromData (bytes, (int) size);

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }

    if (isWellFormedUtf8 (bytes, size))
        return juce::String::fromUTF8 (bytes, (int) size);

    std::vector<juce::juce_wchar> characters (bytes, bytes + size);

    for (auto& c : characters)
        c = (juce::juce_wchar) (unsigned char) c;

    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

int SafeText::toIntegerInRange (const juce::String& text, int minimum, int maximum, int fallback)
{
    const auto trimmed = text.trim();
    const auto digits = trimmed.startsWithChar ('-') ? trimmed.substring (1) : trimmed;

    // More digits than any int has would wrap round.
    if (digits.isEmpty() || digits.length() > 9 || ! digits.containsOnly ("0123456789"))
        return fallback;

    const auto value = trimmed.getIntValue();
    return value >= minimum && value <= maximum ? value : fallback;
}

} // namespace vantel
