#include "SoftClipShaper.h"

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

void SoftClipShaper::processBuffer (juce::AudioBuffer<float>& buffer, int numSamples) const noexcept
{
    if (buffer.hasBeenCleared())
        return;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        processSamples (buffer.getWritePointer (c), numSamples);
}

void SoftClipShaper::processSamples (float* samples, int n, int passes) const noexcept
{
    int i = 0;

   #if defined (__SSE2__)
    // The same operations as processSample, in the same order: u is the larger of the two
    // products, since only the one of the sample's own side is positive.
    const auto positive = _mm_set1_ps (positiveGain), negative = _mm_set1_ps (negativeGain);
    const auto three = _mm_set1_ps (3.0f), six = _mm_set1_ps (6.0f), twelve = _mm_set1_ps (12.0f);
    const auto signBit = _mm_set1_ps (-0.0f);

    // One pass over the whole block after the other: the groups of four within a pass do not
    // wait for each other, where the passes of one group would.
    const auto whole = n - n % 4;

    for (int pass = 0; pass < passes; ++pass)
    {
        for (i = 0; i < whole; i += 4)
        {
            const auto x = _mm_loadu_ps (samples + i);
            const auto u = _mm_max_ps (_mm_mul_ps (x, positive), _mm_mul_ps (x, negative));
            const auto p = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_add_ps (u, three), u), six), u);
            const auto y = _mm_div_ps (p, _mm_add_ps (p, twelve));

            // -0 counts as not negative, as in processSample.
            const auto negativeSide = _mm_cmplt_ps (x, _mm_setzero_ps());
            _mm_storeu_ps (samples + i, _mm_xor_ps (y, _mm_and_ps (negativeSide, signBit)));
        }
    }

    i = whole;
   #endif

    for (; i < n; ++i)
        for (int pass = 0; pass < passes; ++pass)
            samples[i] = processSample (samples[i]);
}
