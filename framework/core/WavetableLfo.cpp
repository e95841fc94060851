/*
 * Fills five tables of interpolated LFO shapes scaled to the range [minimum, maximum], each with a
 * guard entry and a table of differences between neighbouring entries. setShape picks which pair
 * of tables is read, and setSampleRate and setFrequency together set the phase step in table
 * entries per sample. nextValue and processBlock read at the current phase with linear
 * interpolation and then move the phase on, wrapped into [0, 1024).
 */
#include "WavetableLfo.h"

#include <algorithm>
#include <cmath>

namespace vantel
{

namespace
{
    // Gives a point of the shape in [0, 1] for entries 0..1023. Triangle starts at 0.5 and rises
    // like the sine: 1.0 at 256, 0.5 at 512, 0 at 768.
    double shapeValue (int shape, int i) noexcept
    {
        switch (shape)
        {
            case WavetableLfo::square:      return i < 512 ? 1.0 : 0.0;
            case WavetableLfo::triangle:
                if (i < 256)  return 0.5 + i / 512.0;
                if (i < 512)  return 1.0 - (i - 256) / 512.0;
                if (i < 768)  return 0.5 - (i - 512) / 512.0;
                return (i - 768) / 512.0;
            case WavetableLfo::risingSaw:   return i / 1023.0;
            case WavetableLfo::fallingSaw:  return 1.0 - i / 1023.0;
            default:                        return 0.5 + 0.5 * std::sin (2.0 * 3.14159265358979323846 * i / 1024.0);
        }
    }
}

WavetableLfo::WavetableLfo (double initialPhaseFraction, float minimumValue, float maximumValue)
    : minimum (minimumValue), maximum (maximumValue), initialPhase (initialPhaseFraction)
{
    buildTables();
    setShape (sine);
    phase = wrapFraction (initialPhase) * tableSize;
}

// Must run before setShape, because setShape only points into these tables.
void WavetableLfo::buildTables() noexcept
{
    for (int s = 0; s < numShapes; ++s)
    {
        auto* values = tables[s];
        auto* deltas = differences[s];

        // Maps 0..1 onto minimum..maximum. For example, with a range of -1..1 the square becomes 1
        // and -1.
        for (int i = 0; i < tableSize; ++i)
            values[i] = minimum + (float) shapeValue (s, i) * (maximum - minimum);

        values[tableSize] = values[0];

        for (int i = 0; i < tableSize; ++i)
            deltas[i] = values[i + 1] - values[i];

        // A read at exactly 1024 gets the guard entry plus a zero fraction times this difference.
        deltas[tableSize] = deltas[0];
    }
}

double WavetableLfo::wrapFraction (double fraction) noexcept
{
    // NaN or infinity would otherwise give a NaN phase.
    if (! std::isfinite (fraction))
        return 0.0;

    // With -1e-20, floor gives -1 and 1 - 1e-20 rounds to 1.0.
    auto wrapped = fraction - std::floor (fraction);

    // A tiny negative fraction rounds up to a whole cycle.
    return wrapped < 1.0 ? wrapped : 0.0;
}

//==============================================================================
void WavetableLfo::setShape (int newShape) noexcept
{
    // An unknown shape number is kept in shape, but the sine tables are read.
    const auto index = newShape >= square && newShape <= fallingSaw ? newShape : (int) sine;
    shape = newShape;
    table = tables[index];
    difference = differences[index];
}

void WavetableLfo::setFrequency (float hz) noexcept
{
    if (hz == frequency)
        return;

    frequency = hz;
    // The step is in table entries per sample. At 48 kHz and 2 Hz it is 2 * 1024 / 48000 ≈ 0.0427.
    // Before any sample rate is set, stepPerHertz is 0, so the phase stands still.
    phaseIncrement = (double) (hz * stepPerHertz);
}

void WavetableLfo::setSampleRate (float fs) noexcept
{
    // Written with a negation so that NaN is also turned away.
    if (! (fs > 0.0f) || ! std::isfinite (fs))
        return;

    sampleRate = fs;
    stepPerHertz = (float) tableSize / fs;
    phaseIncrement = (double) (frequency * stepPerHertz);
    phase = wrapFraction (initialPhase) * tableSize;
}

void WavetableLfo::setPhase (float fraction) noexcept
{
    phase = wrapFraction (fraction) * tableSize;
}

//==============================================================================
float WavetableLfo::valueAt (double position) const noexcept
{
    // Clamping the entry index keeps the read inside the 1025 entries.
    const auto k = std::clamp ((int) std::floor (position), 0, tableSize);
    return table[k] + (float) (position - k) * difference[k];
}

namespace
{
    inline void advance (double& phase, double increment) noexcept
    {
        phase += increment;

        // One subtraction is enough for any step below a whole cycle. For example, 1023.9 + 0.2
        // gives 1024.1, which becomes 0.1.
        if (phase >= WavetableLfo::tableSize)
            phase -= WavetableLfo::tableSize;
        else if (phase < 0.0)
            phase += WavetableLfo::tableSize;

        // An increment of more than a cycle per sample, or a rounding at the edge.
        if (! (phase >= 0.0 && phase < WavetableLfo::tableSize))
            phase = WavetableLfo::wrapFraction (phase / WavetableLfo::tableSize) * WavetableLfo::tableSize;
    }

    inline float readAndAdvance (const float* table, const float* difference, double& phase, double increment) noexcept
    {
        const auto k = std::clamp ((int) std::floor (phase), 0, WavetableLfo::tableSize);
        const auto v = table[k] + (float) (phase - k) * difference[k];
        advance (phase, increment);
        return v;
    }
}

float WavetableLfo::nextValue() noexcept
{
    return readAndAdvance (table, difference, phase, phaseIncrement);
}

void WavetableLfo::processBlock (float* out, int n) noexcept
{
    auto p = phase;

    // advance leaves every phase in [0, tableSize): from a phase in the table on, the whole
    // part is the truncation and needs no limits.
    if (p >= 0.0 && p < tableSize)
    {
        for (int i = 0; i < n; ++i)
        {
            // The truncation is safe here because advance keeps p in [0, 1024).
            const auto k = (int) p;
            out[i] = table[k] + (float) (p - k) * difference[k];
            advance (p, phaseIncrement);
        }
    }
    else
    {
        for (int i = 0; i < n; ++i)
            out[i] = readAndAdvance (table, difference, p, phaseIncrement);
    }

    phase = p;
}

} // namespace vantel
