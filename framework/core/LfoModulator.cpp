#include "LfoModulator.h"

namespace vantel
{

LfoModulator::LfoModulator (double initialPhaseFraction, float minimumValue, float maximumValue)
    : table (initialPhaseFraction, minimumValue, maximumValue)
{
}

void LfoModulator::setShape (int newShape) noexcept
{
    if (newShape == shape)
        return;

    shape = newShape;

    // The random shape leaves the table on its previous shape.
    if (newShape != randomShape)
        table.setShape (newShape);
}

void LfoModulator::setRate (float hz) noexcept
{
    randomSource.setFrequency (hz);

    if (hz == rate)
        return;

    rate = hz;
    table.setFrequency (hz);

    if (hz == 0.0f)
    {
        glide.setTarget (0.0f);
        wasZero = true;
    }
    else if (wasZero)
    {
        gliding = true;
        glide.setTarget (lastValue);
        wasZero = false;
    }
}

void LfoModulator::setPhase (float fraction) noexcept
{
    auto wrapped = (float) WavetableLfo::wrapFraction (fraction);

    if (wrapped >= 1.0f)
        wrapped = 0.0f;

    table.setPhase (wrapped);
    randomSource.setPhase (wrapped);
}

float LfoModulator::nextValue() noexcept
{
    if (shape == randomShape)
        return randomMinimum + (randomMaximum - randomMinimum) * randomSource.nextValue();

    if (rate == 0.0f)
        return glide.nextValue();

    if (gliding)
    {
        const auto v = glide.nextValue();

        if (v == lastValue)
            gliding = false;

        return v;
    }

    lastValue = table.nextValue();
    return lastValue;
}

void LfoModulator::processBlock (float* out, int numSamples) noexcept
{
    // The plain table read, the common case, a block at a time.
    if (shape != randomShape && rate != 0.0f && ! gliding && numSamples > 0)
    {
        table.processBlock (out, numSamples);
        lastValue = out[numSamples - 1];
        return;
    }

    for (int i = 0; i < numSamples; ++i)
        out[i] = nextValue();
}

} // namespace vantel
