#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace vantel
{
    class Fader;
    class FilledPathButton;
}

/** Colour IDs of the effect's panels, drawn from the product palette. */
namespace MovraPanelColourIds
{
    constexpr int panelBackgroundColourId = 0x0c3298da;
    constexpr int panelLineColourId       = 0x0c329824;
    constexpr int modulationRingColourId  = 0x0c8e630e;
}

/** Sets up a fader of the effect's panels: a text box at the given position (editable), a hover
    highlight that appears at once and fades out over 120 ms, the number of decimals shown, and
    a rotary arc from 226 to 494 degrees that stops at both ends.
*/
void configureFader (vantel::Fader& fader, int decimals, int textBoxPosition);

/** Sets the colour on c and on every descendant, depth first. */
void setColourRecursively (juce::Component& c, int colourId, juce::Colour colour);

/** A new icon button (owned by the caller) whose face is path, inset by margin on every side,
    with a 120 ms hover animation; lookAndFeel, when given, draws it. */
vantel::FilledPathButton* makeIconButton (const juce::Path& path, int margin, juce::LookAndFeel* lookAndFeel = nullptr);


/** Layout arithmetic: a fraction of a size, truncated, rounded (ties to even) or rounded up.
    A product that lands within a millionth of a whole number counts as that number, so the
    binary form of a decimal fraction never takes a pixel off. */
namespace MovraLayout
{
    inline int truncate (double v) noexcept    { return (int) (v + (v >= 0.0 ? 1.0e-6 : -1.0e-6)); }
    inline int roundEven (double v) noexcept    { return juce::roundToInt (v); }
    inline int roundUp (double v) noexcept     { return (int) std::ceil (v - 1.0e-6); }
}
