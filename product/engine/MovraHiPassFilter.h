#pragma once

#include "SoftClipShaper.h"
#include "framework/core/VantelFilter.h"

/** A four-pole ladder high-pass with resonance feedback from its output.

    Each of four stages passes its input minus its bilinear one-pole low-pass; the first and
    third low-pass states pass through a soft clipper. The feedback path solves for the output
    from the stage states before the stages run.
*/
class MovraHiPassFilter : public vantel::VantelFilter
{
public:
    MovraHiPassFilter() = default;
    ~MovraHiPassFilter() override = default;

    void prepare (float newSampleRate, int maxBlockSize) override;
    void reset() override;
    void processBlock (float* samples, int numSamples) override;
    float processSample (float x) override;

    /** Recomputes the coefficients only when the requested cutoff changes; a cutoff above the
        Nyquist frequency is used as the Nyquist frequency. */
    void setCutoff (float frequency) noexcept;
    void setResonance (float newResonance) noexcept;

    float getCutoff() const noexcept            { return cutoff; }
    float getResonance() const noexcept         { return resonance; }

    /** The four stage states, for a caller that runs this filter's equations itself. */
    void getState (float* four) const noexcept  { four[0] = state1; four[1] = state2; four[2] = state3; four[3] = state4; }
    void setState (const float* four) noexcept  { state1 = four[0]; state2 = four[1]; state3 = four[2]; state4 = four[3]; }

private:
    void updateCutoffCoefficients() noexcept;

    float requestedCutoff = 0.0f;
    float cutoff = 0.0f;
    float resonance = 0.0f;
    float feedback = 0.0f;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float stageGain = 0.0f;
    float stateCoefficient = -1.0f;
    float state1 = 0.0f, state2 = 0.0f, state3 = 0.0f, state4 = 0.0f;
    float sampleRate = 0.0f, nyquist = 0.0f, inverseSampleRate = 0.0f;
    SoftClipShaper shaper;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraHiPassFilter)
};
