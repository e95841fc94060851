#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A preset name that may end in the unsaved-changes mark " *", drawn on one line.

    A name too wide for its place is shortened with an ellipsis before the mark, so the mark
    always shows. The bars flag the buttons that show such a name, and the look-and-feels draw
    those buttons' texts through this class.
*/
struct MarkedNameText
{
    /** The mark that follows the name of a preset with unsaved changes. */
    static juce::String getMark();

    /** name, followed by the mark when marked is true. */
    static juce::String withMark (const juce::String& name, bool marked);

    /** Flags a button whose text is a name that may end in the mark. */
    static void setShownBy (juce::Button& button);
    static bool isShownBy (const juce::Button& button);

    /** The glyphs of text on one line in font, placed in area with the justification: the text
        is shortened with an ellipsis to fit the area's width, and a trailing mark is kept. */
    static juce::GlyphArrangement arrange (const juce::String& text, const juce::Font& font,
                                           juce::Rectangle<float> area, juce::Justification justification);

    static void draw (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                      juce::Rectangle<float> area, juce::Justification justification);
};

} // namespace vantel
