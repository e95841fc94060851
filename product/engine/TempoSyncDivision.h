#pragma once

#include <juce_core/juce_core.h>

/** The LFO's note divisions, from "16/1d" down to "1/64T", addressed by index.

    Each division is a fraction of a whole note; a dotted division lasts 3/2 of the plain one
    and a triplet ("T") division 2/3 of it. An index outside the table stands for "1/4".
*/
struct TempoSyncDivision
{
    static constexpr int numDivisions = 33;
    static constexpr int quarterNoteIndex = 19;

    /** The division's fraction of a whole note; any index outside the table gives 1/4. */
    static void getFraction (int index, int& numerator, int& denominator) noexcept;

    /** The division's name; the index must lie within the table. */
    static juce::String getName (int index);

    /** The index whose fraction is exactly numerator/denominator, or -1. */
    static int findIndex (int numerator, int denominator) noexcept;

    /** The length in seconds of numerator/denominator of a whole note, for a tempo in beats per
        minute where a beat is 1/timeSigDenominator of a whole note (single precision). */
    static float getPeriodSeconds (double bpm, int timeSigDenominator, int numerator, int denominator) noexcept;
};

/** The division whose length at the given tempo is closest to periodSeconds; on a tie the
    shorter division wins. */
void findNearestTempoSyncDivision (double bpm, int timeSigDenominator, double periodSeconds,
                                   int& numerator, int& denominator) noexcept;

void getTempoSyncDivisionFraction (int index, int& numerator, int& denominator) noexcept;

juce::String getTempoSyncDivisionName (int index);
