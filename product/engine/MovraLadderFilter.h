#pragma once

#include "SoftClipShaper.h"
#include "framework/core/VantelFilter.h"

#include <juce_core/juce_core.h>

/** What the effect's two four-pole ladder filters share: the cutoff and resonance with the
    coefficients they give, the four one-pole stage states, the sample rate and the soft clipper
    that saturates states 1 and 3. Each filter runs its own stage equations in processSample.
*/
class MovraLadderFilter : public vantel::VantelFilter
{
public:
    ~MovraLadderFilter() override = default;

    void prepare (float newSampleRate, int maxBlockSize) override;
    void reset() override;
    void processBlock (float* samples, int numSamples) override;

    /** Recomputes the coefficients only when the requested cutoff changes; a cutoff above the
        Nyquist frequency is used as the Nyquist frequency. */
    void setCutoff (float frequency) noexcept;
    void setResonance (float newResonance) noexcept;

    float getCutoff() const noexcept            { return cutoff; }
    float getResonance() const noexcept         { return resonance; }

    /** The four stage states, for a caller that runs this filter's equations itself. */
    void getState (float* four) const noexcept  { four[0] = state1; four[1] = state2; four[2] = state3; four[3] = state4; }
    void setState (const float* four) noexcept  { state1 = four[0]; state2 = four[1]; state3 = four[2]; state4 = four[3]; }

protected:
    MovraLadderFilter() = default;

    /** Called after the stage gain or the feedback changed, for coefficients a filter derives
        from them. */
    virtual void coefficientsChanged() noexcept {}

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

private:
    void updateCutoffCoefficients() noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraLadderFilter)
};
