#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantel
{

/** A grid of cells whose items are reordered by dragging: while an item is dragged past the
    middle of a neighbouring cell the two swap places, the other item gliding to its new cell.
    Swaps are undoable when the slot has an undo manager; fixed items never move.
*/
class DraggableComponentsSlot : public juce::Component
{
public:
    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** itemIds in cell order, after a swap. */
        virtual void draggableItemsReordered (DraggableComponentsSlot*, const juce::StringArray& itemIds) = 0;
    };

    //==============================================================================
    /** The exchange of two cells' items; undo exchanges them back. */
    class SwapItemsAction : public juce::UndoableAction
    {
    public:
        SwapItemsAction (DraggableComponentsSlot& slot, int row1, int column1, int row2, int column2);

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override   { return 1; }

    private:
        juce::Component::SafePointer<DraggableComponentsSlot> slot;
        const int row1, column1, row2, column2;
    };

    //==============================================================================
    /** undoManager may be null (swaps are then not undoable). */
    DraggableComponentsSlot (int rows, int columns, juce::UndoManager* undoManager = nullptr);
    ~DraggableComponentsSlot() override;

    /** Adds an item (not owned) in the next free cell, as a child of the slot. An item may be
        deleted before the slot. */
    void addItem (juce::Component* item, const juce::String& itemId);

    /** A fixed item stays in its cell: nothing swaps with it. */
    void setItemFixed (juce::Component* item, bool shouldBeFixed);
    bool isItemFixed (juce::Component* item) const;

    /** Exchanges the items of two cells; the same cell, a cell out of the grid or a fixed item
        does nothing. */
    void swapItems (int row1, int column1, int row2, int column2, bool undoable);

    /** Puts every item in its cell (items held by the mouse stay where they are), gliding there
        when animate is set. */
    void layoutItems (bool animate);

    /** How long an item glides between two cells: the distance of their centres in pixels, as
        milliseconds, up to the maximum. */
    int getAnimationTime (juce::Rectangle<int> from, juce::Rectangle<int> to) const;
    void setMaxAnimationMs (int ms) noexcept                    { maxAnimationMs = juce::jmax (0, ms); }
    int getMaxAnimationMs() const noexcept                      { return maxAnimationMs; }

    int getNumRows() const noexcept                             { return rows; }
    int getNumColumns() const noexcept                          { return columns; }
    juce::Component* getItem (int row, int column) const;
    const juce::StringArray& getItemIds() const noexcept        { return itemIds; }
    const juce::Array<juce::Rectangle<int>>& getCellBounds() const noexcept { return cells; }
    juce::ComponentAnimator& getAnimator() noexcept             { return animator; }

    void addListener (Listener* listener)                       { listeners.add (listener); }
    void removeListener (Listener* listener)                    { listeners.remove (listener); }

    //==============================================================================
    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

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

private:
    bool isValidCell (int row, int column) const noexcept;
    bool isHeldByMouse (juce::Component& item) const;
    void computeCells();
    void checkDraggedItem (juce::Component& item);

    juce::ListenerList<Listener> listeners;
    juce::UndoManager* undoManager;
    const int rows, columns;
    int indexOfItem (const juce::Component* item) const;

    // Not owned; an item deleted before the slot leaves an empty cell.
    juce::Array<juce::Component::SafePointer<juce::Component>> items;
    juce::StringArray itemIds;
    juce::Array<juce::Rectangle<int>> cells;
    juce::ComponentAnimator animator;
    juce::Array<juce::Component::SafePointer<juce::Component>> fixedItems;
    int maxAnimationMs = 250;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableComponentsSlot)
};

} // namespace vantel
