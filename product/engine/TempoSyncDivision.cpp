/*
 * Keeps a table of note divisions as fractions of a whole note, with a name table in the same
 * index order. It answers lookups by index and by exact fraction, and converts a fraction to
 * seconds at a tempo. The nearest-division search and the free functions all go through
 * getFraction and getPeriodSeconds, so every result comes from the one fraction table.
 */
#include "TempoSyncDivision.h"

#include <array>
#include <cmath>

namespace
{
    struct Fraction { int numerator, denominator; };

    // Fractions are stored unreduced and must stay in the order of the names; the triplets 1/4T,
    // 1/8T and 1/16T are kept as 2/12, 2/24 and 2/48.
    constexpr std::array<Fraction, TempoSyncDivision::numDivisions> fractions {{
        { 24, 1 }, { 16, 1 }, { 32, 3 }, { 12, 1 }, { 8, 1 }, { 16, 3 }, { 6, 1 }, { 4, 1 }, { 8, 3 },
        { 3, 1 }, { 2, 1 }, { 4, 3 }, { 3, 2 }, { 1, 1 }, { 2, 3 }, { 3, 4 }, { 1, 2 }, { 1, 3 },
        { 3, 8 }, { 1, 4 }, { 2, 12 }, { 3, 16 }, { 1, 8 }, { 2, 24 }, { 3, 32 }, { 1, 16 },
        { 2, 48 }, { 3, 64 }, { 1, 32 }, { 1, 48 }, { 3, 128 }, { 1, 64 }, { 1, 96 }
    }};

    const juce::StringArray& getNames()
    {
        static const juce::StringArray names {
            "16/1d", "16/1", "16/1T", "8/1d", "8/1", "8/1T", "4/1d", "4/1", "4/1T",
            "2/1d", "2/1", "2/1T", "1/1d", "1/1", "1/1T", "1/2d", "1/2", "1/2T",
            "1/4d", "1/4", "1/4T", "1/8d", "1/8", "1/8T", "1/16d", "1/16", "1/16T",
            "1/32d", "1/32", "1/32T", "1/64d", "1/64", "1/64T"
        };

        return names;
    }

    bool isValidIndex (int index) noexcept
    {
        return index >= 0 && index < TempoSyncDivision::numDivisions;
    }
}

void TempoSyncDivision::getFraction (int index, int& numerator, int& denominator) noexcept
{
    const auto& f = fractions[(size_t) (isValidIndex (index) ? index : quarterNoteIndex)];
    numerator = f.numerator;
    denominator = f.denominator;
}

juce::String TempoSyncDivision::getName (int index)
{
    jassert (isValidIndex (index));
    // Checks again after the assertion so a release build returns an empty string instead of
    // indexing past the names.
    return isValidIndex (index) ? getNames()[index] : juce::String();
}

int TempoSyncDivision::findIndex (int numerator, int denominator) noexcept
{
    // Compares numerator and denominator as stored, so findIndex (2, 12) gives 20 while findIndex
    // (1, 6) gives -1.
    for (int i = 0; i < numDivisions; ++i)
        if (fractions[(size_t) i].numerator == numerator && fractions[(size_t) i].denominator == denominator)
            return i;

    return -1;
}

float TempoSyncDivision::getPeriodSeconds (double bpm, int timeSigDenominator, int numerator, int denominator) noexcept
{
    // Example: 120 bpm with a denominator of 4 and 3/16 gives 4 * 3 / 16 = 0.75 beats, then 0.75 *
    // 60 / 120 = 0.375 s; a fraction denominator below 1 and a tempo below 1 bpm are raised to 1.
    const auto beats = (float) timeSigDenominator * (float) numerator / (float) juce::jmax (denominator, 1);
    return beats * 60.0f / (float) juce::jmax (bpm, 1.0);
}

//==============================================================================
void findNearestTempoSyncDivision (double bpm, int timeSigDenominator, double periodSeconds,
                                   int& numerator, int& denominator) noexcept
{
    auto bestIndex = TempoSyncDivision::numDivisions - 1;
    auto bestDistance = 1000000.0f;

    // Walks from the shortest division to the longest with a strict comparison. At 120 bpm in 4/4,
    // 0.4 s lies 0.025 s from 1/8d (0.375 s), nearer than 1/4T (0.333 s) or 1/4 (0.5 s), so 3/16
    // is returned.
    for (int i = TempoSyncDivision::numDivisions - 1; i >= 0; --i)
    {
        int n, d;
        TempoSyncDivision::getFraction (i, n, d);
        const auto period = TempoSyncDivision::getPeriodSeconds (bpm, timeSigDenominator, n, d);
        const auto distance = std::abs (period - (float) periodSeconds);

        if (distance < bestDistance)
        {
            bestDistance = distance;
            bestIndex = i;
        }
    }

    TempoSyncDivision::getFraction (bestIndex, numerator, denominator);
}

void getTempoSyncDivisionFraction (int index, int& numerator, int& denominator) noexcept
{
    TempoSyncDivision::getFraction (index, numerator, denominator);
}

juce::String getTempoSyncDivisionName (int index)
{
    return TempoSyncDivision::getName (index);
}
