#pragma once

/** The crush stage's arithmetic over arrays: quantising to a number of steps per unit, and the
    number of steps of the modulated crush, four samples at a time where SIMD is available. */
struct BitCrusher
{
    /** x = round (x levels) / levels, to the nearest integer with ties to even, through a 32-bit
        integer (values beyond its range saturate). */
    static float quantise (float x, float levels) noexcept;

    static void quantise (float* samples, int n, float levels) noexcept;
    static void quantise (float* samples, int n, const float* levels) noexcept;

    /** levels[k] = 2^bits / 2 with bits = 24 - 22.999 ((1 - depth L[k]) amount)^0.25. The power
        of two is an approximation within a few units of the last place. */
    static void modulatedLevels (const float* lfo, int n, float depth, float amount, float* levels) noexcept;
};
