/*
 * Lets the user edit a VantelFunction with the mouse, drawing its curve, points and segment
 * handles through a look-and-feel that implements VantelLookAndFeelMethods. Positions pass through
 * toNormalised and toComponent, which map the area inside the margin to 0..1 with y pointing
 * upwards. Points are tracked by id rather than index in the selection, the hover, the segment
 * being bent and the drag start positions. dropStaleState reconciles those ids after each change
 * to the function. Drags move the selected points relative to where they were at mouse down, and a
 * hidden-ends mode keeps both end points level with their inner neighbours.
 */
#include "framework/gui/FunctionComponent.h"

#include "framework/core/Param.h"
#include "framework/gui/VantelColourIds.h"

#include <algorithm>
#include <cmath>

namespace vantel
{

//==============================================================================
/** One line of text in a bubble, in the colours the editor gives it. */
class FunctionComponent::ValueBubble : public juce::BubbleComponent
{
public:
    ValueBubble()
    {
        // Keeps the bubble above sibling components and draws it without any component effect.
        setAlwaysOnTop (true);
        setComponentEffect (nullptr);
    }

    void setText (const juce::String& newText)
    {
        text = newText;
        repaint();
    }

    const juce::String& getText() const noexcept     { return text; }

    void getContentSize (int& width, int& height) override
    {
        // The bubble is sized to the text plus 10 px across and 6 px down, so the text is never
        // clipped by its own box.
        width = (int) std::ceil (font.getStringWidthFloat (text)) + 10;
        height = juce::roundToInt (font.getHeight()) + 6;
    }

    void paintContent (juce::Graphics& g, int width, int height) override
    {
        // The colour is looked up on the bubble itself, so colourChanged must have copied it here
        // from the editor.
        g.setColour (findColour (VantelColourIds::functionBubbleTextColourId));
        g.setFont (font);
        g.drawText (text, 0, 0, width, height, juce::Justification::centred, false);
    }

private:
    juce::String text;
    juce::Font font { 13.0f };
};

//==============================================================================
FunctionComponent::FunctionComponent (VantelFunction& f, juce::UndoManager* um)
    : function (f),
      undoManager (um),
      bubble (std::make_unique<ValueBubble>())
{
    // The bubble starts hidden; updateBubble shows it only while a point is hovered or dragged.
    addChildComponent (*bubble);
    function.addListener (this);
    // Copies the editor's bubble colours into the bubble before it is first shown.
    colourChanged();
}

FunctionComponent::~FunctionComponent()
{
    function.removeListener (this);
    // Drops any queued refresh so handleAsyncUpdate cannot run on a destroyed editor.
    cancelPendingUpdate();
}

//==============================================================================
void FunctionComponent::setHideEnds (bool shouldHideEnds)
{
    hideEnds = shouldHideEnds;
    // Turning hidden ends on can make a selected or hovered end point unselectable, so those ids
    // are dropped.
    dropStaleState();
    repaint();
}

void FunctionComponent::setMargin (int newMargin)
{
    margin = juce::jmax (0, newMargin);
    repaint();
}

void FunctionComponent::setCurveEditingEnabled (bool shouldBeEnabled)
{
    curveEditingEnabled = shouldBeEnabled;
    // Clears the hovered segment so a handle that is no longer shown is not drawn as hovered.
    hoveredSegmentId = 0;
    repaint();
}

juce::String FunctionComponent::getTextForX (float x)
{
    // Maps a normalised x into the range set by setXRange, with two decimals; with the range
    // 20..200 and x = 0.5 this gives 110.
    return formatWithDecimals (xMin + (xMax - xMin) * x, 2);
}

juce::String FunctionComponent::getTextForY (float y)
{
    const auto value = formatWithDecimals (yMin + (yMax - yMin) * y, 2);
    // The unit is appended after a space only when one was set.
    return yUnit.isEmpty() ? value : value + " " + yUnit;
}

juce::BubbleComponent& FunctionComponent::getBubble() noexcept
{
    return *bubble;
}

juce::String FunctionComponent::getBubbleText() const
{
    return bubble->getText();
}

//==============================================================================
juce::Point<float> FunctionComponent::toNormalised (juce::Point<float> position) const
{
    // The inner area excludes the margin on both sides; with a width of 216 and a margin of 8, w
    // is 200, so x = 108 maps to 0.5.
    const float w = (float) (getWidth() - 2 * margin);
    const float h = (float) (getHeight() - 2 * margin);
    const float x = w > 0.0f ? (position.x - (float) margin) / w : 0.0f;
    // Screen y grows downwards, so it is flipped to make 1 the top. An empty inner area maps
    // everything to 0 instead of dividing by zero.
    const float y = h > 0.0f ? 1.0f - (position.y - (float) margin) / h : 0.0f;
    return { juce::jlimit (0.0f, 1.0f, x), juce::jlimit (0.0f, 1.0f, y) };
}

juce::Point<float> FunctionComponent::toComponent (juce::Point<float> normalised) const
{
    const float w = (float) (getWidth() - 2 * margin);
    const float h = (float) (getHeight() - 2 * margin);
    // Inverse of toNormalised without clamping, so values outside 0..1 land outside the inner
    // area.
    return { (float) margin + normalised.x * w, (float) margin + (1.0f - normalised.y) * h };
}

int FunctionComponent::getPointSize() const
{
    if (auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel()))
        return lf->getFunctionPointSize (*const_cast<FunctionComponent*> (this));

