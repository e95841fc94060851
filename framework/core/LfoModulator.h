#pragma once

#include "LinearSmoother.h"
#include "RandomHoldSource.h"
#include "WavetableLfo.h"

namespace vantel
{

/** The framework's modulation source: a WavetableLfo with a sixth, random sample-and-hold shape
    (code 5), and a glide that takes the output to 0 when the rate is set to 0 and back to the
    table value when the rate starts again. The table phase does not move while the output
    glides or rests at 0, so the waveform resumes where it stopped.

    The caller hands the sample rate to both table and randomSource.
*/
struct LfoModulator
{
    static constexpr int randomShape = 5;

    LfoModulator (double initialPhaseFraction = 0.0, float minimumValue = 0.0f, float maximumValue = 1.0f);

    void setShape (int newShape) noexcept;
    void setRate (float hz) noexcept;

    /** A fraction of a cycle; whole cycles are removed and a negative fraction counts back
        from the end of the cycle, for the table and the random source alike. */
    void setPhase (float fraction) noexcept;

    void processBlock (float* out, int numSamples) noexcept;

    WavetableLfo table;
    LinearSmoother glide { 512, 0.01f };
    float lastValue = 0.0f;
    float rate = -1.0f;
    bool gliding = false;
    bool wasZero = false;
    RandomHoldSource randomSource { 10.0f, 0.0f };
    float randomMinimum = 0.0f;
    float randomMaximum = 1.0f;
    int shape = 0;

private:
    float nextValue() noexcept;
};

} // namespace vantel
