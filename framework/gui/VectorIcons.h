#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantel
{

/** The framework's vector icons, each read whole from its embedded path stream (JUCE's
    serialised path format, written by tools/make_vector_icons.py).
*/
struct VectorIcons
{
    static juce::Path lfoSine();          ///< 30 x 20
    static juce::Path lfoTriangle();      ///< 30 x 20
    static juce::Path lfoRandom();        ///< 30 x 20
    static juce::Path lfoSquare();        ///< 30 x 20
    static juce::Path logo();             ///< 360 x 85
    static juce::Path search();           ///< 70 x 70
    static juce::Path randomise();        ///< 548 x 583
    static juce::Path dragHandle();       ///< 33 x 33
    static juce::Path copy();             ///< 207 x 256
    static juce::Path midi();             ///< 419 x 418
    static juce::Path stateB();           ///< 45 x 64
    static juce::Path stateA();           ///< 64 x 64
    static juce::Path redo();             ///< 384 x 409
    static juce::Path undo();             ///< 384 x 409
    static juce::Path arrow();            ///< 10 x 17
    static juce::Path link();             ///< 22 x 17
    static juce::Path freezer();          ///< 40 x 40
    static juce::Path preferences();      ///< 55 x 55
    static juce::Path clear();            ///< 13 x 13
    static juce::Path filterLowPass();    ///< 25 x 15
    static juce::Path filterHighPass();   ///< 25 x 15

    /** The link icon fitted, centred and in proportion, into a 2h x h rectangle. */
    static juce::Path link (float h);
};

} // namespace vantel
