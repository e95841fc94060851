#include "LinearSmoother.h"

#include <cmath>

namespace vantel
{

void LinearSmoother::update() noexcept
{
    finished = tolerance >= std::abs (target - current);

    if (finished)
    {
        increment = 0.0f;
        return;
    }

    increment = (target - current) / (float) steps;

    if (std::abs (increment) < tolerance)
        increment = target > current ? tolerance : -tolerance;
}

void LinearSmoother::setTarget (float newTarget) noexcept
{
    if (newTarget == target)
        return;

    const auto oldTarget = target;
    target = newTarget;

    if (std::abs (newTarget - oldTarget) <= tolerance)
        current = newTarget;

    update();
}

float LinearSmoother::nextValue() noexcept
{
    if (finished)
        return target;

    current += increment;

    if (std::abs (increment) >= std::abs (current - target))
    {
        current = target;
        increment = 0.0f;
        finished = true;
        return target;
    }

    return current;
}

bool LinearSmoother::fillBlock (float* out, int n) noexcept
{
    if (finished)
    {
        for (int i = 0; i < n; ++i)
            out[i] = target;

        return true;
    }

    // Ties to even, like the FPU's default rounding.
    auto r = (int) std::nearbyint ((target - current) / increment) - 1;
    r = r < 0 ? 0 : r;

    const auto ramped = r < n ? r : n;

    for (int i = 0; i < ramped; ++i)
    {
        current += increment;
        out[i] = current;
    }

    if (r <= n)
    {
        current = target;
        increment = 0.0f;
        finished = true;

        for (int i = r; i < n; ++i)
            out[i] = target;
    }

    return false;
}

} // namespace vantel
