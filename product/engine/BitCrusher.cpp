#include "BitCrusher.h"

#include <algorithm>
#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
    constexpr float largestLevel = 2147483520.0f;   // the largest float below 2^31

   #if defined (__SSE2__)
    inline __m128 quantise4 (__m128 x, __m128 levels) noexcept
    {
        const auto scaled = _mm_min_ps (_mm_max_ps (_mm_mul_ps (x, levels), _mm_set1_ps (-largestLevel)),
                                        _mm_set1_ps (largestLevel));
        // The conversion rounds as the control register says: to nearest, ties to even.
        return _mm_div_ps (_mm_cvtepi32_ps (_mm_cvtps_epi32 (scaled)), levels);
    }

    // 2^x for |x| < 126: 2^n times a Taylor series of 2^f, f = x - n in [-0.5, 0.5].
    inline __m128 exp2 (__m128 x) noexcept
    {
        const auto n = _mm_cvtps_epi32 (x);
        const auto f = _mm_sub_ps (x, _mm_cvtepi32_ps (n));
        auto p = _mm_set1_ps (1.5252734e-5f);
        p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (1.5403530e-4f));
        p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (1.3333558e-3f));
        p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (9.6181291e-3f));
        p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (5.5504109e-2f));
        p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (2.4022651e-1f));
        p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (6.9314718e-1f));
        p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (1.0f));
        const auto scale = _mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (n, _mm_set1_epi32 (127)), 23));
        return _mm_mul_ps (p, scale);
    }
   #endif

    inline float levelsOf (float lfo, float depth, float amount) noexcept
    {
        const auto bits = 24.0f - 22.999f * std::sqrt (std::sqrt ((1.0f - depth * lfo) * amount));
        return std::exp2 (bits) / 2.0f;
    }
}

float BitCrusher::quantise (float x, float levels) noexcept
{
    const auto scaled = std::clamp (x * levels, -largestLevel, largestLevel);
    return (float) (int) std::nearbyint (scaled) / levels;
}

void BitCrusher::quantise (float* samples, int n, float levels) noexcept
{
    int i = 0;

   #if defined (__SSE2__)
    const auto l = _mm_set1_ps (levels);

    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps (samples + i, quantise4 (_mm_loadu_ps (samples + i), l));
   #endif

    for (; i < n; ++i)
        samples[i] = quantise (samples[i], levels);
}

void BitCrusher::quantise (float* samples, int n, const float* levels) noexcept
{
    int i = 0;

   #if defined (__SSE2__)
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps (samples + i, quantise4 (_mm_loadu_ps (samples + i), _mm_loadu_ps (levels + i)));
   #endif

    for (; i < n; ++i)
        samples[i] = quantise (samples[i], levels[i]);
}

void BitCrusher::modulatedLevels (const float* lfo, int n, float depth, float amount, float* levels) noexcept
{
    int i = 0;

   #if defined (__SSE2__)
    const auto d = _mm_set1_ps (depth), a = _mm_set1_ps (amount), one = _mm_set1_ps (1.0f);

    for (; i + 4 <= n; i += 4)
    {
        const auto scaled = _mm_mul_ps (_mm_sub_ps (one, _mm_mul_ps (d, _mm_loadu_ps (lfo + i))), a);
        const auto bits = _mm_sub_ps (_mm_set1_ps (24.0f), _mm_mul_ps (_mm_set1_ps (22.999f), _mm_sqrt_ps (_mm_sqrt_ps (scaled))));
        _mm_storeu_ps (levels + i, exp2 (_mm_sub_ps (bits, one)));
    }
   #endif

    for (; i < n; ++i)
        levels[i] = levelsOf (lfo[i], depth, amount);
}
