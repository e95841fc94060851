#include "StereoLadder.h"

#include <algorithm>
#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
    // The soft clipper's gains on the two sides of 0 (see SoftClipShaper).
    constexpr double positiveGain = 1.99998;
    constexpr double negativeGain = 2.00002;

    /** Weights over the inputs (state 1, state 2, state 3, state 4, input sample) of the two
        clipper inputs, the two linear states and the output. */
    template <typename T>
    struct Rows
    {
        T clip1[5], state2[5], clip3[5], state4[5], out[5];
    };

    // G = sin / (sin + cos) and h = 1 - G = cos / (sin + cos) of pi x cutoff / sampleRate; k is
    // the feedback (3.99999 x resonance). With a = 2G - 1 = G - h, a stage's "1 - a" is 2h.
    // The rows' column j, written for each j apart so that the terms that are 0 for a column
    // cost nothing: adding or subtracting 0 and multiplying by it are not free in floating
    // point, and the compiler may not drop them.
    template <int j, typename T>
    void lowPassColumn (T G, T a, T twoH, T twoGH, T gk, T inputGain, T outputGain, T Yj, Rows<T>& r) noexcept
    {
        // v = (j == 4 ? G x inputGain : 0) - G k Y[j], t1 = (j == 0) + v, t2 = (j == 1) + G t1, ...
        T v = -(gk * Yj);

        if constexpr (j == 4)
            v = G * inputGain - gk * Yj;

        T t1 = v;
        if constexpr (j == 0) t1 = T (1) + v;
        T t2 = G * t1;
        if constexpr (j == 1) t2 = T (1) + t2;
        T t3 = G * t2;
        if constexpr (j == 2) t3 = T (1) + t3;

        r.clip1[j]  = twoH * v;
        r.state2[j] = twoGH * t1;
        r.clip3[j]  = twoGH * t2;
        r.state4[j] = G * t3 - a * Yj;
        r.out[j]    = outputGain * Yj;

        if constexpr (j == 0) r.clip1[j]  = r.clip1[j] - a;
        if constexpr (j == 1) r.state2[j] = r.state2[j] - a;
        if constexpr (j == 2) r.clip3[j]  = r.clip3[j] - a;
    }

    // G = sin / (sin + cos) and h = 1 - G = cos / (sin + cos) of pi x cutoff / sampleRate; k is
    // the feedback (3.99999 x resonance). With a = 2G - 1 = G - h, a stage's "1 - a" is 2h.
    template <typename T>
    void lowPassRows (T G, T h, T k, Rows<T>& r) noexcept
    {
        const T one = 1;
        const T a = G - h, twoH = h + h, twoGH = twoH * G;
        const T inputGain = one / (one + k), outputGain = one + k;
        const T G2 = G * G, G3 = G2 * G;
        const T D = one / (one + k * G2 * G2);
        const T gk = G * k;

        lowPassColumn<0> (G, a, twoH, twoGH, gk, inputGain, outputGain, D * G3, r);
        lowPassColumn<1> (G, a, twoH, twoGH, gk, inputGain, outputGain, D * G2, r);
        lowPassColumn<2> (G, a, twoH, twoGH, gk, inputGain, outputGain, D * G, r);
        lowPassColumn<3> (G, a, twoH, twoGH, gk, inputGain, outputGain, D, r);
        lowPassColumn<4> (G, a, twoH, twoGH, gk, inputGain, outputGain, D * G3 * inputGain, r);
    }

    template <int j, typename T>
    void highPassColumn (T h, T a, T twoGH, T k, T inputGain, T outputGain, T Yj, Rows<T>& r) noexcept
    {
        // e = (j == 4 ? inputGain : 0) - k Y[j], high1 = h e - (j == 0), high2 = h high1 - (j == 1), ...
        T e = -(k * Yj);

        if constexpr (j == 4)
            e = inputGain - k * Yj;

        T high1 = h * e;
        if constexpr (j == 0) high1 = high1 - T (1);
        T high2 = h * high1;
        if constexpr (j == 1) high2 = high2 - T (1);
        T high3 = h * high2;
        if constexpr (j == 2) high3 = high3 - T (1);

        r.clip1[j]  = twoGH * e;
        r.state2[j] = twoGH * high1;
        r.clip3[j]  = twoGH * high2;
        r.state4[j] = twoGH * high3;
        r.out[j]    = outputGain * Yj;

        if constexpr (j == 0) r.clip1[j]  = r.clip1[j] - a;
        if constexpr (j == 1) r.state2[j] = r.state2[j] - a;
        if constexpr (j == 2) r.clip3[j]  = r.clip3[j] - a;
        if constexpr (j == 3) r.state4[j] = r.state4[j] - a;
    }

    template <typename T>
    void highPassRows (T G, T h, T k, Rows<T>& r) noexcept
    {
        const T one = 1;
        const T a = G - h, twoGH = (h + h) * G;
        const T inputGain = one / (one + k), outputGain = one + k;
        const T h2 = h * h, h3 = h2 * h, h4 = h2 * h2;
        const T E = one / (one + k * h4);

        highPassColumn<0> (h, a, twoGH, k, inputGain, outputGain, -(E * h3), r);
        highPassColumn<1> (h, a, twoGH, k, inputGain, outputGain, -(E * h2), r);
        highPassColumn<2> (h, a, twoGH, k, inputGain, outputGain, -(E * h), r);
        highPassColumn<3> (h, a, twoGH, k, inputGain, outputGain, -E, r);
        highPassColumn<4> (h, a, twoGH, k, inputGain, outputGain, E * h4 * inputGain, r);
    }

    // The column each term of the kernel's sums reads, for lanes 0-1 and for lanes 2-3: the
    // clipped states as they are, swapped, the linear states as they are, swapped, the input.
    constexpr int firstColumn[5]  = { 0, 2, 1, 3, 4 };
    constexpr int secondColumn[5] = { 2, 0, 3, 1, 4 };

    template <typename T>
    void makeRows (StereoLadder::Type type, T G, T h, T k, Rows<T>& r) noexcept
    {
        if (type == StereoLadder::Type::highPass)
            highPassRows (G, h, k, r);
        else
            lowPassRows (G, h, k, r);
    }

    // sin and cos of x in [0, pi/2] in single precision: Taylor series on [0, pi/4], the two
    // swapped above it.
    inline void sinCos (float x, float& s, float& c) noexcept
    {
        constexpr float quarterPi = 0.78539816f, halfPi = 1.57079633f;
        const bool upper = x > quarterPi;
        const float y = upper ? halfPi - x : x;
        const float y2 = y * y;
        const float sinY = y * (1.0f + y2 * (-1.0f / 6.0f + y2 * (1.0f / 120.0f + y2 * (-1.0f / 5040.0f + y2 * (1.0f / 362880.0f)))));
        const float cosY = 1.0f + y2 * (-0.5f + y2 * (1.0f / 24.0f + y2 * (-1.0f / 720.0f + y2 * (1.0f / 40320.0f + y2 * (-1.0f / 3628800.0f)))));
        s = upper ? cosY : sinY;
        c = upper ? sinY : cosY;
    }
}

