#pragma once

namespace vantel
{

/** The last guard of an output channel. Samples that reach the threshold (+12 dB over full
    scale) pull the gain towards 0.99 / peak by 1/64 of the distance per sample; once the signal
    is back under the threshold the gain holds, then takes one step of 1/256 of the distance to 1
    every 4096 samples. Signals that never reach the threshold pass unchanged. */
struct SafetyLimiter
{
    float processSample (float x) noexcept;
    void process (float* samples, int numSamples) noexcept;

    /** Unity gain with nothing to approach: a block under the threshold passes unchanged. */
    bool isAtRest() const noexcept                          { return gain == 1.0f && targetGain == 1.0f && step == 0.0f; }

    /** True when every sample lies strictly between -threshold and threshold. */
    bool isBelowThreshold (const float* samples, int numSamples) const noexcept;

    float threshold = 4.0f;
    int holdCounter = 0;
    int holdSamples = 4096;
    float releaseCoefficient = 1.0f / 256.0f;
    float targetGain = 1.0f;
    float step = 0.0f;
    float gain = 1.0f;
    float peak = 0.0f;
    float attackCoefficient = 1.0f / 64.0f;
};

} // namespace vantel
