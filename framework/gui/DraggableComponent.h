#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** An item of a DraggableComponentsSlot: a frame around a content component, moved by dragging
    the frame (the grip outside the content). Its name describes it in a drag-and-drop.
*/
class DraggableComponent : public juce::Component
{
public:
    DraggableComponent();
    ~DraggableComponent() override;

    /** The component shown inside the frame; not owned. */
    void setContentComponent (juce::Component* content);
    juce::Component* getContentComponent() const noexcept       { return content.getComponent(); }

    bool isDragging() const noexcept                            { return dragging; }
    juce::Rectangle<int> getContentBounds() const noexcept      { return contentBounds; }

    //==============================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    juce::MouseCursor getMouseCursor() override;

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

private:
    juce::Component::SafePointer<juce::Component> content;
    bool dragging = false;
    juce::Rectangle<int> contentBounds;
    juce::ComponentDragger dragger;
    juce::ComponentBoundsConstrainer constrainer;
    juce::Rectangle<int> sizeAtMouseDown;
    juce::Point<int> lastMousePosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableComponent)
};

} // namespace vantel
