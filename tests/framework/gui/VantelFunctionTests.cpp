/*
 * Tests VantelFunction, a curve of points with a fixed start and end, where each point's curvature
 * bends the segment that follows it. The tests cover evaluation inside and outside the ends,
 * setters that clamp and re-sort, rules for adding, removing and restoring that keep the two ends,
 * undo actions that merge repeated edits of one kind, the order in which listeners are notified,
 * and evaluation on another thread during edits. makeFunction builds a function from literal
 * points, and xs and ys flatten the points so they can be compared as vectors.
 */
#include <gtest/gtest.h>

#include "framework/gui/VantelFunction.h"

#include "support/WaitUntil.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using vantel::VantelFunction;

namespace
{
    /** A function through the given (x, y, curve) points: the ends' y and x as the first and
        last given, inner points inserted in between. */
    std::unique_ptr<VantelFunction> makeFunction (std::initializer_list<VantelFunction::Point> points)
    {
        std::vector<VantelFunction::Point> list (points);
        // The constructor takes only the two end heights. Every caller places the ends at x 0 and
        // 1.
        auto f = std::make_unique<VantelFunction> (list.front().y, list.back().y);

        // Each inner point is inserted at its own index, in order, so it lands just before the end
        // point.
        for (size_t i = 1; i + 1 < list.size(); ++i)
            f->insertPoint ((int) i, list[i]);

        // Curvatures are applied after all insertions, to the start and the inner points. The last
        // point's curve field goes unused, and callers pass 0 for it.
        f->setPointCurve (0, list.front().curve);

        for (size_t i = 1; i + 1 < list.size(); ++i)
            f->setPointCurve ((int) i, list[i].curve);

        return f;
    }

    std::vector<float> ys (const VantelFunction& f)
    {
        std::vector<float> result;
        for (auto& p : f.getPoints())
            result.push_back (p.y);
        return result;
    }

    std::vector<float> xs (const VantelFunction& f)
    {
        std::vector<float> result;
        for (auto& p : f.getPoints())
            result.push_back (p.x);
        return result;
    }

    struct FunctionRecorder : VantelFunction::Listener
    {
        explicit FunctionRecorder (std::vector<int>& l, int n) : log (l), name (n) {}
        // Records the listener's number, so the log shows the order in which listeners were
        // called.
        void functionChanged (VantelFunction*) override     { log.push_back (name); }
        std::vector<int>& log;
        int name;
    };
}

//==============================================================================
TEST (VantelFunction, ValuesOfStraightAndBentSegments)
{
    const float half35 = std::pow (0.5f, 3.5f);   // curvature 0.5 with scale 5: exponent 3.5

    struct Case { const char* name; VantelFunction::Point a, b; float x, expected; };

    // Worked values, with half35 ≈ 0.0884: bending up gives about 0.9116 at the midpoint and
    // bending down gives 0.0884. A falling segment with the same curvature has the same value at
    // the midpoint. A level segment stays at its height whatever its curvature, and the ends
    // return their own y exactly.
    const Case cases[] = {
        { "straight",                { 0, 0, 0 },     { 1, 1, 0 }, 0.25f, 0.25f },
        { "rising, bent up",         { 0, 0, 0.5f },  { 1, 1, 0 }, 0.5f,  1.0f - half35 },
        { "rising, bent down",       { 0, 0, -0.5f }, { 1, 1, 0 }, 0.5f,  half35 },
        { "falling, bent up",        { 0, 1, 0.5f },  { 1, 0, 0 }, 0.5f,  1.0f - half35 },
        { "falling, bent down",      { 0, 1, -0.5f }, { 1, 0, 0 }, 0.5f,  half35 },
        { "flat ignores curvature",  { 0, 0.3f, 1 },  { 1, 0.3f, 0 }, 0.7f, 0.3f },
        { "at the start",            { 0, 0.2f, 1 },  { 1, 0.9f, 0 }, 0.0f, 0.2f },
        { "at the end",              { 0, 0.2f, 1 },  { 1, 0.9f, 0 }, 1.0f, 0.9f },
    };

    for (const auto& c : cases)
    {
        auto f = makeFunction ({ c.a, c.b });
        EXPECT_NEAR (f->getValue (c.x), c.expected, 1.0e-6f) << c.name;
    }

    // Several segments: the segment is the one ending at the first point not left of x.
    auto f = makeFunction ({ { 0, 0, 0 }, { 0.25f, 1, 0 }, { 0.75f, 0.5f, 0 }, { 1, 1, 0 } });

    // Traced: 0.125 lies halfway from (0, 0) to (0.25, 1), giving 0.5. 0.5 lies halfway from
    // (0.25, 1) to (0.75, 0.5), giving 0.75. 0.875 lies halfway from (0.75, 0.5) to (1, 1), giving
    // 0.75. The x of 0.25 lands exactly on a point and returns its y.
    for (auto [x, y] : { std::pair { 0.125f, 0.5f }, { 0.25f, 1.0f }, { 0.5f, 0.75f }, { 0.875f, 0.75f } })
        EXPECT_NEAR (f->getValue (x), y, 1.0e-6f) << x;
}

