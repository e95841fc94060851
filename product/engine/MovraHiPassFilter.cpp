#include "MovraHiPassFilter.h"

float MovraHiPassFilter::processSample (float x)
{
    const auto G = stageGain;
    const auto a = stateCoefficient;
    const auto h = 1.0f - G;
    const auto hSquared = h * h;

    const auto u = inputGain * x;
    const auto y = ((((h * u - state1) * h - state2) * h - state3) * h - state4) / (1.0f + feedback * hSquared * hSquared);
    const auto e = u - feedback * y;

    const auto t1 = G * e + state1;
    state1 = shaper.processSample (G * e - a * t1);
    const auto high1 = e - t1;

    const auto t2 = G * high1 + state2;
    state2 = G * high1 - a * t2;
    const auto high2 = high1 - t2;

    const auto t3 = G * high2 + state3;
    state3 = shaper.processSample (G * high2 - a * t3);
    const auto high3 = high2 - t3;

    const auto t4 = G * high3 + state4;
    state4 = G * high3 - a * t4;

    return outputGain * y;
}
