/*
 * Keeps a fixed grid of unowned child components and reorders them while one is dragged. Items are
 * stored row-major in items and itemIds, so index k is cell (k / columns, k % columns), and cells
 * holds the rectangles worked out from the current size. The slot hears the mouse events of every
 * item and its children: mouseDown opens an undo transaction, mouseDrag finds the dragged item so
 * checkDraggedItem can swap it with a neighbour it has passed, and mouseUp schedules a gliding
 * layout. Every swap goes through swapItems, directly or through SwapItemsAction and the undo
 * manager, and is then laid out and reported to listeners.
 */
#include "framework/gui/DraggableComponentsSlot.h"

#include "framework/gui/DraggableComponent.h"

namespace vantel
{

DraggableComponentsSlot::SwapItemsAction::SwapItemsAction (DraggableComponentsSlot& s, int r1, int c1, int r2, int c2)
    : slot (&s), row1 (r1), column1 (c1), row2 (r2), column2 (c2)
{
}

// Swapping two cells undoes itself, so perform and undo make the same call, with undoable false so
// the undo manager does not record the swap a second time.
bool DraggableComponentsSlot::SwapItemsAction::perform()
{
    // The undo manager may outlive the slot: then the history stays and nothing moves.
    if (auto* s = slot.getComponent())
        s->swapItems (row1, column1, row2, column2, false);

    return true;
}

bool DraggableComponentsSlot::SwapItemsAction::undo()
{
    if (auto* s = slot.getComponent())
        s->swapItems (row1, column1, row2, column2, false);

    return true;
}

//==============================================================================
DraggableComponentsSlot::DraggableComponentsSlot (int numRows, int numColumns, juce::UndoManager* um)
    : undoManager (um),
      rows (juce::jmax (1, numRows)),
      columns (juce::jmax (1, numColumns))
{
}

// Items are not owned and may outlive the slot, so each surviving item has its pending glide
// stopped and the slot's mouse listener removed.
DraggableComponentsSlot::~DraggableComponentsSlot()
{
    for (auto& item : items)
    {
        if (auto* c = item.getComponent())
        {
            animator.cancelAnimation (c, false);
            c->removeMouseListener (this);
        }
    }
}

void DraggableComponentsSlot::addItem (juce::Component* item, const juce::String& itemId)
{
    // A null item, one already added, or a full grid is ignored: a 2 x 3 slot accepts six items
    // and drops the seventh.
    if (item == nullptr || indexOfItem (item) >= 0 || items.size() >= rows * columns)
        return;

    // The new item takes the next index, so the fourth item of a 3-column slot lands in cell (1,
    // 0).
    items.add (item);
    itemIds.add (itemId);
    addAndMakeVisible (item);

    // The slot follows the drags of its items to reorder them.
    item->addMouseListener (this, true);
    // No glide here: the new item jumps straight into its cell.
    layoutItems (false);
}

void DraggableComponentsSlot::setItemFixed (juce::Component* item, bool shouldBeFixed)
{
    // Drops the entries of deleted items and any earlier entry for this item, so each item is
    // listed at most once and clearing the flag removes it.
    fixedItems.removeIf ([item] (const auto& p) { return p.getComponent() == nullptr || p.getComponent() == item; });

    if (shouldBeFixed && item != nullptr)
        fixedItems.add (item);
}

bool DraggableComponentsSlot::isItemFixed (juce::Component* item) const
{
    for (const auto& p : fixedItems)
        if (p.getComponent() != nullptr && p.getComponent() == item)
            return true;

    return false;
}

juce::Component* DraggableComponentsSlot::getItem (int row, int column) const
{
    // Only the flat row-major index is checked against the item count, so any cell past the last
    // item gives nullptr.
    const int k = row * columns + column;
    return juce::isPositiveAndBelow (k, items.size()) ? items.getReference (k).getComponent() : nullptr;
}

int DraggableComponentsSlot::indexOfItem (const juce::Component* item) const
{
    for (int k = 0; k < items.size(); ++k)
        if (item != nullptr && items.getReference (k).getComponent() == item)
            return k;

    return -1;
}

bool DraggableComponentsSlot::isValidCell (int row, int column) const noexcept
{
    // A cell counts only if it lies in the grid and already holds an item. In a 2 x 3 slot with
    // four items, cell (1, 1) has k = 4 and is rejected.
    return juce::isPositiveAndBelow (row, rows) && juce::isPositiveAndBelow (column, columns)
            && row * columns + column < items.size();
}

//==============================================================================
void DraggableComponentsSlot::swapItems (int row1, int column1, int row2, int column2, bool undoable)
{
    if ((row1 == row2 && column1 == column2) || ! isValidCell (row1, column1) || ! isValidCell (row2, column2))
        return;

    const int k1 = row1 * columns + column1;
    const int k2 = row2 * columns + column2;

    // A deleted item reads as nullptr here, and isItemFixed never reports nullptr as fixed.
    if (isItemFixed (items[k1].getComponent()) || isItemFixed (items[k2].getComponent()))
        return;

    // SwapItemsAction::perform calls back here with undoable false, so the swap still ends up in
    // the direct path below.
    if (undoable && undoManager != nullptr)
    {
        undoManager->perform (new SwapItemsAction (*this, row1, column1, row2, column2));
        return;
    }

    // items and itemIds are swapped at the same two indices, so each id stays with its component.
    items.swap (k1, k2);
    itemIds.getReference (k1).swapWith (itemIds.getReference (k2));
    // The item under the mouse is skipped by layoutItems, so only its partner glides to the newly
    // freed cell.
    layoutItems (true);

    // Listeners get a copy taken after the swap, so later changes to itemIds do not alter the
    // array they were handed.
    const auto ids = itemIds;
    listeners.call ([this, &ids] (Listener& l) { l.draggableItemsReordered (this, ids); });
}

int DraggableComponentsSlot::getAnimationTime (juce::Rectangle<int> from, juce::Rectangle<int> to) const
{
    // Centres 100 px apart give 100 ms. Centres 400 px apart are capped at maxAnimationMs, which
    // is 250 by default.
    const auto distance = from.getCentre().getDistanceFrom (to.getCentre());
    return juce::jmin (maxAnimationMs, juce::roundToInt (distance));
}

void DraggableComponentsSlot::computeCells()
{
    cells.clearQuick();
    // Integer division drops the remainder: a 310 px wide slot with 3 columns gets 103 px cells
    // and one unused pixel. The constructor keeps rows and columns at least 1.
    const int cellWidth = getWidth() / columns;
    const int cellHeight = getHeight() / rows;

    // A rectangle is made for every cell, filled or not, so cells[k] exists for each item index.
    for (int k = 0; k < rows * columns; ++k)
        cells.add ({ (k % columns) * cellWidth, (k / columns) * cellHeight, cellWidth, cellHeight });
}

bool DraggableComponentsSlot::isHeldByMouse (juce::Component& item) const
{
    if (auto* draggable = dynamic_cast<DraggableComponent*> (&item))
        if (draggable->isDragging())
            return true;

    // Passing true also counts a button held on any child of the item, which matches the nested
    // drags the slot listens to.
    return item.isMouseButtonDown (true);
}

void DraggableComponentsSlot::layoutItems (bool animate)
{
    computeCells();

    for (int k = 0; k < items.size(); ++k)
    {
        auto* item = items.getReference (k).getComponent();

        // A deleted item leaves its cell empty. An item under the mouse stays where the pointer
        // put it instead of being pulled back.
        if (item == nullptr || isHeldByMouse (*item))
            continue;

        const auto cell = cells[k];

        if (animate)
            animator.animateComponent (item, cell, 1.0f, getAnimationTime (item->getBounds(), cell), false, 1.0, 1.0);
        else
        {
            // A glide still running would otherwise keep moving the item after setBounds has
            // placed it.
            animator.cancelAnimation (item, false);
            item->setBounds (cell);
        }
    }
}

void DraggableComponentsSlot::resized()
{
    layoutItems (false);
}

void DraggableComponentsSlot::paint (juce::Graphics& g)
{
    // Cells are recomputed so the drawing matches the current size. Nothing is drawn when the
    // look-and-feel lacks VantelLookAndFeelMethods.
    computeCells();

    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        lf->drawDraggableComponentsSlot (g, *this, cells);
}

//==============================================================================
void DraggableComponentsSlot::checkDraggedItem (juce::Component& item)
{
    const int k = indexOfItem (&item);

    if (k < 0 || ! isHeldByMouse (item) || isItemFixed (&item))
        return;

    const int row = k / columns, column = k % columns;
    const auto bounds = item.getBounds();

    // The item swaps with a neighbour once it has passed the middle of that neighbour's cell.
    struct Move { int dRow, dColumn; bool passed; };

    // Each guard runs before its cells lookup, so a neighbour is read only when it lies in the
    // grid. In a 3-column slot, the item at k = 4 (row 1, column 1) swaps left once its x falls
    // left of the centre of cells[3].
    const Move moves[] = {
        { 0, -1, column > 0 && bounds.getX() < cells[k - 1].getCentreX() },
        { 0,  1, column < columns - 1 && bounds.getRight() > cells[k + 1].getCentreX() },
        { -1, 0, row > 0 && bounds.getY() < cells[k - columns].getCentreY() },
        { 1,  0, row < rows - 1 && bounds.getBottom() > cells[k + columns].getCentreY() }
    };

    // Moves are tried left, right, up, down. The first one passed and allowed makes a single swap
    // for this drag event, and the next event starts from the item's new index.
    for (const auto& move : moves)
    {
        const int r = row + move.dRow, c = column + move.dColumn;

        if (move.passed && isValidCell (r, c) && ! isItemFixed (getItem (r, c)))
        {
            // Swaps are undoable whenever there is an undo manager, so the transaction opened in
            // mouseDown groups every swap of the drag.
            swapItems (row, column, r, c, undoManager != nullptr);
            return;
        }
    }
}

// Item events reach the slot through the listener added in addItem. A press on the slot itself
// opens no transaction.
void DraggableComponentsSlot::mouseDown (const juce::MouseEvent& e)
{
    // The swaps of one drag are undone together.
    if (e.eventComponent != this && undoManager != nullptr)
        undoManager->beginNewTransaction();
}

void DraggableComponentsSlot::mouseDrag (const juce::MouseEvent& e)
{
    // The event may come from a child of an item, so the search climbs the parents until it meets
    // a listed item or reaches the slot.
    for (auto* c = e.eventComponent; c != nullptr && c != this; c = c->getParentComponent())
    {
        if (indexOfItem (c) >= 0)
        {
            checkDraggedItem (*c);
            return;
        }
    }
}

void DraggableComponentsSlot::mouseUp (const juce::MouseEvent& e)
{
    // A released item glides into its cell.
    if (e.eventComponent != this)
        juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<DraggableComponentsSlot> (this)]
        {
            // callAsync runs the layout only after this mouse-up has been dispatched. The
            // SafePointer skips it if the slot was deleted first.
            if (auto* slot = safeThis.getComponent())
                slot->layoutItems (true);
        });
}

} // namespace vantel
