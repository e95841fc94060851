#pragma once

#include <juce_core/juce_core.h>

namespace vantel
{

/** Text from outside bytes (files, the network, the clipboard) that JUCE's string functions can
    walk safely.

    JUCE 7 takes overlong UTF-8 forms as valid: C0 BC reads as '<' and E0 80 80 as a terminating
    zero, so a string holding them is measured short and copied past its buffer. Only well-formed
    UTF-8 is taken as UTF-8 here; anything else is read as 8-bit text.
*/
class SafeText
{
public:
    /** True for well-formed UTF-8 only: no overlong forms, surrogates, values past U+10FFFF or
        cut sequences. */
    static bool isWellFormedUtf8 (const char* text, size_t size);

    /** True if the string's bytes (up to its first zero byte) are well-formed UTF-8. */
    static bool isWellFormed (const juce::String& text);

    /** The bytes as text: UTF-16 with a byte-order mark, well-formed UTF-8 (with or without its
        mark), else each byte as one character. */
    static juce::String fromBytes (const void* data, size_t size);

    /** The number a text from outside gives when it is a whole decimal number (digits, perhaps
        a minus sign, white space around them) within the range; otherwise the fallback. JUCE
        reads the leading digits of anything ("abc" as 0) and lets large values wrap round. */
    static int toIntegerInRange (const juce::String& text, int minimum, int maximum, int fallback);
};

} // namespace vantel
