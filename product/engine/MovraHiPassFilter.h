#pragma once

#include "MovraLadderFilter.h"

/** A four-pole ladder high-pass with resonance feedback from its output.

    Each of four stages passes its input minus its bilinear one-pole low-pass; the first and
    third low-pass states pass through a soft clipper. The feedback path solves for the output
    from the stage states before the stages run.
*/
class MovraHiPassFilter final : public MovraLadderFilter
{
public:
    MovraHiPassFilter() = default;
    ~MovraHiPassFilter() override = default;

    float processSample (float x) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovraHiPassFilter)
};