TEST (VantelFunction, OutsideItsEndsTheCurveHoldsTheEndValuesNeverNaN)
{
    // A bent first segment raises t to a fractional power: a negative t gave NaN.
    for (float curve : { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f })
    {
        // The curvature under test is given to both the first and the inner point, so both bent
        // segments are exercised.
        auto f = makeFunction ({ { 0, 0.2f, curve }, { 0.5f, 0.8f, curve }, { 1, 0.4f, 0 } });

        // Left of the start, including -infinity, gives the start's 0.2; right of the end gives
        // the end's 0.4. A NaN x is treated as lying before the start.
        for (auto [x, expected] : { std::pair { -0.25f, 0.2f }, { -1000.0f, 0.2f }, { 1.25f, 0.4f },
                                    { 1000.0f, 0.4f }, { std::nanf (""), 0.2f },
                                    { -INFINITY, 0.2f }, { INFINITY, 0.4f } })
        {
            const float y = f->getValue (x);
            EXPECT_FALSE (std::isnan (y)) << curve << " " << x;
            EXPECT_FLOAT_EQ (y, expected) << curve << " " << x;
        }
    }
}

TEST (VantelFunction, SettersClampAndKeepTheEndsInPlace)
{
    auto f = makeFunction ({ { 0, 0, 0 }, { 0.3f, 0.5f, 0 }, { 0.6f, 0.5f, 0 }, { 1, 1, 0 } });

    // y is clamped to 0..1 and curvature to -1..1, so 1.5 becomes 1 and -3 becomes -1.
    f->setPointY (1, 1.5f);
    f->setPointCurve (1, -3.0f);
    EXPECT_EQ (f->getPoint (1).y, 1.0f);
    EXPECT_EQ (f->getPoint (1).curve, -1.0f);

    // The ends never move sideways.
    f->setPointX (0, 0.2f);
    // Setting x on index 0 or the last index is ignored, so the ends stay at 0 and 1.
    f->setPointX (3, 0.5f);
    EXPECT_EQ (xs (*f), (std::vector<float> { 0.0f, 0.3f, 0.6f, 1.0f }));

    // Limited by the neighbours...
    f->setPointX (1, 0.9f);
    // By default a point cannot pass its neighbours: asked for 0.9, point 1 stops at its right
    // neighbour's x of 0.6.
    EXPECT_EQ (f->getPoint (1).x, 0.6f);
    f->setPointX (1, 0.3f);

    // ...or passing them and taking the sorted place, but never outside the ends.
    f->setNeighbourLimited (false);
    // Indices change as points re-sort, so the point is followed by its id.
    const int id = f->getPoint (1).id;
    f->setPointX (1, 0.8f);
    EXPECT_EQ (xs (*f), (std::vector<float> { 0.0f, 0.6f, 0.8f, 1.0f }));
    EXPECT_EQ (f->indexOfId (id), 2);

    // 1.7 is clamped to the end's 1.0, and the point stays before the end at index 2.
    f->setPointX (2, 1.7f);
    EXPECT_EQ (xs (*f), (std::vector<float> { 0.0f, 0.6f, 1.0f, 1.0f }));
    EXPECT_EQ (f->indexOfId (id), 2);

    // -3 is clamped to 0.0, and the point re-sorts to index 1, just after the start.
    f->setPointX (2, -3.0f);
    EXPECT_EQ (xs (*f), (std::vector<float> { 0.0f, 0.0f, 0.6f, 1.0f }));
    EXPECT_EQ (f->indexOfId (id), 1);

    // NaN changes nothing.
    f->setPointY (1, std::nanf (""));
    f->setPointX (1, std::nanf (""));
    EXPECT_FALSE (std::isnan (f->getPoint (1).x));
    EXPECT_FALSE (std::isnan (f->getPoint (1).y));
}