//==============================================================================
void StereoLadder::makeWeights (Type type, double cutoff, double resonance, double sampleRate, Weights& w) noexcept
{
    const auto angle = sampleRate > 0.0 ? std::min (3.14159265358979323846 * cutoff / sampleRate, 1.57079632679489661923) : 0.0;
    const auto s = std::sin (angle), c = std::max (0.0, std::cos (angle));
    Rows<double> r;
    makeRows (type, s / (s + c), c / (s + c), 3.99999 * (double) (float) resonance, r);

    for (int t = 0; t < 5; ++t)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            const auto clip = lane < 2 ? r.clip1[firstColumn[t]] : r.clip3[secondColumn[t]];
            w.positive[t][lane] = (float) (positiveGain * clip);
            w.negative[t][lane] = (float) (-negativeGain * clip);
            w.linear[t][lane] = (float) (lane < 2 ? r.state2[firstColumn[t]] : r.state4[secondColumn[t]]);
            w.output[t][lane] = (float) (lane < 2 ? r.out[firstColumn[t]] : r.out[secondColumn[t]]);
        }
    }
}

#if defined (__SSE2__)
namespace
{
    /** Eight frames' worth of one value, as two independent SIMD registers (two chains of work
        side by side), with the arithmetic the weight formulas use. */
    struct Eight
    {
        Eight (float x) noexcept : a (_mm_set1_ps (x)), b (a) {}
        Eight (__m128 lo, __m128 hi) noexcept : a (lo), b (hi) {}