    // Used when the look-and-feel does not implement VantelLookAndFeelMethods.
    return 4;
}

bool FunctionComponent::isSelectable (int index, int numPoints) const noexcept
{
    // With hideEnds set, the first and last points can never be picked, selected or drawn.
    return ! (hideEnds && (index == 0 || index == numPoints - 1));
}

int FunctionComponent::getPointAt (juce::Point<float> position) const
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return -1;

    const auto n = toNormalised (position);
    const float size = (float) getPointSize();
    // The hit tolerance is the point size divided by the full component size; a size of 4 on a 200
    // px wide editor gives 0.02 of the normalised range.
    const float dx = size / (float) getWidth();
    const float dy = size / (float) getHeight();
    const auto points = function.getPoints();

    // Points are tested in order and the first match wins, so where points overlap the leftmost
    // one is returned.
    for (int i = 0; i < points.size(); ++i)
    {
        const auto& p = points.getReference (i);

        if (isSelectable (i, points.size()) && std::abs (p.x - n.x) <= dx && std::abs (p.y - n.y) <= dy)
            return i;
    }

    return -1;
}

int FunctionComponent::getSegmentAt (juce::Point<float> position) const
{
    if (! curveEditingEnabled)
        return -1;

    const auto n = toNormalised (position);
    const auto points = function.getPoints();

    // A segment is hit near the curve at the x-midpoint of its two points, within 0.05 of the
    // normalised range on each axis. Its handle is drawn at the same spot in paint.
    for (int i = 0; i + 1 < points.size(); ++i)
    {
        const float middle = 0.5f * (points.getReference (i).x + points.getReference (i + 1).x);

        if (std::abs (n.x - middle) <= 0.05f && std::abs (n.y - function.getValue (middle)) <= 0.05f)
            return i;
    }

    return -1;
}

//==============================================================================
void FunctionComponent::updateHover (juce::Point<float> position)
{
    const auto points = function.getPoints();
    const int point = getPointAt (position);
    // A point takes priority, and segments are only tested when no point is under the mouse.
    const int segment = point < 0 ? getSegmentAt (position) : -1;

    const int newPoint = point >= 0 ? points.getReference (point).id : 0;
    // A segment is identified by the id of its left point; 0 means nothing is hovered.
    const int newSegment = segment >= 0 ? points.getReference (segment).id : 0;

    if (newPoint != hoveredPointId || newSegment != hoveredSegmentId)
    {
        hoveredPointId = newPoint;
        hoveredSegmentId = newSegment;
        repaint();
    }

    // Called even when the hover is unchanged, because the hovered point may have moved under a
    // drag or an edit.
    updateBubble();
}

void FunctionComponent::updateBubble()
{
    // The index is looked up from the id because the point list may have been replaced since the
    // hover was set.
    const int index = hoveredPointId != 0 ? function.indexOfId (hoveredPointId) : -1;

    if (index < 0)
    {
        bubble->setVisible (false);
        return;
    }

    const auto point = function.getPoint (index);
    bubble->setText (getTextForX (point.x) + " : " + getTextForY (point.y));

    // The tip stays at least 10 px inside the editor.
    const auto at = toComponent ({ point.x, point.y }).roundToInt();
    // The upper bound is kept at least 10, so on an editor narrower than 20 px the tip stays at
    // 10. On a 100 px wide editor x is held within 10..90.
    const juce::Point<int> tip (juce::jlimit (10, juce::jmax (10, getWidth() - 10), at.x),
                                juce::jlimit (10, juce::jmax (10, getHeight() - 10), at.y));
    bubble->setPosition (tip, 6);
    bubble->setVisible (true);
}

