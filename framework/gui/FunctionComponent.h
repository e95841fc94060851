#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** An editor of a function curve made of points joined by straight or bent segments.
*/
class FunctionComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that FunctionComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual void drawFunctionBackground (juce::Graphics&, FunctionComponent& editor) = 0;
        /** position is the point's normalised (x, y), y pointing upwards. */
        virtual void drawFunctionPoint (juce::Graphics&, FunctionComponent& editor, juce::Point<float> position,
                                        bool isSelected, bool isUnderMouse) = 0;

        /** curve is in the editor's coordinates; handles are the segments' middle points. */
        virtual void drawFunctionCurve (juce::Graphics&, FunctionComponent& editor, const juce::Path& curve,
                                        const juce::Array<juce::Point<float>>& handles) = 0;
        virtual int getFunctionPointSize (FunctionComponent& editor) = 0;
    };
};

} // namespace vantel
