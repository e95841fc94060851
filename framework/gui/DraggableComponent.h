#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** An item of a draggable slot, reordered by dragging.
*/
class DraggableComponent : public juce::Component
{
public:
    //==============================================================================
    /** Layout and drawing that DraggableComponent asks of its look-and-feel (implemented by
        VantelLookAndFeel).
    */
    struct VantelLookAndFeelMethods
    {
        virtual ~VantelLookAndFeelMethods() = default;

        virtual juce::Rectangle<int> getDraggableComponentContentBounds (DraggableComponent& item) = 0;
        virtual void drawDraggableComponent (juce::Graphics&, DraggableComponent& item, bool isDragged) = 0;
        virtual void drawDraggableComponentHighlight (juce::Graphics&, DraggableComponent& item, bool isDragged) = 0;
    };
};

} // namespace vantel