        friend Eight operator+ (Eight x, Eight y) noexcept  { return { _mm_add_ps (x.a, y.a), _mm_add_ps (x.b, y.b) }; }
        friend Eight operator- (Eight x, Eight y) noexcept  { return { _mm_sub_ps (x.a, y.a), _mm_sub_ps (x.b, y.b) }; }
        friend Eight operator* (Eight x, Eight y) noexcept  { return { _mm_mul_ps (x.a, y.a), _mm_mul_ps (x.b, y.b) }; }
        friend Eight operator/ (Eight x, Eight y) noexcept  { return { _mm_div_ps (x.a, y.a), _mm_div_ps (x.b, y.b) }; }
        Eight operator-() const noexcept
        {
            const auto sign = _mm_set1_ps (-0.0f);
            return { _mm_xor_ps (a, sign), _mm_xor_ps (b, sign) };
        }

        __m128 a, b;
    };

    inline __m128 select (__m128 mask, __m128 ifTrue, __m128 ifFalse) noexcept
    {
        return _mm_or_ps (_mm_and_ps (mask, ifTrue), _mm_andnot_ps (mask, ifFalse));
    }

    // The same series as sinCos above, for four angles, with the powers of y^2 taken in pairs so
    // that fewer steps wait for each other.
    inline void sinCos (__m128 x, __m128& s, __m128& c) noexcept
    {
        const auto upper = _mm_cmpgt_ps (x, _mm_set1_ps (0.78539816f));
        const auto y = select (upper, _mm_sub_ps (_mm_set1_ps (1.57079633f), x), x);
        const auto z = _mm_mul_ps (y, y);
        const auto z2 = _mm_mul_ps (z, z);
        const auto add = [] (__m128 p, __m128 q) { return _mm_add_ps (p, q); };
        const auto mul = [] (__m128 p, __m128 q) { return _mm_mul_ps (p, q); };
        const auto k = [] (float v) { return _mm_set1_ps (v); };

        // sin y = y (1 - z/6 + z^2/120 - z^3/5040 + z^4/362880)
        const auto sinLow = add (k (1.0f), mul (z, k (-1.0f / 6.0f)));
        const auto sinMid = add (k (1.0f / 120.0f), mul (z, k (-1.0f / 5040.0f)));
        const auto sinY = mul (y, add (sinLow, mul (z2, add (sinMid, mul (z2, k (1.0f / 362880.0f))))));

        // cos y = 1 - z/2 + z^2/24 - z^3/720 + z^4/40320 - z^5/3628800
        const auto cosLow = add (k (1.0f), mul (z, k (-0.5f)));
        const auto cosMid = add (k (1.0f / 24.0f), mul (z, k (-1.0f / 720.0f)));
        const auto cosHigh = add (k (1.0f / 40320.0f), mul (z, k (-1.0f / 3628800.0f)));
        const auto cosY = add (cosLow, mul (z2, add (cosMid, mul (z2, cosHigh))));

        s = select (upper, cosY, sinY);
        c = select (upper, sinY, cosY);
    }
}
#endif