TEST (VantelFunction, AddingRemovingAndRestoringKeepTwoEnds)
{
    VantelFunction f (0.0f, 1.0f);

    // A new point goes before the first point not left of it; never before the start or after the end.
    f.addPoint (0.5f, 0.2f);
    // 0.25 goes before 0.5. A new x of 0.0 lands after the start, at index 1, and a new x of 1.0
    // lands before the end, which keeps each end at its own index.
    f.addPoint (0.25f, 0.4f);
    f.addPoint (0.0f, 0.9f);
    f.addPoint (1.0f, 0.3f);
    EXPECT_EQ (xs (f), (std::vector<float> { 0.0f, 0.0f, 0.25f, 0.5f, 1.0f, 1.0f }));
    EXPECT_EQ (ys (f), (std::vector<float> { 0.0f, 0.9f, 0.4f, 0.2f, 0.3f, 1.0f }));

    const int startId = f.getPoint (0).id, endId = f.getPoint (5).id;

    // Removing either end, or an index out of range, is ignored, so all six points remain.
    f.removePoint (0);
    f.removePoint (5);
    f.removePoint (-1);
    f.removePoint (17);
    EXPECT_EQ (f.getNumPoints(), 6);

    // removeInnerPoints keeps exactly the two ends, with their original ids.
    f.removeInnerPoints();
    ASSERT_EQ (f.getNumPoints(), 2);
    EXPECT_EQ (f.getPoint (0).id, startId);
    EXPECT_EQ (f.getPoint (1).id, endId);

    f.removePoint (1);
    f.removeInnerPoints();
    EXPECT_EQ (f.getNumPoints(), 2);

    // An empty or one-point snapshot is no curve: it is ignored.
    f.restorePoints ({});
    // After the ignored restores, the line from (0, 0) to (1, 1) still gives 0.5 at 0.5.
    f.restorePoints ({ VantelFunction::Point { 0.5f, 0.5f, 0.0f, 99 } });
    EXPECT_EQ (f.getNumPoints(), 2);
    EXPECT_FLOAT_EQ (f.getValue (0.5f), 0.5f);

    // Inserting at an end's index inserts just inside it, between the neighbours' x.
    f.insertPoint (0, { 0.7f, 0.5f, 0.0f, 0 });
    f.insertPoint (9, { 0.2f, 0.5f, 0.0f, 0 });
    EXPECT_EQ (xs (f), (std::vector<float> { 0.0f, 0.7f, 0.7f, 1.0f }));
}

