#pragma once

namespace vantel
{

/** A low-frequency oscillator reading one of five 1024-point tables with linear interpolation.
    Each table has a guard entry 1024 that repeats entry 0, so a read between entries 1023 and
    1024 wraps smoothly to the start of the cycle. */
struct WavetableLfo
{
    enum Shape
    {
        sine = 0,
        square = 1,
        triangle = 2,
        risingSaw = 3,
        fallingSaw = 4
    };

    static constexpr int tableSize = 1024;
    static constexpr int numShapes = 5;

    WavetableLfo (double initialPhaseFraction, float minimumValue, float maximumValue);

    /** 1 square, 2 triangle, 3 rising saw, 4 falling saw, anything else sine. */
    void setShape (int newShape) noexcept;
    void setFrequency (float hz) noexcept;

    /** Also puts the phase back to the initial phase. Ignores rates that are not positive. */
    void setSampleRate (float fs) noexcept;

    /** A fraction of a cycle; whole cycles are removed and a negative fraction counts back
        from the end of the cycle. */
    void setPhase (float fraction) noexcept;

    /** The selected table at a position in [0, 1024]. */
    float valueAt (double position) const noexcept;

    /** The value at the current phase; then the phase advances by one sample. */
    float nextValue() noexcept;

    /** nextValue for n samples. */
    void processBlock (float* out, int n) noexcept;

    /** The fraction in [0, 1) that stands for the same point of the cycle. */
    static double wrapFraction (double fraction) noexcept;

    float sampleRate = 0.0f;
    float frequency = 0.0f;
    float minimum, maximum;
    double initialPhase;
    double phase = 0.0;
    double phaseIncrement = 0.0;
    const float* table = nullptr;
    const float* difference = nullptr;
    float tables[numShapes][tableSize + 1];
    float differences[numShapes][tableSize + 1];
    int shape = 0;
    float stepPerHertz = 0.0f;

private:
    void buildTables() noexcept;
};

} // namespace vantel
