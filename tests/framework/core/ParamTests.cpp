#include "framework/core/ParamBool.h"
#include "framework/core/ParamFloat.h"
#include "framework/core/ParamInt.h"
#include "framework/core/ParamSet.h"

#include <gtest/gtest.h>

using namespace vantel;

namespace
{
    struct Change
    {
        double value, normalised;
        int source;
    };

    struct RecordingListener : Param::Listener
    {
        void paramChanged (Param*, double v, double n, int s) override  { changes.push_back ({ v, n, s }); }
        void paramFrozenChanged (Param*, bool f) override               { frozenChanges.push_back (f); }

        std::vector<Change> changes;
        std::vector<bool> frozenChanges;
    };
}

TEST (Param, QuarterStepThresholdDropsSmallChanges)
{
    ParamFloat p ("x", "X", nullptr, 0.0, 0.0, 10.0, 0.1, "");
    RecordingListener l;
    p.addListener (&l);
    l.changes.clear();

    p.setValue (0.025, paramSourceCode, nullptr);
    EXPECT_TRUE (l.changes.empty());
    EXPECT_EQ (p.getValue(), 0.0);

    p.setValue (0.0251, paramSourceCode, nullptr);
    ASSERT_EQ (l.changes.size(), 1u);
    EXPECT_DOUBLE_EQ (p.getValue(), 0.0251);

    p.removeListener (&l);
}

TEST (Param, ClampsAndNotifiesOnce)
{
    ParamFloat p ("x", "X", nullptr, 0.0, 0.0, 10.0, 0.1, "");
    RecordingListener l;
    p.addListener (&l);
    l.changes.clear();

    p.setValue (1000.0, paramSourceHost, nullptr);
    p.setValue (1000.0, paramSourceHost, nullptr);

    ASSERT_EQ (l.changes.size(), 1u);
    EXPECT_EQ (l.changes[0].value, 10.0);
    EXPECT_EQ (l.changes[0].source, paramSourceHost);
    EXPECT_EQ (p.getValue(), 10.0);
    p.removeListener (&l);
}

TEST (Param, GestureIsUndoableAndCoalescesWithinOneTransaction)
{
    ParamFloat p ("x", "X", nullptr, 1.0, 0.0, 10.0, 0.1, "");
    RecordingListener l;
    p.addListener (&l);
    l.changes.clear();
    juce::UndoManager um;

    um.beginNewTransaction();
    p.setValue (3.0, paramSourceGesture, &um);
    ASSERT_EQ (l.changes.size(), 1u);
    EXPECT_EQ (l.changes[0].source, paramSourceGesture);

    p.setValue (5.0, paramSourceGesture, &um);
    ASSERT_EQ (l.changes.size(), 2u);

    ASSERT_TRUE (um.undo());
    EXPECT_EQ (p.getValue(), 1.0);
    EXPECT_EQ (l.changes.back().source, paramSourceUndo);
    EXPECT_FALSE (um.canUndo());

    ASSERT_TRUE (um.redo());
    EXPECT_EQ (p.getValue(), 5.0);
    p.removeListener (&l);
}

TEST (Param, SourcesThatAreNeverUndoable)
{
    for (auto source : { paramSourceHost, paramSourceMidi, paramSourceUndo, paramSourceLoad })
    {
        ParamFloat p ("x", "X", nullptr, 1.0, 0.0, 10.0, 0.1, "");
        juce::UndoManager um;
        um.beginNewTransaction();
        p.setValue (4.0, source, &um);
        EXPECT_EQ (p.getValue(), 4.0);
        EXPECT_FALSE (um.canUndo()) << "source " << source;
    }

    ParamFloat linked ("x", "X", nullptr, 1.0, 0.0, 10.0, 0.1, "");
    linked.setValue (2.0, paramSourceCode, nullptr);
    EXPECT_EQ (linked.getValue(), 2.0);
}

TEST (Param, SetFromHostWithGestureSourceOnlyMovesMetaParameters)
{
    ParamFloat plain ("a", "A", nullptr, 0.0, 0.0, 10.0, 0.1, "");
    ParamFloat meta ("b", "B", nullptr, 0.0, 0.0, 10.0, 0.1, "");
    meta.meta = true;

    plain.setFromHost (0.5, paramSourceGesture, nullptr);
    meta.setFromHost (0.5, paramSourceGesture, nullptr);
    EXPECT_EQ (plain.getValue(), 0.0);
    EXPECT_EQ (meta.getValue(), 5.0);

    plain.setFromHost (0.5, paramSourceHost, nullptr);
    EXPECT_EQ (plain.getValue(), 5.0);

    plain.setMidiValue (127, paramSourceMidi);
    EXPECT_EQ (plain.getValue(), 10.0);
    plain.setMidiValue (0, paramSourceGesture);
    EXPECT_EQ (plain.getValue(), 10.0);
}