TEST (VantelFunction, UndoRestoresAndSameKindEditsOfInnerPointsCoalesce)
{
    juce::UndoManager um;
    auto f = makeFunction ({ { 0, 0, 0 }, { 0.3f, 0.5f, 0 }, { 0.6f, 0.5f, 0 }, { 1, 1, 0 } });
    const auto original = f->getPoints();

    struct Step { int index; VantelFunction::PointProperty kind; float value; };
    struct Case { const char* name; std::vector<Step> steps; int actions; };

    // Expected action counts: repeated y edits of one point merge into one, and so do same-kind
    // edits on two inner points. A change of kind starts a new action, and so does a y edit of an
    // end after an inner point. Curvature edits of the start and an inner point merge into one. An
    // unchanged y, and an ignored x on an end, record nothing.
    const Case cases[] = {
        { "a drag of one point's y",         { { 1, VantelFunction::pointY, 0.6f }, { 1, VantelFunction::pointY, 0.7f },
                                               { 1, VantelFunction::pointY, 0.8f } }, 1 },
        { "same kind on two inner points",   { { 1, VantelFunction::pointY, 0.1f }, { 2, VantelFunction::pointY, 0.9f } }, 1 },
        { "x then y",                        { { 1, VantelFunction::pointX, 0.4f }, { 1, VantelFunction::pointY, 0.9f } }, 2 },
        { "onto an end",                     { { 1, VantelFunction::pointY, 0.2f }, { 3, VantelFunction::pointY, 0.3f } }, 2 },
        { "curvature",                       { { 0, VantelFunction::pointCurve, 0.2f }, { 1, VantelFunction::pointCurve, 0.4f },
                                               { 1, VantelFunction::pointCurve, 0.5f } }, 1 },
        { "no change makes no action",       { { 1, VantelFunction::pointY, 0.5f }, { 0, VantelFunction::pointX, 0.5f } }, 0 },
    };

    for (const auto& c : cases)
    {
        // Each case starts from the same points with an empty history, so its count covers only
        // its own steps.
        f->restorePoints (original);
        um.clearUndoHistory();
        um.beginNewTransaction();

        for (const auto& s : c.steps)
        {
            switch (s.kind)
            {
                case VantelFunction::pointX:     f->setPointX (s.index, s.value, &um); break;
                case VantelFunction::pointY:     f->setPointY (s.index, s.value, &um); break;
                case VantelFunction::pointCurve: f->setPointCurve (s.index, s.value, &um); break;
            }
        }

        EXPECT_EQ (um.getNumActionsInCurrentTransaction(), c.actions) << c.name;

        const auto edited = f->getPoints();

        if (c.actions == 0)
        {
            EXPECT_FALSE (um.canUndo()) << c.name;
            continue;
        }

        // One undo step returns every point to before the first edit; redo replays every edit.
        ASSERT_TRUE (um.undo()) << c.name;
        EXPECT_EQ (f->getPoints().size(), original.size());

        for (int i = 0; i < original.size(); ++i)
        {
            // Undo must restore both the values and the ids, so later id lookups still find the
            // same points.
            EXPECT_TRUE (f->getPoint (i).sameValues (original[i])) << c.name << " point " << i;
            EXPECT_EQ (f->getPoint (i).id, original[i].id) << c.name;
        }

        ASSERT_TRUE (um.redo()) << c.name;

        for (int i = 0; i < edited.size(); ++i)
            EXPECT_TRUE (f->getPoint (i).sameValues (edited[i])) << c.name << " point " << i;
    }
}

