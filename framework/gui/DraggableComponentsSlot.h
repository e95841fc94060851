#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A grid of cells whose items are reordered by dragging.
*/
class DraggableComponentsSlot : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that DraggableComponentsSlot asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        /** cells are the slot's cell rectangles. */
        virtual void drawDraggableComponentsSlot (juce::Graphics&, DraggableComponentsSlot& slot,
                                                  const juce::Array<juce::Rectangle<int>>& cells) = 0;
    };
};

} // namespace vantel