void FunctionComponent::followEnds()
{
    const auto points = function.getPoints();
    const int n = points.size();

    // With fewer than 3 points the ends have no inner neighbour to follow.
    if (! hideEnds || n < 3)
        return;

    // Both writes go through the undo manager, so they join the same transaction as the edit that
    // called this.
    function.setPointY (0, points.getReference (1).y, undoManager);
    function.setPointY (n - 1, points.getReference (n - 2).y, undoManager);
}

void FunctionComponent::dropStaleState()
{
    const auto points = function.getPoints();

    // exists checks only for presence, while selectableIndexOf also rejects hidden ends. Selection
    // and point hover use the stricter test; segment ids only need the point to exist.
    auto exists = [&points] (int id)
    {
        return std::any_of (points.begin(), points.end(), [id] (const VantelFunction::Point& p) { return p.id == id; });
    };

    auto selectableIndexOf = [this, &points] (int id)
    {
        for (int i = 0; i < points.size(); ++i)
            if (points.getReference (i).id == id)
                return isSelectable (i, points.size()) ? i : -1;

        return -1;
    };

    // Removes selected ids whose point is gone or has become a hidden end.
    selected.removeIf ([&] (int id) { return selectableIndexOf (id) < 0; });

    if (bendingSegmentId != 0 && ! exists (bendingSegmentId))
        bendingSegmentId = 0;

    // A hovered point that the change took away (an undo restoring older points) is looked for
    // again under the mouse.
    if ((hoveredPointId != 0 && selectableIndexOf (hoveredPointId) < 0)
         || (hoveredSegmentId != 0 && ! exists (hoveredSegmentId)))
    {
        hoveredPointId = hoveredSegmentId = 0;

        if (mouseInside)
            updateHover (lastMousePosition);
    }

    // Recomputes the text and position, since the hovered point's values may have changed.
    if (bubble->isVisible())
        updateBubble();
}

void FunctionComponent::functionChanged (VantelFunction*)
{
    // The listener may be called off the message thread, where editor state must not be touched;
    // the cleanup then waits for handleAsyncUpdate.
    if (juce::MessageManager::existsAndIsCurrentThread())
        dropStaleState();

    // Repeated changes before the message thread runs are coalesced into a single refresh.
    triggerAsyncUpdate();
}

void FunctionComponent::handleAsyncUpdate()
{
    dropStaleState();
    repaint();
}

//==============================================================================
juce::PopupMenu FunctionComponent::createMenu (bool clickOnPoint) const
{
    juce::PopupMenu menu;

    // Create is offered only when the right click was on empty space.
    if (! clickOnPoint)
        menu.addItem (createPointId, TRANS ("Create new point"));

    menu.addItem (deleteSelectedId, TRANS ("Delete selected points"));
    menu.addSeparator();
    menu.addItem (selectAllId, TRANS ("Select all points"));
    menu.addItem (unselectAllId, TRANS ("Unselect all points"));
    menu.addSeparator();
    menu.addItem (clearId, TRANS ("Clear"));
    return menu;
}

void FunctionComponent::menuItemChosen (int result, juce::Point<float> clicked)
{
    switch (result)
    {
        case createPointId:
        {
            // A returned id of 0 means no point was added, and the selection is then left alone.
            if (const int id = function.addPoint (clicked.x, clicked.y, undoManager))
                selected.addIfNotAlreadyThere (id);

            break;
        }

        case deleteSelectedId:
        {
            // The ids are copied and the selection is cleared first; each id is then resolved to
            // its current index, since removing one point can shift the indexes of the others.
            const auto ids = selected;
            selected.clear();

            for (const int id : ids)
                function.removePoint (function.indexOfId (id), undoManager);

            // New end neighbours may have appeared after the removal, so the hidden ends are
            // levelled again.
            followEnds();
            break;
        }

        case selectAllId:
        {
            selected.clear();
            const auto points = function.getPoints();

            // Hidden ends are left out, so the selection never contains them.
            for (int i = 0; i < points.size(); ++i)
                if (isSelectable (i, points.size()))
                    selected.add (points.getReference (i).id);

            break;
        }

        case unselectAllId:
            selected.clear();
            break;

        case clearId:
            // What remains after the clear is decided by the function; the selection is left for
            // dropStaleState to prune on the change notification.
            function.removeInnerPoints (undoManager);
            break;

        default:
            // Returns without a repaint when the menu was dismissed (result 0) or gave an unknown
            // id.
            return;
    }

    repaint();
}

//==============================================================================
void FunctionComponent::mouseMove (const juce::MouseEvent& e)
{
    lastMousePosition = e.position;
    mouseInside = true;
    updateHover (e.position);
}

