#include "framework/core/LinearSmoother.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantel;

namespace
{
    int callsUntilArrival (LinearSmoother& s, std::vector<float>* values = nullptr)
    {
        for (int calls = 1; calls <= 100000; ++calls)
        {
            const auto v = s.nextValue();

            if (values != nullptr)
                values->push_back (v);

            if (s.finished)
                return calls;
        }

        return -1;
    }
}

TEST (LinearSmoother, LongMovesTakeTheStepCountShortOnesTheMinimumStep)
{
    // 512 steps, minimum step 0.01 (the LFO glide): a move of 10 goes in equal steps of 10/512,
    // a move of 1 goes 0.01 per step, since 1/512 is below the minimum.
    LinearSmoother longMove { 512, 0.01f };
    longMove.setTarget (10.0f);
    std::vector<float> values;
    const auto calls = callsUntilArrival (longMove, &values);

    EXPECT_GE (calls, 510);
    EXPECT_LE (calls, 512);
    EXPECT_NEAR (values[0], 10.0f / 512.0f, 1.0e-6f);
    EXPECT_NEAR (values[100] - values[99], 10.0f / 512.0f, 1.0e-5f);
    EXPECT_EQ (values.back(), 10.0f);

    LinearSmoother shortMove { 512, 0.01f };
    shortMove.setTarget (1.0f);
    values.clear();
    const auto shortCalls = callsUntilArrival (shortMove, &values);

    EXPECT_GE (shortCalls, 99);
    EXPECT_LE (shortCalls, 100);
    EXPECT_NEAR (values[0], 0.01f, 1.0e-7f);
    EXPECT_NEAR (values[50], 0.51f, 1.0e-5f);
    EXPECT_EQ (values.back(), 1.0f);
    EXPECT_EQ (shortMove.nextValue(), 1.0f);
}

TEST (LinearSmoother, AJumpWithinTheToleranceIsTakenAtOnce)
{
    LinearSmoother s { 128, 1.0f };
    s.setTarget (0.5f);

    EXPECT_TRUE (s.finished);
    EXPECT_EQ (s.current, 0.5f);
    EXPECT_EQ (s.nextValue(), 0.5f);

    s.setTarget (100.0f);
    EXPECT_FALSE (s.finished);
    EXPECT_LT (s.nextValue(), 100.0f);
}

TEST (LinearSmoother, FillBlockRampsThenHoldsAndReportsArrivalOnTheNextCall)
{
    LinearSmoother s { 4, 0.001f };
    s.setTarget (1.0f);

    float first[3] = {};
    EXPECT_FALSE (s.fillBlock (first, 3));
    EXPECT_FLOAT_EQ (first[0], 0.25f);
    EXPECT_FLOAT_EQ (first[2], 0.75f);
    EXPECT_TRUE (s.finished);

    // The remaining step was taken at the end of the block above.
    float second[4] = {};
    EXPECT_TRUE (s.fillBlock (second, 4));

    for (auto v : second)
        EXPECT_EQ (v, 1.0f);

    // A block shorter than the move continues where it stopped.
    LinearSmoother t { 8, 0.001f };
    t.setTarget (-8.0f);
    float part[2] = {};
    EXPECT_FALSE (t.fillBlock (part, 2));
    EXPECT_FLOAT_EQ (part[1], -2.0f);
    EXPECT_FALSE (t.finished);
    EXPECT_FLOAT_EQ (t.nextValue(), -3.0f);
}