TEST (Param, LockedParameterRefusesEveryChange)
{
    ParamInt p ("x", "X", nullptr, 3.0, 0.0, 10.0, "");
    p.locked = true;
    p.setValue (7.0, paramSourceHost, nullptr);
    EXPECT_EQ (p.getValue(), 3.0);
}

TEST (Param, Conversions)
{
    ParamInt divisions ("d", "D", nullptr, 19.0, 0.0, 32.0, "");
    EXPECT_EQ (divisions.fromNormalised (0.5), 16.0);
    EXPECT_EQ (divisions.getText (16.5f, 0), "16");     // ties to even
    EXPECT_EQ (divisions.getText (17.5f, 0), "18");

    ParamFloat freq ("f", "F", nullptr, 8000.0, 20.0, 20000.0, 1.0, "Hz");
    freq.setSkewForCentre (1000.0);
    EXPECT_NEAR (freq.toNormalised (1000.0), 0.5, 1e-12);
    EXPECT_NEAR (freq.fromNormalised (0.5), 1000.0, 1e-9);
    EXPECT_EQ (freq.fromNormalised (0.0), 20.0);
    EXPECT_EQ (freq.getText (8000.0f, 0), "8000.00");
    EXPECT_EQ (freq.getText (8000.0f, 4), "8000");

    ParamBool onOff ("b", "B", nullptr, 0.0, "");
    EXPECT_EQ (onOff.toNormalised (1.0), 1.0);
    EXPECT_EQ (onOff.getText (1.0f, 0), "1");

    // Normalised values are not clamped by the conversions; setValue clamps.
    ParamFloat linear ("l", "L", nullptr, 0.0, 0.0, 100.0, 0.1, "%");
    EXPECT_EQ (linear.fromNormalised (1.5), 150.0);
    linear.setFromHost (1.5, paramSourceHost, nullptr);
    EXPECT_EQ (linear.getValue(), 100.0);
}

TEST (Param, FormatWithDecimals)
{
    const struct { double value; int decimals; const char* text; } cases[] = {
        { 8000.0, 2, "8000.00" }, { 0.5, 3, "0.500" }, { -1.26, 1, "-1.3" }, { 3.0, 1, "3.0" }, { 12.345, 2, "12.35" }
    };

    for (auto& c : cases)
        EXPECT_EQ (formatWithDecimals (c.value, c.decimals), juce::String (c.text)) << c.value;
}

TEST (Param, AddingTwiceKeepsOneRegistrationButNotifiesBothTimes)
{
    ParamFloat p ("x", "X", nullptr, 2.0, 0.0, 10.0, 0.1, "");
    RecordingListener l;
    p.addListener (&l);
    p.addListener (&l);
    ASSERT_EQ (l.changes.size(), 2u);
    EXPECT_EQ (l.changes[1].source, paramSourceLoad);
    EXPECT_EQ (l.changes[1].value, 2.0);

    l.changes.clear();
    p.setValue (5.0, paramSourceHost, nullptr);
    EXPECT_EQ (l.changes.size(), 1u);
    p.removeListener (&l);
}

TEST (Param, ListenersAreCalledNewestFirstAndMayRemoveThemselves)
{
    ParamFloat p ("x", "X", nullptr, 0.0, 0.0, 10.0, 0.1, "");
    std::vector<int> order;

    struct Ordered : Param::Listener
    {
        Ordered (int i, std::vector<int>& o, Param& pr, bool self) : id (i), order (o), param (pr), removeSelf (self) {}
        void paramChanged (Param*, double, double, int s) override
        {
            if (s == paramSourceLoad)
                return;

            order.push_back (id);

            if (removeSelf)
                param.removeListener (this);
        }
        int id; std::vector<int>& order; Param& param; bool removeSelf;
    };

    Ordered a (1, order, p, false), b (2, order, p, true), c (3, order, p, false);
    p.addListener (&a);
    p.addListener (&b);
    p.addListener (&c);

    p.setValue (1.0, paramSourceHost, nullptr);
    EXPECT_EQ (order, (std::vector<int> { 3, 2, 1 }));

    order.clear();
    p.setValue (2.0, paramSourceHost, nullptr);
    EXPECT_EQ (order, (std::vector<int> { 3, 1 }));

    p.removeListener (&a);
    p.removeListener (&c);
}

TEST (Param, FreezingNotifiesOnlyFreezableChanges)
{
    ParamFloat p ("x", "X", nullptr, 0.0, 0.0, 10.0, 0.1, "");
    RecordingListener l;
    p.addListener (&l);

    p.setFrozen (true);
    p.setFrozen (true);
    EXPECT_EQ (l.frozenChanges, (std::vector<bool> { true }));

    p.freezable = false;
    p.setFrozen (false);
    EXPECT_TRUE (p.frozen);
    p.removeListener (&l);
}
