#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace vantel
{
    class Fader;
}

/** Sets up a fader of the effect's panels: a text box at the given position (editable), a hover
    highlight that appears at once and fades out over 120 ms, the number of decimals shown, and
    a rotary arc from 226 to 494 degrees that stops at both ends.
*/
void configureFader (vantel::Fader& fader, int decimals, int textBoxPosition);

/** Sets the colour on c and on every descendant, depth first. */
void setColourRecursively (juce::Component& c, int colourId, juce::Colour colour);

/** Gives root and every descendant that uses lookAndFeel the default one back, so lookAndFeel
    can be deleted before them. */
void removeLookAndFeelRecursively (juce::Component& root, juce::LookAndFeel& lookAndFeel);


/** Layout arithmetic: a fraction of a size, truncated, rounded (ties to even) or rounded up.
    A product that lands within a millionth of a whole number counts as that number, so the
    binary form of a decimal fraction never takes a pixel off. */
namespace MovraLayout
{
    inline int truncate (double v) noexcept     { return (int) (v + (v >= 0.0 ? 1.0e-6 : -1.0e-6)); }
    inline int roundEven (double v) noexcept    { return juce::roundToInt (v); }
    inline int roundUp (double v) noexcept      { return (int) std::ceil (v - 1.0e-6); }
}