TEST (VantelFunction, InsertionsAndRemovalsAreUndoableOneActionEach)
{
    juce::UndoManager um;
    VantelFunction f (0.0f, 1.0f);

    um.beginNewTransaction();
    // addPoint returns the new point's id, which is used below to check that undo brings back the
    // same points.
    const int a = f.addPoint (0.2f, 0.3f, &um);
    const int b = f.addPoint (0.6f, 0.7f, &um);
    const int c = f.addPoint (0.8f, 0.1f, &um);
    EXPECT_EQ (um.getNumActionsInCurrentTransaction(), 3);
    EXPECT_EQ (f.getNumPoints(), 5);

    um.beginNewTransaction();
    f.removeInnerPoints (&um);
    // Clearing the three inner points records three separate actions in one transaction, so a
    // single undo restores all of them.
    EXPECT_EQ (um.getNumActionsInCurrentTransaction(), 3);
    EXPECT_EQ (f.getNumPoints(), 2);

    // Undo brings the same points back (by id); redo removes them again.
    ASSERT_TRUE (um.undo());
    ASSERT_EQ (f.getNumPoints(), 5);
    EXPECT_EQ (f.getPoint (1).id, a);
    EXPECT_EQ (f.getPoint (2).id, b);
    EXPECT_EQ (f.getPoint (3).id, c);
    EXPECT_EQ (ys (f), (std::vector<float> { 0.0f, 0.3f, 0.7f, 0.1f, 1.0f }));

    ASSERT_TRUE (um.redo());
    EXPECT_EQ (f.getNumPoints(), 2);

    // The first undo reverses the removal transaction and the second reverses the additions,
    // leaving only the ends, so id a is no longer found.
    ASSERT_TRUE (um.undo());
    ASSERT_TRUE (um.undo());
    EXPECT_EQ (f.getNumPoints(), 2);
    EXPECT_EQ (f.indexOfId (a), -1);

    // Removing an end through the undo manager adds nothing to undo.
    um.beginNewTransaction();
    // Removing an end is ignored, so no action is recorded.
    f.removePoint (0, &um);
    EXPECT_EQ (um.getNumActionsInCurrentTransaction(), 0);
}

TEST (VantelFunction, FunctionListenersHearEveryChangeMostRecentFirstThenChangeListeners)
{
    VantelFunction f;
    std::vector<int> log;
    FunctionRecorder first (log, 1), second (log, 2);
    f.addListener (&first);
    f.addListener (&second);

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override     { ++count; }
        int count = 0;
    } changes;

    f.addChangeListener (&changes);

    f.addPoint (0.5f, 0.5f);
    // Function listeners are called synchronously, most recently added first, so 2 is logged
    // before 1.
    EXPECT_EQ (log, (std::vector<int> { 2, 1 }));
    EXPECT_EQ (changes.count, 0);
    // The change broadcast is asynchronous: the count is still 0 right after the edit and reaches
    // 1 only once the message loop runs.
    EXPECT_TRUE (movra_test::waitUntil ([&] { return changes.count == 1; }));

    log.clear();
    f.setPointY (1, 0.5f);      // unchanged: nobody hears anything
    // A curvature change and a removal each notify both listeners, in the same order.
    f.setPointCurve (1, 0.3f);
    f.removePoint (1);
    EXPECT_EQ (log, (std::vector<int> { 2, 1, 2, 1 }));

    f.removeListener (&first);
    f.removeListener (&second);
    f.removeChangeListener (&changes);
}

TEST (VantelFunctionConcurrency, EvaluationOnAnotherThreadWhileTheCurveIsEdited)
{
    juce::UndoManager um;
    VantelFunction f (0.0f, 1.0f);
    std::atomic<bool> done { false };
    std::atomic<int> bad { 0 };

    std::thread reader ([&]
    {
        // Sweeps x from -0.5 to 1.5, past both ends. Any y outside 0..1 is counted, and NaN is
        // also counted because it fails both comparisons.
        while (! done)
            for (float x = -0.5f; x <= 1.5f; x += 0.01f)
                if (const float y = f.getValue (x); ! (y >= 0.0f && y <= 1.0f))
                    ++bad;
    });

    for (int i = 0; i < 300; ++i)
    {
        um.beginNewTransaction();
        // Added x values run 0 to 0.9 and y values 0 to 6/7, while curvatures take the values -1,
        // -0.6, -0.2, 0.2 and 0.6. All y values stay in 0..1, so the reader's bounds hold for
        // every valid curve.
        f.addPoint ((float) (i % 10) / 10.0f, (float) (i % 7) / 7.0f, &um);
        f.setPointCurve (1, (float) (i % 5) / 2.5f - 1.0f, &um);

        // Undoing every third transaction and clearing the inner points every twentieth iteration
        // mix removals and restores in with the additions while the reader runs.
        if (i % 3 == 0)
            um.undo();
        if (i % 20 == 0)
            f.removeInnerPoints (&um);
    }

    done = true;
    reader.join();
    EXPECT_EQ (bad.load(), 0);
}