void FunctionComponent::mouseDown (const juce::MouseEvent& e)
{
    if (undoManager != nullptr)
        undoManager->beginNewTransaction ("function change");

    lastMousePosition = e.position;
    mouseInside = true;

    // The normalised position is taken now, because the menu callback runs later, when the mouse
    // may have moved.
    const auto clicked = toNormalised (e.position);
    const auto points = function.getPoints();
    const int hit = getPointAt (e.position);
    const bool shift = e.mods.isShiftDown();

    mouseDownOnPoint = false;
    bendingSegmentId = 0;

    if (e.mods.isPopupMenu())
    {
        const auto menuOptions = juce::PopupMenu::Options()
                                     .withTargetComponent (this)
                                     .withTargetScreenArea ({ e.getScreenX(), e.getScreenY(), 1, 1 })
                                     .withParentComponent (this)
                                     .withStandardItemHeight (juce::jmax (10, juce::roundToInt (0.1f * (float) getHeight())));

        // The menu is asynchronous, so the callback checks that the editor still exists before
        // acting.
        juce::Component::SafePointer<FunctionComponent> safeThis (this);
        createMenu (hit >= 0).showMenuAsync (menuOptions, [safeThis, clicked] (int result)
        {
            if (auto* editor = safeThis.getComponent())
                editor->menuItemChosen (result, clicked);
        });
        return;
    }

    if (hit >= 0)
    {
        const int id = points.getReference (hit).id;

        // A click on an unselected point replaces the selection, or adds to it with Shift. Shift
        // on a selected point removes it. A plain click on a selected point keeps the whole
        // selection so it can be dragged together.
        if (! isSelected (id))
        {
            if (! shift)
                selected.clear();

            selected.add (id);
        }
        else if (shift)
        {
            selected.removeFirstMatchingValue (id);
        }

        hoveredPointId = id;
        mouseDownOnPoint = true;
    }
    else if (const int segment = getSegmentAt (e.position); segment >= 0)
    {
        bendingSegmentId = points.getReference (segment).id;
        // The starting curvature is stored so the drag sets curve from it plus an offset rather
        // than accumulating.
        curveAtMouseDown = points.getReference (segment).curve;
    }
    else
    {
        if (! shift)
            selected.clear();

        // A click on empty space adds a point and makes it the one being dragged, so a single
        // press can place and then position it.
        if (const int id = function.addPoint (clicked.x, clicked.y, undoManager))
        {
            selected.add (id);
            hoveredPointId = id;
            mouseDownOnPoint = true;
        }
    }

    // Snapshots the selected points after any point was added, so drags are computed from the
    // start positions rather than the last frame.
    positionsAtMouseDown.clear();

    for (const auto& p : function.getPoints())
        if (isSelected (p.id))
            positionsAtMouseDown[p.id] = { p.x, p.y };

    updateBubble();
    repaint();
}

void FunctionComponent::mouseDrag (const juce::MouseEvent& e)
{
    lastMousePosition = e.position;

    if (bendingSegmentId != 0)
    {
        // 0.005 of curvature per pixel dragged upwards.
        const float curve = curveAtMouseDown - 0.005f * (float) e.getDistanceFromDragStartY();
        function.setPointCurve (function.indexOfId (bendingSegmentId), curve, undoManager);
        return;
    }

    if (! mouseDownOnPoint || e.mods.isPopupMenu())
        return;

    // The inner size is held at least 1 px, so a collapsed editor cannot divide by zero.
    const float w = (float) juce::jmax (1, getWidth() - 2 * margin);
    const float h = (float) juce::jmax (1, getHeight() - 2 * margin);
    const float dx = (float) e.getDistanceFromDragStartX() / w;
    // Screen y is negated so dragging upwards raises the value; 50 px right on a 200 px inner
    // width gives dx = 0.25.
    const float dy = -(float) e.getDistanceFromDragStartY() / h;

    // Moving right, the rightmost point goes first, so a neighbour limit never stops a selected
    // point at another selected point's old place (and the other way round).
    auto ids = selected;
    std::sort (ids.begin(), ids.end(), [this, dx] (int a, int b)
    {
        const float xa = positionsAtMouseDown[a].x, xb = positionsAtMouseDown[b].x;
        return dx > 0.0f ? xa > xb : xa < xb;
    });

    for (const int id : ids)
    {
        const auto start = positionsAtMouseDown.find (id);

        // Skips ids selected after mouse down that have no start position.
        if (start == positionsAtMouseDown.end())
            continue;

        // The index is looked up again by id for each call instead of being reused.
        function.setPointX (function.indexOfId (id), start->second.x + dx, undoManager);
        function.setPointY (function.indexOfId (id), start->second.y + dy, undoManager);
    }

    followEnds();
    updateBubble();
}

