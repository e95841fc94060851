#include "framework/gui/VantelFunction.h"

#include <cmath>

namespace vantel
{

//==============================================================================
VantelFunction::PointSetAction::PointSetAction (VantelFunction& f, int index, PointProperty kind, float newValue)
    : function (f),
      snapshot (f.getPoints())
{
    changes.add ({ index, kind, newValue });
}

VantelFunction::PointSetAction::PointSetAction (VantelFunction& f, juce::Array<Point> snapshotToKeep,
                                                juce::Array<Change> changesToReplay)
    : function (f),
      snapshot (std::move (snapshotToKeep)),
      changes (std::move (changesToReplay))
{
}

bool VantelFunction::PointSetAction::perform()
{
    const juce::ScopedLock sl (function.lock);

    for (const auto& change : changes)
        function.applyPointValue (change.index, change.kind, change.value);

    function.notify();
    return true;
}

bool VantelFunction::PointSetAction::undo()
{
    function.restorePoints (snapshot);
    return true;
}

int VantelFunction::PointSetAction::getSizeInUnits()
{
    return snapshot.size() + changes.size();
}

juce::UndoableAction* VantelFunction::PointSetAction::createCoalescedAction (juce::UndoableAction* nextAction)
{
    auto* next = dynamic_cast<PointSetAction*> (nextAction);

    if (next == nullptr || &next->function != &function || next->changes.size() != 1)
        return nullptr;

    const auto& change = next->changes.getReference (0);

    if (change.kind != changes.getReference (0).kind
         || change.index <= 0 || change.index >= function.getNumPoints() - 1)
        return nullptr;

    // Undo must return to the state before the first of the merged edits, redo replays them all.
    auto merged = changes;
    merged.add (change);
    return new PointSetAction (function, snapshot, std::move (merged));
}

//==============================================================================
VantelFunction::PointInsertRemoveAction::PointInsertRemoveAction (VantelFunction& f, int pointIndex,
                                                                  const Point* pointToInsert)
    : function (f),
      index (pointIndex),
      point (pointToInsert != nullptr ? std::make_unique<Point> (*pointToInsert) : nullptr),
      snapshot (f.getPoints()),
      isRemove (pointToInsert == nullptr)
{
}

bool VantelFunction::PointInsertRemoveAction::perform()
{
    const juce::ScopedLock sl (function.lock);

    if (isRemove)
        function.applyRemove (index);
    else
        function.applyInsert (index, *point);

    function.notify();
    return true;
}

bool VantelFunction::PointInsertRemoveAction::undo()
{
    function.restorePoints (snapshot);
    return true;
}

int VantelFunction::PointInsertRemoveAction::getSizeInUnits()
{
    return snapshot.size() + 1;
}

//==============================================================================
VantelFunction::VantelFunction (float startY, float endY)
{
    points.add ({ 0.0f, juce::jlimit (0.0f, 1.0f, startY), 0.0f, nextId++ });
    points.add ({ 1.0f, juce::jlimit (0.0f, 1.0f, endY), 0.0f, nextId++ });
}

VantelFunction::~VantelFunction()
{
    changeBroadcaster.removeAllChangeListeners();
}

//==============================================================================
float VantelFunction::constrainedValue (int index, PointProperty kind, float value) const
{
    const auto& point = points.getReference (index);

    if (std::isnan (value))
        return kind == pointX ? point.x : (kind == pointY ? point.y : point.curve);

    switch (kind)
    {
        case pointY:      return juce::jlimit (0.0f, 1.0f, value);
        case pointCurve:  return juce::jlimit (-1.0f, 1.0f, value);
        case pointX:
        default:
            break;
    }

    const int last = points.size() - 1;

    if (index == 0 || index == last)
        return point.x;

    if (neighbourLimited)
        return juce::jlimit (points.getReference (index - 1).x, points.getReference (index + 1).x, value);

    // Passing the ends would make an inner point an end: inner points stay between them.
    return juce::jlimit (points.getReference (0).x, points.getReference (last).x, juce::jlimit (0.0f, 1.0f, value));
}

void VantelFunction::applyPointValue (int index, PointProperty kind, float value)
{
    if (! juce::isPositiveAndBelow (index, points.size()))
        return;

    value = constrainedValue (index, kind, value);
    auto& point = points.getReference (index);

    switch (kind)
    {
        case pointX:      point.x = value; break;
        case pointY:      point.y = value; break;
        case pointCurve:  point.curve = value; break;
        default:          return;
    }

    if (kind != pointX || neighbourLimited)
        return;

    // A point that passed a neighbour moves to its sorted place among the inner points.
    int target = index;

    while (target > 1 && points.getReference (target - 1).x > value)
        --target;

    while (target < points.size() - 2 && points.getReference (target + 1).x < value)
        ++target;

    if (target != index)
        points.move (index, target);
}

void VantelFunction::applyInsert (int index, Point point)
{
    const int count = points.size();
    index = juce::jlimit (1, count - 1, index);

    point.x = juce::jlimit (points.getReference (index - 1).x, points.getReference (index).x,
                            std::isnan (point.x) ? 0.0f : point.x);
    point.y = juce::jlimit (0.0f, 1.0f, std::isnan (point.y) ? 0.0f : point.y);
    point.curve = juce::jlimit (-1.0f, 1.0f, std::isnan (point.curve) ? 0.0f : point.curve);

    if (point.id == 0)
        point.id = nextId++;

    points.insert (index, point);
}

void VantelFunction::applyRemove (int index)
{
    if (index > 0 && index < points.size() - 1)
        points.remove (index);
}

void VantelFunction::notify()
{
    listeners.call ([this] (Listener& l) { l.functionChanged (this); });
    changeBroadcaster.sendChangeMessage();
}

//==============================================================================
void VantelFunction::setPointX (int index, float x, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    if (! juce::isPositiveAndBelow (index, points.size()) || constrainedValue (index, pointX, x) == points[index].x)
        return;

    if (undoManager != nullptr)
    {
        undoManager->perform (new PointSetAction (*this, index, pointX, x));
        return;
    }

    applyPointValue (index, pointX, x);
    notify();
}

void VantelFunction::setPointY (int index, float y, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    if (! juce::isPositiveAndBelow (index, points.size()) || constrainedValue (index, pointY, y) == points[index].y)
        return;

    if (undoManager != nullptr)
    {
        undoManager->perform (new PointSetAction (*this, index, pointY, y));
        return;
    }

    applyPointValue (index, pointY, y);
    notify();
}

void VantelFunction::setPointCurve (int index, float curve, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    if (! juce::isPositiveAndBelow (index, points.size())
         || constrainedValue (index, pointCurve, curve) == points[index].curve)
        return;

    if (undoManager != nullptr)
    {
        undoManager->perform (new PointSetAction (*this, index, pointCurve, curve));
        return;
    }

    applyPointValue (index, pointCurve, curve);
    notify();
}

int VantelFunction::addPoint (float x, float y, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    if (std::isnan (x) || std::isnan (y))
        return 0;

    int index = 0;

    while (index < points.size() && points.getReference (index).x < x)
        ++index;

    return insertPoint (index, { x, y, 0.0f, 0 }, undoManager);
}

int VantelFunction::insertPoint (int index, Point point, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    index = juce::jlimit (1, points.size() - 1, index);
    point.id = nextId++;

    if (undoManager != nullptr)
        undoManager->perform (new PointInsertRemoveAction (*this, index, &point));
    else
    {
        applyInsert (index, point);
        notify();
    }

    return point.id;
}

void VantelFunction::removePoint (int index, juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    if (index <= 0 || index >= points.size() - 1)
        return;

    if (undoManager != nullptr)
    {
        undoManager->perform (new PointInsertRemoveAction (*this, index, nullptr));
        return;
    }

    applyRemove (index);
    notify();
}

void VantelFunction::removeInnerPoints (juce::UndoManager* undoManager)
{
    const juce::ScopedLock sl (lock);

    while (points.size() > 2)
        removePoint (1, undoManager);
}

//==============================================================================
int VantelFunction::indexOf (const Point& point) const
{
    return indexOfId (point.id);
}

int VantelFunction::indexOfId (int pointId) const
{
    const juce::ScopedLock sl (lock);

    for (int i = 0; i < points.size(); ++i)
        if (points.getReference (i).id == pointId)
            return i;

    return -1;
}

juce::Array<VantelFunction::Point> VantelFunction::getPoints() const
{
    const juce::ScopedLock sl (lock);
    return points;
}

VantelFunction::Point VantelFunction::getPoint (int index) const
{
    const juce::ScopedLock sl (lock);
    return points[index];
}

int VantelFunction::getNumPoints() const
{
    const juce::ScopedLock sl (lock);
    return points.size();
}

float VantelFunction::getValue (float x) const
{
    const juce::ScopedLock sl (lock);
    const int count = points.size();

    int b = count - 1;

    if (count > 2)
    {
        for (int i = 1; i < count; ++i)
        {
            if (! (points.getReference (i).x < x))
            {
                b = i;
                break;
            }
        }
    }
    else
    {
        b = 1;
    }

    const auto& p0 = points.getReference (b - 1);
    const auto& p1 = points.getReference (b);
    const float dx = p1.x - p0.x;

    // Outside the ends the segment is held at its end value: t stays in 0..1 (and a NaN x gives 0).
    float t = dx > 0.0f ? (x - p0.x) / dx : 0.0f;
    t = t > 0.0f ? juce::jmin (1.0f, t) : 0.0f;

    const float c = p0.curve;

    if (c != 0.0f && p0.y != p1.y)
    {
        const float m = std::abs (c) * curveScale + 1.0f;
        const bool fromStart = (c > 0.0f && p0.y > p1.y) || (c < 0.0f && p0.y < p1.y);
        const float shaped = fromStart ? std::pow (t, m) : 1.0f - std::pow (1.0f - t, m);
        return p0.y + (p1.y - p0.y) * shaped;
    }

    return p0.y + (p1.y - p0.y) * t;
}

void VantelFunction::restorePoints (const juce::Array<Point>& snapshot)
{
    if (snapshot.size() < 2)
        return;

    const juce::ScopedLock sl (lock);
    points = snapshot;

    for (const auto& p : points)
        nextId = juce::jmax (nextId, p.id + 1);

    notify();
}

//==============================================================================
void VantelFunction::setCurveScale (float newScale)
{
    const juce::ScopedLock sl (lock);

    if (newScale == curveScale || std::isnan (newScale))
        return;

    curveScale = juce::jmax (0.0f, newScale);
    notify();
}

float VantelFunction::getCurveScale() const
{
    const juce::ScopedLock sl (lock);
    return curveScale;
}

void VantelFunction::setNeighbourLimited (bool shouldBeLimited)
{
    const juce::ScopedLock sl (lock);
    neighbourLimited = shouldBeLimited;
}

bool VantelFunction::isNeighbourLimited() const
{
    const juce::ScopedLock sl (lock);
    return neighbourLimited;
}

void VantelFunction::addListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.add (listener);
}

void VantelFunction::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.remove (listener);
}

} // namespace vantel