void StereoLadder::makeChunkWeights (Type type, const float* cutoff, const float* resonance, int n,
                                     float sampleRate, ChunkWeights& w) noexcept
{
    const auto radiansPerHertz = 3.14159265f / std::max (sampleRate, 1.0f);
    n = std::min (n, chunkSize);
    int f = 0;

   #if defined (__SSE2__)
    for (; f + 8 <= n; f += 8)
    {
        const auto maximum = _mm_set1_ps (1.57079633f), scale = _mm_set1_ps (radiansPerHertz);
        Eight s (0.0f), c (0.0f);
        sinCos (_mm_min_ps (_mm_mul_ps (_mm_loadu_ps (cutoff + f), scale), maximum), s.a, c.a);
        sinCos (_mm_min_ps (_mm_mul_ps (_mm_loadu_ps (cutoff + f + 4), scale), maximum), s.b, c.b);
        c = Eight (_mm_max_ps (c.a, _mm_setzero_ps()), _mm_max_ps (c.b, _mm_setzero_ps()));
        const auto norm = Eight (1.0f) / (s + c);

        Rows<Eight> r { { 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0 } };
        makeRows (type, s * norm, c * norm, Eight (3.99999f) * Eight (_mm_loadu_ps (resonance + f), _mm_loadu_ps (resonance + f + 4)), r);

        const auto gain = _mm_set1_ps ((float) positiveGain);

        const auto storePairs = [] (float* destination, __m128 first, __m128 second)
        {
            _mm_storeu_ps (destination, _mm_unpacklo_ps (first, second));
            _mm_storeu_ps (destination + 4, _mm_unpackhi_ps (first, second));
        };

        for (int t = 0; t < 5; ++t)
        {
            const auto a = firstColumn[t], b = secondColumn[t];
            storePairs (w.positive[t] + 2 * f,     _mm_mul_ps (gain, r.clip1[a].a), _mm_mul_ps (gain, r.clip3[b].a));
            storePairs (w.positive[t] + 2 * f + 8, _mm_mul_ps (gain, r.clip1[a].b), _mm_mul_ps (gain, r.clip3[b].b));
            storePairs (w.linear[t] + 2 * f,       r.state2[a].a, r.state4[b].a);
            storePairs (w.linear[t] + 2 * f + 8,   r.state2[a].b, r.state4[b].b);
            storePairs (w.output[t] + 2 * f,       r.out[a].a, r.out[b].a);
            storePairs (w.output[t] + 2 * f + 8,   r.out[a].b, r.out[b].b);
        }
    }
   #endif

    for (; f < n; ++f)
    {
        float s, c;
        sinCos (std::min (cutoff[f] * radiansPerHertz, 1.57079633f), s, c);
        c = std::max (c, 0.0f);
        const auto norm = 1.0f / (s + c);

        Rows<float> r;
        makeRows (type, s * norm, c * norm, 3.99999f * resonance[f], r);

        for (int t = 0; t < 5; ++t)
        {
            const auto a = firstColumn[t], b = secondColumn[t];
            w.positive[t][2 * f]     = (float) positiveGain * r.clip1[a];
            w.positive[t][2 * f + 1] = (float) positiveGain * r.clip3[b];
            w.linear[t][2 * f]       = r.state2[a];
            w.linear[t][2 * f + 1]   = r.state4[b];
            w.output[t][2 * f]       = r.out[a];
            w.output[t][2 * f + 1]   = r.out[b];
        }
    }
}

//==============================================================================
#if defined (__SSE2__)

namespace
{
    enum Row { positiveRow, negativeRow, linearRow, outputRow };

    struct ConstantWeights
    {
        static constexpr bool scalesNegativeSide = false;

        const StereoLadder::Weights& w;

