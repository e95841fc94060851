#include "product/engine/TempoSyncDivision.h"

#include <gtest/gtest.h>

namespace
{
    struct Division { const char* name; int numerator, denominator; };

    const Division expectedDivisions[] = {
        { "16/1d", 24, 1 }, { "16/1", 16, 1 }, { "16/1T", 32, 3 }, { "8/1d", 12, 1 }, { "8/1", 8, 1 },
        { "8/1T", 16, 3 }, { "4/1d", 6, 1 }, { "4/1", 4, 1 }, { "4/1T", 8, 3 }, { "2/1d", 3, 1 },
        { "2/1", 2, 1 }, { "2/1T", 4, 3 }, { "1/1d", 3, 2 }, { "1/1", 1, 1 }, { "1/1T", 2, 3 },
        { "1/2d", 3, 4 }, { "1/2", 1, 2 }, { "1/2T", 1, 3 }, { "1/4d", 3, 8 }, { "1/4", 1, 4 },
        { "1/4T", 2, 12 }, { "1/8d", 3, 16 }, { "1/8", 1, 8 }, { "1/8T", 2, 24 }, { "1/16d", 3, 32 },
        { "1/16", 1, 16 }, { "1/16T", 2, 48 }, { "1/32d", 3, 64 }, { "1/32", 1, 32 }, { "1/32T", 1, 48 },
        { "1/64d", 3, 128 }, { "1/64", 1, 64 }, { "1/64T", 1, 96 }
    };

    double fractionOf (int index)
    {
        int n, d;
        getTempoSyncDivisionFraction (index, n, d);
        return (double) n / d;
    }

    int indexOfName (const juce::String& name)
    {
        for (int i = 0; i < TempoSyncDivision::numDivisions; ++i)
            if (getTempoSyncDivisionName (i) == name)
                return i;

        return -1;
    }

    juce::String nearestName (double bpm, int timeSigDenominator, double periodSeconds)
    {
        int n, d;
        findNearestTempoSyncDivision (bpm, timeSigDenominator, periodSeconds, n, d);
        return getTempoSyncDivisionName (TempoSyncDivision::findIndex (n, d));
    }
}

TEST (TempoSyncDivision, TableHoldsTheThirtyThreeDivisionsInOrder)
{
    ASSERT_EQ (TempoSyncDivision::numDivisions, (int) std::size (expectedDivisions));

    for (int i = 0; i < TempoSyncDivision::numDivisions; ++i)
    {
        int n = 0, d = 0;
        getTempoSyncDivisionFraction (i, n, d);
        EXPECT_EQ (getTempoSyncDivisionName (i), expectedDivisions[i].name) << i;
        EXPECT_EQ (n, expectedDivisions[i].numerator) << i;
        EXPECT_EQ (d, expectedDivisions[i].denominator) << i;
    }
}

TEST (TempoSyncDivision, DottedAndTripletDivisionsScaleThePlainOne)
{
    for (int i = 0; i < TempoSyncDivision::numDivisions; ++i)
    {
        const auto name = getTempoSyncDivisionName (i);
        const auto plain = indexOfName (name.dropLastCharacters (1));

        if (name.endsWith ("d"))
        {
            EXPECT_DOUBLE_EQ (fractionOf (i), fractionOf (plain) * 1.5) << name;
        }
        else if (name.endsWith ("T"))
        {
            EXPECT_DOUBLE_EQ (fractionOf (i), fractionOf (plain) * 2.0 / 3.0) << name;
        }
    }
}

TEST (TempoSyncDivision, IndexOutsideTheTableGivesAQuarterNote)
{
    for (int index : { -1, 33, 1000, std::numeric_limits<int>::min() })
    {
        int n = 0, d = 0;
        getTempoSyncDivisionFraction (index, n, d);
        EXPECT_EQ (n, 1) << index;
        EXPECT_EQ (d, 4) << index;
    }

    EXPECT_EQ (getTempoSyncDivisionName (TempoSyncDivision::quarterNoteIndex), "1/4");
}

TEST (TempoSyncDivision, PeriodFollowsTempoAndTimeSignature)
{
    EXPECT_FLOAT_EQ (TempoSyncDivision::getPeriodSeconds (120.0, 4, 1, 4), 0.5f);
    EXPECT_FLOAT_EQ (TempoSyncDivision::getPeriodSeconds (90.0, 4, 3, 16), 0.5f);
    EXPECT_FLOAT_EQ (TempoSyncDivision::getPeriodSeconds (120.0, 8, 1, 4), 1.0f);     // eighth-note beats
    EXPECT_FLOAT_EQ (TempoSyncDivision::getPeriodSeconds (0.0, 4, 1, 4), 60.0f);      // tempo taken as at least 1
    EXPECT_FLOAT_EQ (TempoSyncDivision::getPeriodSeconds (120.0, 4, 1, 0), 2.0f);     // denominator taken as at least 1
}

TEST (TempoSyncDivision, NearestDivisionForAFreeRate)
{
    struct Case { double bpm; int timeSigDenominator; double period; const char* expected; };

    const Case cases[] = {
        { 120.0, 4, 0.5,       "1/4" },     // 2 Hz
        { 90.0,  4, 0.5,       "1/8d" },    // exactly 0.5 s at 90 bpm
        { 120.0, 4, 1.0e5,     "16/1d" },   // a rate of 0 is taken as 0.00001 Hz
        { 120.0, 4, 0.0,       "1/64T" },
        { 120.0, 4, 40.0,      "16/1" },    // 32 s and 48 s tie: the shorter division wins
        { 120.0, 8, 0.5,       "1/8" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (nearestName (c.bpm, c.timeSigDenominator, c.period), c.expected)
            << c.bpm << " bpm, period " << c.period;
}
