#pragma once

#include <cstddef>

/** The ladder filters' per-sample work for two channels at once.

    Between its two soft clippers a ladder is linear: the values that enter the clippers (the
    first and third states before clipping), the second and fourth states and the output are
    each a weighted sum of the four states and the input. StereoLadder computes those weights
    once per coefficient change (or per sample frame, for a modulated filter, a chunk at a
    time and shared by both channels), so that a frame costs five sums and one clipper
    evaluation for both channels and both clipped states together: the clippers of the first
    and third states of the left and right channel are the four lanes of one SIMD register.

    The weights follow from the same equations as MovraLowPassFilter and MovraHiPassFilter, with
    G = tan (w) / (1 + tan (w)), w = pi x cutoff / sampleRate, and a = 2G - 1, evaluated through
    sin and cos so that the Nyquist frequency is no special case.
*/
class StereoLadder
{
public:
    enum class Type { lowPass, highPass };

    static constexpr int chunkSize = 8;

    /** Weights that stay the same for a whole block, as the kernel reads them. Each of the four
        sums (the two clipper inputs for the two sides of the clippers, the two linear states,
        the output) has five terms, one per input vector: the clipped states as they are, the
        same with their halves swapped, the linear states as they are and swapped, and the
        input. Lanes 0 and 1 hold the left and right channel's first clipper (or second state),
        lanes 2 and 3 their third (or fourth). */
    struct Weights
    {
        alignas (16) float positive[5][4];
        alignas (16) float negative[5][4];
        alignas (16) float linear[5][4];
        alignas (16) float output[5][4];
    };

    /** Weights for up to chunkSize frames, one set per frame: for each term a pair (lanes 0-1,
        lanes 2-3) per frame. */
    struct ChunkWeights
    {
        alignas (16) float positive[5][2 * chunkSize];
        alignas (16) float linear[5][2 * chunkSize];
        alignas (16) float output[5][2 * chunkSize];
    };

    /** The weights for a cutoff (already limited to the Nyquist frequency) and a resonance, in
        double precision. */
    static void makeWeights (Type type, double cutoff, double resonance, double sampleRate, Weights& weights) noexcept;

    /** The weights of n <= chunkSize frames, one cutoff (limited to the Nyquist frequency) and
        one resonance per frame. */
    static void makeChunkWeights (Type type, const float* cutoff, const float* resonance, int n,
                                  float sampleRate, ChunkWeights& weights) noexcept;

    /** Processes n frames of two channels in place (right may be a scratch copy of left for a
        single channel). states holds each channel's four states and is updated. */
    static void process (const Weights& weights, float (&states)[2][4], float* left, float* right, int n) noexcept;
    static void process (const ChunkWeights& weights, float (&states)[2][4], float* left, float* right, int n) noexcept;

    /** Work of the stages next to the filter that can ride along with it, frame by frame, while
        the filter waits for its previous frame. */
    struct Surroundings
    {
        float inputLevels = 0.0f;       // above 0: the input is first quantised to this many steps per unit
        float wetGain = 1.0f;           // the output is the filtered signal times wetGain...
        float dryGain = 0.0f;           // ...plus the unquantised input times dryGain
        float peak = 0.0f;              // set to the largest absolute output sample
    };

    /** process for unchanging weights, with the surrounding stages' work done on the way. */
    static void process (const Weights& weights, float (&states)[2][4], float* left, float* right, int n,
                         Surroundings& surroundings) noexcept;

    /** False where the kernel is not built (no SSE2); the caller then runs the filters one sample
        at a time. */
    static bool isAvailable() noexcept;
};
