#include "MovraLowPassFilter.h"

void MovraLowPassFilter::coefficientsChanged() noexcept
{
    stageGain4 = stageGain * stageGain * stageGain * stageGain;
    feedbackScale = 1.0f / (1.0f + feedback * stageGain4);
}

float MovraLowPassFilter::processSample (float x)
{
    const auto G = stageGain;
    const auto a = stateCoefficient;

    const auto u = inputGain * x;
    const auto y = ((((state1 + u) * G + state2) * G + state3) * G + state4) * feedbackScale;
    const auto v = (u - feedback * y) * G;

    const auto t1 = state1 + v;
    state1 = shaper.processSample (v - a * t1);

    const auto t2 = state2 + G * t1;
    state2 = G * t1 - a * t2;

    const auto t3 = state3 + G * t2;
    state3 = shaper.processSample (G * t2 - a * t3);

    state4 = G * t3 - a * y;

    return outputGain * y;
}
