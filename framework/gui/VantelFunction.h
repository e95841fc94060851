#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

namespace vantel
{

/** A breakpoint curve on [0, 1] x [0, 1]: points sorted by x, each bending the segment that
    starts at it, with undoable edits and evaluation at any x.

    The first and last points are the ends: they are never removed and their x never moves, so
    the curve always has at least two points. Every operation, evaluation included, holds the
    function's lock; listeners are told on the thread that made the change.
*/
class VantelFunction
{
public:
    //==============================================================================
    struct Point
    {
        float x = 0.0f, y = 0.0f;
        float curve = 0.0f;     // -1..1: how much the segment starting here bends

        /** Identifies the point across edits and undo; given by the function. */
        int id = 0;

        bool sameValues (const Point& other) const noexcept
        {
            return x == other.x && y == other.y && curve == other.curve;
        }
    };

    enum PointProperty
    {
        pointX     = 0,
        pointY     = 1,
        pointCurve = 2
    };

    //==============================================================================
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void functionChanged (VantelFunction*) = 0;
    };

    //==============================================================================
    /** One change of a point's x, y or curvature; undo restores every point as it was. */
    class PointSetAction : public juce::UndoableAction
    {
    public:
        PointSetAction (VantelFunction& function, int index, PointProperty kind, float newValue);

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override;
        juce::UndoableAction* createCoalescedAction (juce::UndoableAction* nextAction) override;

    private:
        struct Change
        {
            int index;
            PointProperty kind;
            float value;
        };

        PointSetAction (VantelFunction&, juce::Array<Point> snapshot, juce::Array<Change> changes);

        VantelFunction& function;
        const juce::Array<Point> snapshot;
        juce::Array<Change> changes;    // a coalesced action replays all of them
    };

    /** The insertion or removal of one point; undo restores every point as it was. */
    class PointInsertRemoveAction : public juce::UndoableAction
    {
    public:
        /** Inserts pointToInsert at index, or removes the point at index when it is null. */
        PointInsertRemoveAction (VantelFunction& function, int index, const Point* pointToInsert);

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override;

    private:
        VantelFunction& function;
        const int index;
        std::unique_ptr<Point> point;
        const juce::Array<Point> snapshot;
        const bool isRemove;
    };

    //==============================================================================
    /** A straight line from (0, startY) to (1, endY). */
    explicit VantelFunction (float startY = 0.0f, float endY = 1.0f);
    ~VantelFunction();

    //==============================================================================
    /** Moves an inner point; the ends keep their x. With an undo manager the change is an
        undoable action. */
    void setPointX (int index, float x, juce::UndoManager* undoManager = nullptr);
    void setPointY (int index, float y, juce::UndoManager* undoManager = nullptr);
    void setPointCurve (int index, float curve, juce::UndoManager* undoManager = nullptr);

    void setPointX (const Point& point, float x, juce::UndoManager* um = nullptr)          { setPointX (indexOf (point), x, um); }
    void setPointY (const Point& point, float y, juce::UndoManager* um = nullptr)          { setPointY (indexOf (point), y, um); }
    void setPointCurve (const Point& point, float c, juce::UndoManager* um = nullptr)      { setPointCurve (indexOf (point), c, um); }

    /** Adds {x, y, curve 0} before the first point whose x is not below x, but never outside
        the ends. Returns the new point's id (0 when nothing was added). */
    int addPoint (float x, float y, juce::UndoManager* undoManager = nullptr);

    /** Inserts a point between the ends (the index is kept within 1 .. count - 1 and the point's
        x between its neighbours'). Returns the new point's id. */
    int insertPoint (int index, Point point, juce::UndoManager* undoManager = nullptr);

    /** Removes an inner point; the ends are never removed. */
    void removePoint (int index, juce::UndoManager* undoManager = nullptr);
    void removePoint (const Point& point, juce::UndoManager* um = nullptr)                 { removePoint (indexOf (point), um); }

    /** Removes the inner points one by one (one undoable action each) until the ends are left. */
    void removeInnerPoints (juce::UndoManager* undoManager = nullptr);

    //==============================================================================
    /** The index of the point with that point's id, or -1. */
    int indexOf (const Point& point) const;
    int indexOfId (int pointId) const;
    bool contains (const Point& point) const                { return indexOf (point) >= 0; }

    juce::Array<Point> getPoints() const;
    Point getPoint (int index) const;
    int getNumPoints() const;

    /** The curve at x; outside the ends the end values. Never NaN. */
    float getValue (float x) const;

    /** Puts every point back as in the snapshot (the actions' undo). A snapshot of fewer than
        two points is ignored. */
    void restorePoints (const juce::Array<Point>& snapshot);

    //==============================================================================
    /** How strongly a curvature of 1 bends a segment. */
    void setCurveScale (float newScale);
    float getCurveScale() const;

    /** When set, an x move stays between the neighbouring points; otherwise a point may pass
        them and is moved to its sorted place. */
    void setNeighbourLimited (bool shouldBeLimited);
    bool isNeighbourLimited() const;

    //==============================================================================
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Change listeners hear every change asynchronously, after the function's own listeners. */
    void addChangeListener (juce::ChangeListener* listener)         { changeBroadcaster.addChangeListener (listener); }
    void removeChangeListener (juce::ChangeListener* listener)      { changeBroadcaster.removeChangeListener (listener); }

    juce::CriticalSection& getLock() noexcept                       { return lock; }

private:
    void applyPointValue (int index, PointProperty kind, float value);
    void applyInsert (int index, Point point);
    void applyRemove (int index);
    float constrainedValue (int index, PointProperty kind, float value) const;
    void notify();

    mutable juce::CriticalSection lock;
    juce::Array<Point> points;
    juce::ListenerList<Listener> listeners;
    juce::ChangeBroadcaster changeBroadcaster;
    float curveScale = 5.0f;
    bool neighbourLimited = true;
    int nextId = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantelFunction)
};

} // namespace vantel