        template <Row row>
        inline __attribute__ ((always_inline)) __m128 get (int j, int) const noexcept
        {
            if constexpr (row == positiveRow)   return _mm_load_ps (w.positive[j]);
            if constexpr (row == negativeRow)   return _mm_load_ps (w.negative[j]);
            if constexpr (row == linearRow)     return _mm_load_ps (w.linear[j]);
            return _mm_load_ps (w.output[j]);
        }
    };

    struct PerFrameWeights
    {
        // The negative side's sum is the positive side's, scaled: one product instead of a
        // second sum, where the weights are read anew for every frame.
        static constexpr bool scalesNegativeSide = true;

        const StereoLadder::ChunkWeights& w;

        // [first, first, second, second] from the pair stored for the frame.
        static inline __attribute__ ((always_inline)) __m128 pair (const float* p) noexcept
        {
            const auto v = _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (p)));
            return _mm_unpacklo_ps (v, v);
        }

        template <Row row>
        inline __attribute__ ((always_inline)) __m128 get (int j, int f) const noexcept
        {
            if constexpr (row == positiveRow)   return pair (w.positive[j] + 2 * f);
            if constexpr (row == linearRow)     return pair (w.linear[j] + 2 * f);
            return pair (w.output[j] + 2 * f);
        }
    };

    // The terms: clipped magnitudes (c) with their signs (sign), as they are and swapped; the
    // linear states as they are and swapped; the input.
    struct Inputs
    {
        __m128 c, cSwapped, sign, signSwapped, lin, linSwapped, x;
    };

    template <Row row, typename Weights>
    inline __attribute__ ((always_inline)) __m128 weightedSum (const Weights& w, int f, const Inputs& in) noexcept
    {
        // The clipped states come last, out of the division: they join the sum last, and their
        // signs go onto the weights meanwhile.
        const auto early = _mm_add_ps (_mm_add_ps (_mm_mul_ps (w.template get<row> (2, f), in.lin),
                                                   _mm_mul_ps (w.template get<row> (3, f), in.linSwapped)),
                                       _mm_mul_ps (w.template get<row> (4, f), in.x));
        const auto direct = _mm_mul_ps (_mm_xor_ps (w.template get<row> (0, f), in.sign), in.c);
        const auto swapped = _mm_mul_ps (_mm_xor_ps (w.template get<row> (1, f), in.signSwapped), in.cSwapped);
        return _mm_add_ps (_mm_add_ps (early, direct), swapped);
    }

    inline __m128 swapHalves (__m128 v) noexcept     { return _mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 0, 3, 2)); }

    template <bool withSurroundings, typename Weights>
    void run (const Weights& w, float (&states)[2][4], float* left, float* right, int n,
              StereoLadder::Surroundings* surroundings = nullptr) noexcept
    {
        // The surrounding stages (see StereoLadder::Surroundings).
        const auto levels = _mm_set1_ps (withSurroundings ? surroundings->inputLevels : 1.0f);
        const auto largest = _mm_set1_ps (2147483520.0f);
        const auto wetGain = _mm_set1_ps (withSurroundings ? surroundings->wetGain : 1.0f);
        const auto dryGain = _mm_set1_ps (withSurroundings ? surroundings->dryGain : 0.0f);
        const bool quantise = withSurroundings && surroundings->inputLevels > 0.0f;
        auto peak = _mm_setzero_ps();

        const auto signBit = _mm_set1_ps (-0.0f);
        const auto clipped = _mm_setr_ps (states[0][0], states[1][0], states[0][2], states[1][2]);
        auto c = _mm_andnot_ps (signBit, clipped);
        auto sign = _mm_and_ps (signBit, clipped);
        auto lin = _mm_setr_ps (states[0][1], states[1][1], states[0][3], states[1][3]);

        const auto three = _mm_set1_ps (3.0f), six = _mm_set1_ps (6.0f), twelve = _mm_set1_ps (12.0f);

        for (int f = 0; f < n; ++f)
        {
            const auto raw = _mm_unpacklo_ps (_mm_load_ss (left + f), _mm_load_ss (right + f));
            auto lr = raw;

            if (quantise)
            {
                // As BitCrusher::quantise: nearest step with ties to even, through a 32-bit integer.
                const auto scaled = _mm_min_ps (_mm_max_ps (_mm_mul_ps (lr, levels), _mm_xor_ps (largest, signBit)), largest);
                lr = _mm_div_ps (_mm_cvtepi32_ps (_mm_cvtps_epi32 (scaled)), levels);
            }

            const Inputs in { c, swapHalves (c), sign, swapHalves (sign), lin, swapHalves (lin), _mm_movelh_ps (lr, lr) };

            const auto wp = weightedSum<positiveRow> (w, f, in);
            __m128 wn;

            if constexpr (Weights::scalesNegativeSide)
                wn = _mm_mul_ps (wp, _mm_set1_ps ((float) (-negativeGain / positiveGain)));
            else
                wn = weightedSum<negativeRow> (w, f, in);
            const auto y = weightedSum<outputRow> (w, f, in);
            lin = weightedSum<linearRow> (w, f, in);

            // The clipper, P / (P + 12) with P = u^3 + 3u^2 + 6u, for the four lanes at once:
            // u = max (1.99998 w, -2.00002 w) is |w| times the gain of its side. The sign is
            // kept apart and goes onto the weights of the next frame.
            const auto u = _mm_max_ps (wp, wn);
            const auto q = _mm_mul_ps (_mm_mul_ps (u, u), _mm_add_ps (u, three));
            const auto u6 = _mm_mul_ps (u, six);
            c = _mm_div_ps (_mm_add_ps (q, u6), _mm_add_ps (q, _mm_add_ps (u6, twelve)));
            sign = _mm_and_ps (wp, signBit);

            auto out = y;

            if constexpr (withSurroundings)
            {
                out = _mm_add_ps (_mm_mul_ps (y, wetGain), _mm_mul_ps (raw, dryGain));
                peak = _mm_max_ps (peak, _mm_andnot_ps (signBit, out));
            }

            _mm_store_ss (left + f, out);
            _mm_store_ss (right + f, _mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1)));
        }

        if constexpr (withSurroundings)
        {
            alignas (16) float peaks[4];
            _mm_store_ps (peaks, peak);
            surroundings->peak = std::max (peaks[0], peaks[1]);
        }

        alignas (16) float clippedLanes[4], linearLanes[4];
        _mm_store_ps (clippedLanes, _mm_xor_ps (c, sign));
        _mm_store_ps (linearLanes, lin);

        for (int ch = 0; ch < 2; ++ch)
        {
            states[ch][0] = clippedLanes[ch];
            states[ch][1] = linearLanes[ch];
            states[ch][2] = clippedLanes[2 + ch];
            states[ch][3] = linearLanes[2 + ch];
        }
    }
}

bool StereoLadder::isAvailable() noexcept   { return true; }

void StereoLadder::process (const Weights& w, float (&states)[2][4], float* left, float* right, int n) noexcept
{
    run<false> (ConstantWeights { w }, states, left, right, n);
}

void StereoLadder::process (const ChunkWeights& w, float (&states)[2][4], float* left, float* right, int n) noexcept
{
    run<false> (PerFrameWeights { w }, states, left, right, std::min (n, chunkSize));
}

void StereoLadder::process (const Weights& w, float (&states)[2][4], float* left, float* right, int n,
                            Surroundings& surroundings) noexcept
{
    run<true> (ConstantWeights { w }, states, left, right, n, &surroundings);
}

#else

bool StereoLadder::isAvailable() noexcept   { return false; }
void StereoLadder::process (const Weights&, float (&)[2][4], float*, float*, int) noexcept {}
void StereoLadder::process (const ChunkWeights&, float (&)[2][4], float*, float*, int) noexcept {}
void StereoLadder::process (const Weights&, float (&)[2][4], float*, float*, int, Surroundings&) noexcept {}

#endif