void FunctionComponent::mouseUp (const juce::MouseEvent&)
{
    // Ends the drag, so later drags without a new press neither move points nor bend.
    mouseDownOnPoint = false;
    bendingSegmentId = 0;
    repaint();
}

void FunctionComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int hit = getPointAt (e.position);

    if (hit < 0)
        return;

    if (! e.mods.isShiftDown())
        selected.clear();

    function.removePoint (hit, undoManager);
    followEnds();
}

void FunctionComponent::mouseExit (const juce::MouseEvent&)
{
    mouseInside = false;
    // Hides the bubble even when a drag is under way.
    bubble->setVisible (false);

    if (hoveredPointId != 0 || hoveredSegmentId != 0)
    {
        hoveredPointId = hoveredSegmentId = 0;
        repaint();
    }
}

juce::MouseCursor FunctionComponent::getMouseCursor()
{
    if (! isMouseButtonDown())
        return juce::MouseCursor::NormalCursor;

    return (bendingSegmentId != 0 || hoveredSegmentId != 0) ? juce::MouseCursor::UpDownResizeCursor
                                                            : juce::MouseCursor::CrosshairCursor;
}

//==============================================================================
void FunctionComponent::paint (juce::Graphics& g)
{
    auto* lf = dynamic_cast<VantelLookAndFeelMethods*> (&getLookAndFeel());

    // Nothing at all is drawn unless the look-and-feel implements VantelLookAndFeelMethods.
    if (lf == nullptr)
        return;

    lf->drawFunctionBackground (g, *this);

    const auto points = function.getPoints();
    juce::Path curve;
    juce::Array<juce::Point<float>> handles;

    curve.startNewSubPath (toComponent ({ points.getReference (0).x, points.getReference (0).y }));

    for (int i = 0; i + 1 < points.size(); ++i)
    {
        const auto& p0 = points.getReference (i);
        const auto& p1 = points.getReference (i + 1);
        const auto end = toComponent ({ p1.x, p1.y });

        // Straight segments, and bent ones whose ends are level, are drawn as a single line to the
        // next point.
        if (p0.curve != 0.0f && p0.y != p1.y)
        {
            // A bent segment is sampled once per pixel column.
            const float startX = toComponent ({ p0.x, 0.0f }).x;

            // Samples start at the first whole pixel column right of the left point and stop
            // before the right point. Each column is mapped back to a normalised x and through
            // getValue.
            for (float x = std::floor (startX) + 1.0f; x < end.x; x += 1.0f)
            {
                const float nx = toNormalised ({ x, 0.0f }).x;
                curve.lineTo (toComponent ({ nx, function.getValue (nx) }));
            }
        }

        curve.lineTo (end);

        if (curveEditingEnabled)
        {
            const float middle = 0.5f * (p0.x + p1.x);
            // Handles use the same midpoint as getSegmentAt's hit test, so what is drawn is what
            // can be grabbed.
            handles.add (toComponent ({ middle, function.getValue (middle) }));
        }
    }

    lf->drawFunctionCurve (g, *this, curve, handles);

    for (int i = 0; i < points.size(); ++i)
    {
        // Hidden ends are still part of the curve but get no point marker.
        if (! isSelectable (i, points.size()))
            continue;

        const auto& p = points.getReference (i);
        lf->drawFunctionPoint (g, *this, { p.x, p.y }, isSelected (p.id), p.id == hoveredPointId);
    }
}

void FunctionComponent::resized()
{
    // The tip position depends on the size, so a visible bubble is repositioned.
    if (bubble->isVisible())
        updateBubble();
}

void FunctionComponent::colourChanged()
{
    // Copies the editor's bubble colours onto the bubble, which looks them up on itself when
    // painting.
    bubble->setColour (juce::BubbleComponent::backgroundColourId,
                       findColour (VantelColourIds::functionBubbleBackgroundColourId));
    bubble->setColour (juce::BubbleComponent::outlineColourId,
                       findColour (VantelColourIds::functionBubbleOutlineColourId));
    bubble->setColour (VantelColourIds::functionBubbleTextColourId,
                       findColour (VantelColourIds::functionBubbleTextColourId));
    repaint();
}

void FunctionComponent::lookAndFeelChanged()
{
    // Keeps a weak reference to the new look-and-feel and copies its colours into the bubble
    // again.
    lookAndFeel = &getLookAndFeel();
    colourChanged();
}

void FunctionComponent::enablementChanged()
{
    repaint();
}

} // namespace vantel
