#pragma once

#include "MovraLadderFilter.h"

/** A four-pole ladder low-pass with resonance feedback from its output.

    Four bilinear one-pole stages in transposed direct form run in series; the first and third
    states pass through a soft clipper. The feedback path uses a one-sample-free estimate of the
    output built from the stage states.
*/
class MovraLowPassFilter final : public MovraLadderFilter
{
public:
    MovraLowPassFilter() = default;
    ~MovraLowPassFilter() override = default;

    float processSample (float x) override;

private:
    void coefficientsChanged() noexcept override;

    float stageGain4 = 0.0f;
    float feedbackScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraLowPassFilter)
};
