#pragma once

namespace vantel
{

/** A value that moves to a target in a fixed number of steps, never by less than a minimum
    step (the tolerance), which is also the distance under which it counts as arrived. */
struct LinearSmoother
{
    LinearSmoother() = default;
    LinearSmoother (int numSteps, float toleranceToUse) noexcept : steps (numSteps), tolerance (toleranceToUse) {}

    /** Recomputes the increment after the target or the current value changed. */
    void update() noexcept;

    /** Sets a new target; a jump within the tolerance is taken at once. */
    void setTarget (float newTarget) noexcept;

    /** Advances one step and returns the new value. */
    float nextValue() noexcept;

    /** Writes the next n values; returns true only when the value had already arrived. */
    bool fillBlock (float* out, int n) noexcept;

    int steps = 1;
    float tolerance = 0.0f;
    float current = 0.0f;
    float target = 0.0f;
    float increment = 0.0f;
    bool finished = true;
};

} // namespace vantel
