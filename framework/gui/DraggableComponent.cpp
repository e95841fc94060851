/*
 * A frame around one content component that the user drags with the mouse, moved by a
 * ComponentDragger under a constrainer. The first real drag movement brings it to the front, marks
 * it as dragging and starts a drag-and-drop with the component itself as the dragged item. Content
 * bounds and all drawing come from the look-and-feel when it implements VantelLookAndFeelMethods.
 * The cursor shows a hand outside the content and while dragging.
 */
#include "framework/gui/DraggableComponent.h"

namespace vantel
{

DraggableComponent::DraggableComponent()
{
    // Dragged items stay whole inside their slot.
    constrainer.setMinimumOnscreenAmounts (0x3fffffff, 0x3fffffff, 0x3fffffff, 0x3fffffff);
}

DraggableComponent::~DraggableComponent() = default;

void DraggableComponent::setContentComponent (juce::Component* newContent)
{
    // The old content is only removed as a child, not deleted.
    if (auto* old = content.getComponent())
        removeChildComponent (old);

    content = newContent;

    if (newContent != nullptr)
        addAndMakeVisible (newContent);

    // The new content is laid out at once, without waiting for a size change.
    resized();
}

//==============================================================================
void DraggableComponent::mouseMove (const juce::MouseEvent& e)
{
    // Every mouse position is kept for getMouseCursor.
    lastMousePosition = e.getPosition();
}

void DraggableComponent::mouseDown (const juce::MouseEvent& e)
{
    lastMousePosition = e.getPosition();
    dragger.startDraggingComponent (this, e);
    // The size at mouse-down is recorded after the dragger has taken its start position.
    sizeAtMouseDown = getLocalBounds();
}

void DraggableComponent::mouseDrag (const juce::MouseEvent& e)
{
    lastMousePosition = e.getPosition();
    dragger.dragComponent (this, e, &constrainer);

    // The one-time setup below runs on the first real movement only; later drag events just move
    // the component.
    if (dragging || ! e.mouseWasDraggedSinceMouseDown())
        return;

    toFront (false);
    dragging = true;
    repaint();

    // No drag image: the item itself moves.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
        if (! container->isDragAndDropActive())
            container->startDragging (getName(), this, juce::ScaledImage (juce::Image (juce::Image::ARGB, 1, 1, true)));
}

void DraggableComponent::mouseUp (const juce::MouseEvent&)
{
    if (dragging)
    {
        dragging = false;
        repaint();
    }
}

void DraggableComponent::resized()
{
    // Without the look-and-feel methods, the content fills the whole component.
    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        contentBounds = lf->getDraggableComponentContentBounds (*this);
    else
        contentBounds = getLocalBounds();

    if (auto* c = content.getComponent())
        c->setBounds (contentBounds);
}

void DraggableComponent::paint (juce::Graphics& g)
{
    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        lf->drawDraggableComponent (g, *this, dragging);
}

void DraggableComponent::paintOverChildren (juce::Graphics& g)
{
    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        lf->drawDraggableComponentHighlight (g, *this, dragging);
}

juce::MouseCursor DraggableComponent::getMouseCursor()
{
    // The hand shows while dragging and over the frame outside the content area; over the content,
    // the normal cursor shows.
    if (dragging || ! contentBounds.contains (lastMousePosition))
        return juce::MouseCursor::DraggingHandCursor;

    return juce::MouseCursor::NormalCursor;
}

} // namespace vantel
