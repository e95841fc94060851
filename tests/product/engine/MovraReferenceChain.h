#pragma once

// The effect's chain written out once more, one sample frame at a time, straight from its
// formulas, without the product's code. The signal is computed in double precision. The control
// path (the LFO and its smoothing, the parameter smoothers, gain ramps and fades, the crush step
// sizes, the hold countdown and the limiter's gain) is computed in single precision exactly as
// the chain defines it: it makes discrete choices (when a held sample is taken, when a ramp has
// arrived), and a choice taken the other way would make a difference no tolerance can cover.
//
// A frame is processed with processFrame after beginBlock has read the block's settings, so that
// a caller can compare every output sample as it comes and follow both roundings where the
// crush stage's input lies too close to the middle between two steps to tell (see
// ReferenceFollower).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace movra_test
{

/** The plug-in's parameter values as it holds them (plain values, as in the parameter table). */
struct ReferencePatch
{
    double dry = -3.0, wet = -3.0;
    bool bypassDrySignal = false, bypassWetSignal = false;
    double drive = 0.0, driveModDepth = 0.0;
    double crush = 0.0, crushModDepth = 0.0;
    double downsamp = 0.0, downsampModDepth = 0.0;
    bool bypassFilter = false;
    int filterType = 0;
    double lowpassFreq = 8000.0, lowpassRes = 0.0, hipassFreq = 20.0, hipassRes = 0.0;
    double filterFreqModDepth = 0.0, filterResModDepth = 0.0;
    bool sync = false;
    double lfoFreeRate = 0.0;
    int lfoSyncedPeriod = 19;
    int lfoWaveform = 0;   // 0 sine, 1 square, 2 triangle
};

/** Where the host's transport stands at the start of a block. */
struct ReferencePosition
{
    bool isPlaying = false;
    double ppqPosition = 0.0;
    double bpm = 120.0;
    int timeSigNumerator = 4, timeSigDenominator = 4;
};

class ReferenceChain
{
public:
    static constexpr int maxChannels = 2;

    ReferenceChain (double sampleRateToUse, int channels, const ReferencePatch& patch)
        : numChannels (channels)
    {
        setPatch (patch);

        // prepareToPlay
        sampleRate = (float) std::max (sampleRateToUse, 1.0);
        const auto smoothingFrequency = std::min (1000.0, 0.49 * sampleRate);
        makeLfoSmoothing (sampleRate, smoothingFrequency);

        for (auto& ch : channelState)
            for (auto& f : ch.ladders)
                f.prepare (sampleRate);

        lfoStepPerHertz = 1024.0f / sampleRate;
        lfoPhaseIncrement = (double) (lfoFrequency * lfoStepPerHertz);
        lfoPhase = 0.0;
        countdown = 1.0f;
    }

    /** A parameter change between blocks (as paramValueChanged turns it into the values the
        audio thread reads; switching between free and synchronised rates is not followed). */
    void setPatch (const ReferencePatch& p)
    {
        dryGain = p.dry > -48.0 ? (float) std::pow (10.0, p.dry / 20.0) : 0.0f;
        wetGain = p.wet > -48.0 ? (float) std::pow (10.0, p.wet / 20.0) : 0.0f;
        dryMuted = p.bypassDrySignal;
        wetMuted = p.bypassWetSignal;
        driveAmount = (float) (p.drive / 100.0);
        driveDepth = (float) (p.driveModDepth / 100.0);
        crushAmount = (float) (p.crush / 100.0);
        crushDepth = (float) (p.crushModDepth / 100.0);
        downsampAmount = (float) (p.downsamp / 100.0);
        downsampDepth = (float) (p.downsampModDepth / 100.0);
        filterActive = ! p.bypassFilter;
        filterType = p.filterType;
        latestFrequency[0] = (float) p.lowpassFreq;
        latestResonance[0] = (float) p.lowpassRes;
        latestFrequency[1] = (float) p.hipassFreq;
        latestResonance[1] = (float) p.hipassRes;
        freqDepth = (float) (p.filterFreqModDepth / 100.0);
        resDepth = (float) (p.filterResModDepth / 100.0);
        syncMode = p.sync;
        waveform = p.lfoWaveform;
        divisionFraction (p.lfoSyncedPeriod, divisionNumerator, divisionDenominator);

        if (! syncMode)
            rate = (float) p.lfoFreeRate;
        else
            rate = 1.0f / divisionPeriod();
    }

    //==============================================================================
    void beginBlock (int n, const ReferencePosition* position)
    {
        blockLength = n;
        frameIndex = 0;

        if (position != nullptr && syncMode)
        {
            const auto changed = position->timeSigDenominator != timeSigDenominator || (position->bpm > 0.0 && std::max (10.0, position->bpm) != bpm);
            timeSigDenominator = std::max (1, position->timeSigDenominator);

            if (position->bpm > 0.0)
                bpm = std::max (10.0, position->bpm);

            if (changed)
                rate = 1.0f / divisionPeriod();
        }

        modulated = driveDepth != 0.0f || crushDepth != 0.0f || downsampDepth != 0.0f
                 || freqDepth != 0.0f || resDepth != 0.0f;

        if (modulated)
        {
            setLfoShape (waveform);

            if (rate != lastLfoRate)
            {
                lastLfoRate = rate;
                setLfoRate (rate);
            }

            if (syncMode && position != nullptr && position->isPlaying)
            {
                const auto beats = (float) timeSigDenominator * (float) divisionNumerator / (float) std::max (divisionDenominator, 1);
                const auto x = position->ppqPosition / (double) beats;
                const auto fraction = x - std::floor (x);
                auto wrapped = (float) wrapFraction ((float) (fraction < 1.0 ? fraction : 0.0));

                if (wrapped >= 1.0f)
                    wrapped = 0.0f;

                lfoPhase = wrapFraction (wrapped) * 1024.0;
            }
        }

        // Drive: the block path's gains.
        drivePerSample = driveDepth != 0.0f;

        if (! drivePerSample)
        {
            if (driveAmount != cachedDrive)
            {
                cachedDrive = driveAmount;
                inputGain = std::pow (16.0f, driveAmount);
                dryFactor = 1.0f - driveAmount;
            }

            inputRamp.beginBlock (n, inputGain);
            driveDryRamp.beginBlock (n, dryFactor);
            driveWetRamp.beginBlock (n, cachedDrive);
        }

        if (crushDepth == 0.0f)
        {
            const auto bits = 24.0f - 23.0f * std::sqrt (std::sqrt (crushAmount));

            if (bits != crushBits)
            {
                crushBits = bits;
                crushLevels = std::exp2 (bits) / 2.0f;
            }
        }

        hold = sampleRate / 100.0f - 1.0f;

        if (downsampDepth == 0.0f)
            downsampleRate = 1.0f / (1.0f + downsampAmount * downsampAmount * downsampAmount * hold);

        // Filter: the switches, then the smoothers' targets.
        for (int c = 0; c < numChannels; ++c)
        {
            channelState[(size_t) c].filter.setEnabled (filterActive);
            channelState[(size_t) c].filter.setActive (filterType, channelState[(size_t) c].ladders);
        }

        const auto selected = filterType == 1 ? 1 : 0;

        if (filterActive)
        {
            frequencySmoother[selected].setTarget (latestFrequency[selected] + (freqDepth != 0.0f ? -20.0f : 0.0f));
            resonanceSmoother[selected].setTarget (latestResonance[selected]);
        }
        else
        {
            for (int t = 0; t < 2; ++t)
            {
                frequencySmoother[t].setTarget (latestFrequency[t]);
                resonanceSmoother[t].setTarget (latestResonance[t]);
            }

            for (int c = 0; c < numChannels; ++c)
                channelState[(size_t) c].filter.beginBlock (n);
        }

        outputWetRamp.beginBlock (n, wetMuted ? 0.0f : wetGain);
        outputDryRamp.beginBlock (n, dryMuted ? 0.0f : dryGain);
    }

    /** One sample frame of the block: in and out hold one sample per channel. flipCrush makes
        the crush stage of each channel whose bit is set take the other of its two nearest
        steps. Returns the channels whose crush input lay too close to the middle between two
        steps, where the held value then depends on that choice. */
    int processFrame (const double* in, double* out, int flipCrush = 0)
    {
        const int k = frameIndex++;
        std::array<double, maxChannels> x {}, dry {};

        for (int c = 0; c < numChannels; ++c)
            x[(size_t) c] = dry[(size_t) c] = in[c];

        // LFO
        float L = 0.0f;

        if (modulated)
        {
            const auto raw = nextLfoValue();
            auto smoothed = lfoSmoothingStep (raw);
            L = std::clamp (smoothed, 0.0f, 1.0f);
        }

        // Drive
        if (drivePerSample)
        {
            const auto m = L * driveDepth * driveAmount;
            const auto dk = driveAmount - m;

            if (dk != cachedDrive)
            {
                cachedDrive = dk;
                inputGain = std::exp2 (4.0f * dk);
                dryFactor = 1.0f - dk;
            }

            const auto gIn = inputRamp.step (inputGain);
            const auto gDry = driveDryRamp.step (dryFactor);
            const auto gWet = driveWetRamp.step (cachedDrive);

            for (int c = 0; c < numChannels; ++c)
            {
                const auto w = softClip (softClip (softClip (x[(size_t) c] * gIn)));
                x[(size_t) c] = x[(size_t) c] * gDry + w * gWet;
            }
        }
        else
        {
            const auto gIn = inputRamp.at (k);
            const auto gDry = driveDryRamp.at (k);
            const auto gWet = driveWetRamp.at (k);

            for (int c = 0; c < numChannels; ++c)
            {
                const auto w = softClip (softClip (x[(size_t) c] * gIn));
                x[(size_t) c] = x[(size_t) c] * gDry + w * gWet;
            }
        }

        // Crush
        auto levels = crushLevels;

        if (crushDepth != 0.0f)
        {
            const auto bits = 24.0f - 22.999f * std::sqrt (std::sqrt ((1.0f - crushDepth * L) * crushAmount));
            levels = std::exp2 (bits) / 2.0f;
        }

        int ambiguous = 0;

        for (int c = 0; c < numChannels; ++c)
        {
            const auto scaled = std::clamp (x[(size_t) c] * (double) levels, -2147483520.0, 2147483520.0);
            auto q = std::nearbyint (scaled);
            const auto distanceFromMiddle = std::abs (std::abs (scaled - std::floor (scaled)) - 0.5);

            if (1.0 / levels > ambiguityStep && distanceFromMiddle < ambiguityWindow * std::max (1.0, std::abs (scaled)))
            {
                ambiguous |= 1 << c;

                if ((flipCrush & (1 << c)) != 0)
                    q = scaled > q ? q + 1.0 : q - 1.0;
            }

            x[(size_t) c] = q / (double) levels;
        }

        // Downsample
        countdown -= 1.0f;
        bool taken = false;

        if (countdown <= 0.0f)
        {
            float r = downsampleRate;

            if (downsampDepth != 0.0f)
            {
                const auto s = (1.0f - downsampDepth * L) * downsampAmount;
                r = 1.0f / (1.0f + s * s * s * hold);
            }

            countdown = 1.0f / r;
            taken = true;

            for (int c = 0; c < numChannels; ++c)
                held[(size_t) c] = x[(size_t) c];
        }
        else
        {
            for (int c = 0; c < numChannels; ++c)
                x[(size_t) c] = held[(size_t) c];
        }

        if (! taken)
            ambiguous = 0;

        // Filter
        const auto selected = filterType == 1 ? 1 : 0;

        if (filterActive)
        {
            const auto F0 = frequencySmoother[selected].next();
            auto R = resonanceSmoother[selected].next();

            if (resDepth != 0.0f)
                R = (1.0f - resDepth * L) * R;

            double F = F0;

            if (freqDepth != 0.0f)
            {
                const auto l = -freqDepth * L;
                F = (double) (F0 + F0 * l + 20.0f);
            }

            const auto cutoff = std::max (F, 2.0);

            for (int c = 0; c < numChannels; ++c)
            {
                auto& ch = channelState[(size_t) c];
                ch.ladders[selected].setCutoff (cutoff);
                ch.ladders[selected].setResonance (R);
                x[(size_t) c] = ch.filter.processSample (x[(size_t) c], ch.ladders);
            }
        }
        else
        {
            for (int c = 0; c < numChannels; ++c)
            {
                auto& ch = channelState[(size_t) c];
                x[(size_t) c] = ch.filter.processBlockSample (x[(size_t) c], ch.ladders);
            }
        }

        // Dry and wet, then the limiter.
        const auto gWet = outputWetRamp.at (k);
        const auto gDry = outputDryRamp.at (k);

        for (int c = 0; c < numChannels; ++c)
            out[c] = channelState[(size_t) c].limiter.process (x[(size_t) c] * gWet + dry[(size_t) c] * gDry);

        if (k == blockLength - 1)
        {
            if (! filterActive)
                for (int c = 0; c < numChannels; ++c)
                    channelState[(size_t) c].filter.endBlock();
        }

        return ambiguous;
    }

    /** The largest difference between the signal states of two copies (for merging the copies
        that follow both roundings once they meet again). */
    double distanceTo (const ReferenceChain& other) const
    {
        double d = 0.0;

        for (size_t c = 0; c < (size_t) numChannels; ++c)
        {
            d = std::max (d, std::abs (held[c] - other.held[c]));

            for (size_t f = 0; f < 2; ++f)
                for (size_t s = 0; s < 4; ++s)
                    d = std::max (d, std::abs (channelState[c].ladders[f].s[s] - other.channelState[c].ladders[f].s[s]));
        }

        return d;
    }

    // Where a rounding is taken as undecided: the crush input within this fraction of its size
    // from the middle between two steps, for steps larger than ambiguityStep.
    static constexpr double ambiguityWindow = 2.0e-6;
    static constexpr double ambiguityStep = 1.0e-6;

private:
    //==============================================================================
    static double softClip (double x)
    {
        const auto u = x >= 0 ? x * 1.99998 : x * -2.00002;
        const auto p = ((u + 3.0) * u + 6.0) * u;
        return x >= 0 ? p / (p + 12.0) : -p / (p + 12.0);
    }

    static double wrapFraction (double f)
    {
        if (! std::isfinite (f))
            return 0.0;

        const auto w = f - std::floor (f);
        return w < 1.0 ? w : 0.0;
    }

    static void divisionFraction (int index, int& n, int& d)
    {
        static const int table[33][2] = {
            { 24, 1 }, { 16, 1 }, { 32, 3 }, { 12, 1 }, { 8, 1 }, { 16, 3 }, { 6, 1 }, { 4, 1 }, { 8, 3 },
            { 3, 1 }, { 2, 1 }, { 4, 3 }, { 3, 2 }, { 1, 1 }, { 2, 3 }, { 3, 4 }, { 1, 2 }, { 1, 3 },
            { 3, 8 }, { 1, 4 }, { 2, 12 }, { 3, 16 }, { 1, 8 }, { 2, 24 }, { 3, 32 }, { 1, 16 }, { 2, 48 },
            { 3, 64 }, { 1, 32 }, { 1, 48 }, { 3, 128 }, { 1, 64 }, { 1, 96 } };

        if (index < 0 || index > 32)
            index = 19;

        n = table[index][0];
        d = table[index][1];
    }

    float divisionPeriod() const
    {
        const auto beats = (float) timeSigDenominator * (float) divisionNumerator / (float) std::max (divisionDenominator, 1);
        return beats * 60.0f / (float) std::max (bpm, 1.0);
    }

    //==============================================================================
    // The LFO: five tables read with linear interpolation, a glide to 0 at rate 0.
    struct LfoTables
    {
        LfoTables();
        std::array<std::array<float, 1025>, 5> values {}, differences {};
    };

    static const LfoTables& lfoTables()
    {
        static const LfoTables t;
        return t;
    }

    void setLfoShape (int s)
    {
        if (s == lfoShape)
            return;

        lfoShape = s;
        tableShape = (s >= 1 && s <= 4) ? s : 0;
    }

    void setLfoRate (float hz)
    {
        if (hz == lfoRate)
            return;

        lfoRate = hz;

        if (hz != lfoFrequency)
        {
            lfoFrequency = hz;
            lfoPhaseIncrement = (double) (hz * lfoStepPerHertz);
        }

        if (hz == 0.0f)
        {
            glide.setTarget (0.0f);
            wasZero = true;
        }
        else if (wasZero)
        {
            gliding = true;
            glide.setTarget (lastLfoValue);
            wasZero = false;
        }
    }

    float nextLfoValue()
    {
        if (lfoRate == 0.0f)
            return glide.next();

        if (gliding)
        {
            const auto v = glide.next();

            if (v == lastLfoValue)
                gliding = false;

            return v;
        }

        const auto k = std::clamp ((int) std::floor (lfoPhase), 0, 1024);
        const auto& t = lfoTables();
        const auto v = t.values[(size_t) tableShape][(size_t) k] + (float) (lfoPhase - k) * t.differences[(size_t) tableShape][(size_t) k];
        lastLfoValue = v;
        lfoPhase += lfoPhaseIncrement;

        if (lfoPhase >= 1024.0)
            lfoPhase -= 1024.0;
        else if (lfoPhase < 0.0)
            lfoPhase += 1024.0;

        if (! (lfoPhase >= 0.0 && lfoPhase < 1024.0))
            lfoPhase = wrapFraction (lfoPhase / 1024.0) * 1024.0;

        return v;
    }

    void makeLfoSmoothing (double fs, double frequency)
    {
        const auto n = 1.0 / std::tan (3.14159265358979323846 * frequency / fs);
        const auto nSquared = n * n;
        const auto q = 1.0 / std::sqrt (2.0);
        const auto c1 = 1.0 / (1.0 + 1.0 / q * n + nSquared);
        const auto a = 1.0 / 1.0;
        smoothing[0] = (float) (c1 * a);
        smoothing[1] = (float) (c1 * 2.0 * a);
        smoothing[2] = (float) (c1 * a);
        smoothing[3] = (float) (c1 * 2.0 * (1.0 - nSquared) * a);
        smoothing[4] = (float) (c1 * (1.0 - 1.0 / q * n + nSquared) * a);
    }

    float lfoSmoothingStep (float in)
    {
        const auto out = smoothing[0] * in + smoothingV1;
        smoothingV1 = smoothing[1] * in - smoothing[3] * out + smoothingV2;
        smoothingV2 = smoothing[2] * in - smoothing[4] * out;

        if (frameIndex == blockLength)
        {
            if (! (smoothingV1 < -1.0e-8f || smoothingV1 > 1.0e-8f)) smoothingV1 = 0.0f;
            if (! (smoothingV2 < -1.0e-8f || smoothingV2 > 1.0e-8f)) smoothingV2 = 0.0f;
        }

        return out;
    }

    //==============================================================================
    // A value that glides to a target, written from what a move looks like from outside. A move
    // from s to t goes in equal steps along the line s + k x step: the step is (t - s) / steps,
    // or the minimum step towards t when that is smaller. Read a block at a time (the filter's
    // smoothers, 128 steps), a move shows round(|t - s| / |step|) - 1 values on that line and then
    // t; read a value at a time (the LFO's glide, 512 steps of at least 0.01), t comes at the
    // first step that leaves at most one step to go. A target within the minimum step of the old
    // one is taken at once, and so is one within the minimum step of the value reached, although
    // the next move then starts from that value.
    struct Smoother
    {
        enum class Reading { blockwise, valueByValue };

        Smoother (int numSteps, float minimumStepToUse, Reading readingToUse)
            : steps (numSteps), minimumStep (minimumStepToUse), reading (readingToUse) {}

        void setTarget (float newTarget)
        {
            if (newTarget == target)
                return;

            from = valueReached();
            const auto jump = std::abs (newTarget - target) <= minimumStep;
            target = newTarget;
            taken = 0;
            length = 0;

            if (jump)
                from = target;

            const auto distance = std::abs ((double) target - (double) from);

            if (distance <= minimumStep)
                return;

            step = (target - from) / (float) steps;

            if (std::abs (step) < minimumStep)
                step = target > from ? minimumStep : -minimumStep;

            const auto stepsToTarget = distance / std::abs ((double) step);
            length = reading == Reading::blockwise ? (int) std::nearbyint (stepsToTarget)
                                                   : (int) std::ceil (stepsToTarget - 1.0);
            length = std::max (length, 1);
        }

        // The value of the next step (one sample frame).
        float next()
        {
            if (taken < length)
                ++taken;

            return isMoving() ? from + (float) taken * step : target;
        }

        bool isMoving() const       { return taken < length; }

        // Where the next move starts: the last value on the line, the target once a move has
        // come to it, and where the value rested when the target came within the minimum step.
        float valueReached() const
        {
            if (length == 0)
                return from;

            return isMoving() ? from + (float) taken * step : target;
        }

        int steps;
        float minimumStep;
        Reading reading;
        float from = 0.0f, target = 0.0f, step = 0.0f;
        int taken = 0, length = 0;
    };

    //==============================================================================
    // A gain that moves to a target linearly over a block (beginBlock, then at), or by
    // 1/256 of the remaining distance per frame (step).
    struct Ramp
    {
        bool arrivedAt (float t) const       { return std::abs (gain - t) < 0.00001f; }

        void beginBlock (int n, float target)
        {
            blockTarget = target;
            length = n;

            if (arrivedAt (target))
            {
                mode = constant;
                gain = target;
                return;
            }

            if (n >= 256)
            {
                mode = rampThenConstant;
                start = gain;
                delta = (target - gain) / 256.0f;
                gain = target;
                return;
            }

            const auto endGain = gain + (target - gain) * (float) n / 256.0f;
            mode = endGain == gain ? constant : linear;
            start = gain;
            delta = (endGain - gain) / (float) n;
            blockTarget = gain;
            gain = endGain;
        }

        float at (int i) const
        {
            switch (mode)
            {
                case rampThenConstant: return i < 256 ? start + (float) i * delta : blockTarget;
                case linear:           return start + (float) i * delta;
                default:               return blockTarget;
            }
        }

        float step (float target)
        {
            const bool arrived = arrivedAt (target);
            const auto next = gain == target ? target : gain + (target - gain) / 256.0f;
            gain = arrived ? target : next;
            return next;
        }

        enum Mode { constant, rampThenConstant, linear };
        Mode mode = constant;
        float gain = 1.0f, start = 1.0f, delta = 0.0f, blockTarget = 1.0f;
        int length = 0;
    };

    //==============================================================================
    // The ladder filters in double precision.
    struct Ladder
    {
        explicit Ladder (bool highPass) : isHighPass (highPass) {}

        void prepare (float fs)
        {
            sampleRate = fs;
            nyquist = fs / 2.0f;
            cutoff = std::min ((double) requestedCutoff, (double) nyquist);
            updateCutoff();
            reset();
        }

        void reset()                { s = {}; }

        void setCutoff (double f)
        {
            if ((float) f == requestedCutoff && f == requestedExact)
                return;

            requestedCutoff = (float) f;
            requestedExact = f;
            cutoff = std::min (f, (double) nyquist);
            updateCutoff();
        }

        void setResonance (float r)
        {
            k = 3.99999 * (double) r;
        }

        void updateCutoff()
        {
            const auto angle = sampleRate > 0.0f ? 3.14159265358979323846 * cutoff / (double) sampleRate : 0.0;
            const auto g = 2.0 * std::tan (angle);
            G = g / (g + 2.0);
            a = (g - 2.0) / (g + 2.0);
        }

        double process (double x)
        {
            const auto u = x / (1.0 + k);
            return (1.0 + k) * (isHighPass ? highPass (u) : lowPass (u));
        }

        double lowPass (double u)
        {
            const auto y = ((((s[0] + u) * G + s[1]) * G + s[2]) * G + s[3]) / (1.0 + k * G * G * G * G);
            const auto v = (u - k * y) * G;
            const auto t1 = s[0] + v;     s[0] = softClip (v - a * t1);
            const auto t2 = s[1] + G * t1; s[1] = G * t1 - a * t2;
            const auto t3 = s[2] + G * t2; s[2] = softClip (G * t2 - a * t3);
            s[3] = G * t3 - a * y;
            return y;
        }

        double highPass (double u)
        {
            const auto h = 1.0 - G;
            const auto y = ((((h * u - s[0]) * h - s[1]) * h - s[2]) * h - s[3]) / (1.0 + k * h * h * h * h);
            const auto e = u - k * y;
            const auto t1 = G * e + s[0];  s[0] = softClip (G * e - a * t1);  const auto h1 = e - t1;
            const auto t2 = G * h1 + s[1]; s[1] = G * h1 - a * t2;            const auto h2 = h1 - t2;
            const auto t3 = G * h2 + s[2]; s[2] = softClip (G * h2 - a * t3); const auto h3 = h2 - t3;
            const auto t4 = G * h3 + s[3]; s[3] = G * h3 - a * t4;
            return y;
        }

        bool isHighPass;
        float sampleRate = 0.0f, nyquist = 0.0f, requestedCutoff = 0.0f;
        double requestedExact = 0.0, cutoff = 0.0, G = 0.0, a = -1.0, k = 0.0;
        std::array<double, 4> s {};
    };

    using Ladders = std::array<Ladder, 2>;

    //==============================================================================
    // Two filters, one active: a change of filter cross-fades over 256 samples, switching off
    // and on fades between the filtered and the plain signal over 256 samples.
    struct Switchable
    {
        void setActive (int index, Ladders& ladders)
        {
            if (index == active)
                return;

            previous = active;
            active = index;
            switchCount = 0;
            switching = true;
            ladders[(size_t) active].reset();
        }

        void setEnabled (bool on)
        {
            if (on == enabled)
                return;

            if (on)
                bypassed = false;

            enabled = on;
            fadeCount = 0;
            fading = true;
        }

        void advanceFade (int n)
        {
            fadeCount += n;

            if (fadeCount < 256)
                return;

            fadeCount = 0;
            fading = false;

            if (! enabled)
                bypassed = true;
        }

        double processSample (double x, Ladders& ladders)
        {
            double y;

            if (switching)
            {
                const auto w = (float) switchCount * (1.0f / 256.0f);
                const auto p = ladders[(size_t) previous].process (x);
                const auto b = ladders[(size_t) active].process (x);
                y = p + (b - p) * w;

                if (++switchCount >= 256)
                {
                    switching = false;
                    switchCount = 0;
                }
            }
            else
            {
                y = ladders[(size_t) active].process (x);
            }

            if (fading)
            {
                // One step of 1/256 of the remaining distance of the weight.
                const auto target = enabled ? 1.0f : 0.0f;
                float g;

                if (fadeGain == target)
                    g = target;
                else
                {
                    g = fadeGain + (target - fadeGain) / 256.0f;
                    fadeGain = std::abs (fadeGain - target) < 0.00001f ? target : g;
                }

                y = x + (y - x) * g;
                advanceFade (1);
            }

            return y;
        }

        // The block path, one sample at a time: beginBlock fixes the block's fade.
        void beginBlock (int n)
        {
            blockBypassed = bypassed;
            blockFading = fading;
            blockIndex = 0;
            blockLength = n;

            if (blockBypassed || ! blockFading)
                return;

            const auto target = enabled ? 1.0f : 0.0f;
            fadeStart = fadeGain;
            fadeDelta = (target - fadeGain) / 256.0f;
            fadeTarget = target;
            fadeWhole = fadeGain == target || n >= 256;
        }

        double processBlockSample (double x, Ladders& ladders)
        {
            const auto i = blockIndex++;

            if (blockBypassed)
                return x;

            double y;

            if (switching)
            {
                const auto w = (float) switchCount * (1.0f / 256.0f);
                const auto p = ladders[(size_t) previous].process (x);
                const auto b = ladders[(size_t) active].process (x);
                y = p + (b - p) * w;

                if (++switchCount >= 256)
                {
                    switching = false;
                    switchCount = 0;
                }
            }
            else
            {
                y = ladders[(size_t) active].process (x);
            }

            if (blockFading)
            {
                float g;

                if (fadeStart == fadeTarget)
                    g = fadeTarget;
                else if (fadeWhole)
                    g = i < 256 ? fadeStart + (float) i * fadeDelta : fadeTarget;
                else
                    g = fadeStart + (float) i * fadeDelta;

                y = y * g + x * (1.0f - g);
            }

            return y;
        }

        void endBlock()
        {
            if (blockBypassed || ! blockFading)
                return;

            if (fadeStart == fadeTarget || fadeWhole)
                fadeGain = fadeTarget;
            else
            {
                fadeGain += (float) blockLength * fadeDelta;

                if (std::abs (fadeGain - fadeTarget) < 0.00001f)
                    fadeGain = fadeTarget;
            }

            advanceFade (blockLength);
        }

        int active = 0, previous = 0, switchCount = 0, fadeCount = 0;
        bool switching = false, enabled = true, fading = true, bypassed = false;
        float fadeGain = 1.0f;

        bool blockBypassed = false, blockFading = false, fadeWhole = false;
        float fadeStart = 1.0f, fadeDelta = 0.0f, fadeTarget = 1.0f;
        int blockIndex = 0, blockLength = 0;
    };

    //==============================================================================
    // The output's safety limiter, one sample at a time, in the order of its three steps: the
    // level at or above the threshold (attack), under it (hold, then release), then the gain.
    struct Limiter
    {
        double process (double x)
        {
            const auto level = std::abs (x);

            if (level >= threshold)
            {
                holdCounter = 0;

                if (level > peak)
                {
                    peak = (float) level;
                    targetGain = 0.99f / (float) level;
                }

                step = (targetGain - gain) * attackCoefficient;
            }
            else if (level < threshold)
            {
                if (gain == 1.0f)
                {
                    step = (targetGain - gain) * attackCoefficient;
                }
                else
                {
                    holdCounter += 1;

                    if (holdCounter == holdSamples)
                    {
                        peak = threshold;
                        holdCounter = 0;
                        targetGain = 1.0f;
                        step = (1.0f - gain) * releaseCoefficient;
                    }
                }
            }

            // The step acts for this sample only.
            gain += step;
            const auto y = x * (double) gain;

            if (std::abs (gain - targetGain) <= 0.0001f)
                gain = targetGain;

            step = 0.0f;
            return y;
        }

        static constexpr float threshold = 4.0f, attackCoefficient = 1.0f / 64.0f, releaseCoefficient = 1.0f / 256.0f;
        static constexpr int holdSamples = 4096;
        int holdCounter = 0;
        float targetGain = 1.0f, step = 0.0f, gain = 1.0f, peak = 0.0f;
    };

    struct Channel
    {
        Ladders ladders { Ladder (false), Ladder (true) };
        Switchable filter;
        Limiter limiter;
    };

    //==============================================================================
    int numChannels;
    float sampleRate = 0.0f;
    int blockLength = 0, frameIndex = 0;

    // Parameters as the audio thread reads them.
    float dryGain = 0.0f, wetGain = 0.0f;
    bool dryMuted = false, wetMuted = false;
    float driveAmount = 0.0f, driveDepth = 0.0f, crushAmount = 0.0f, crushDepth = 0.0f;
    float downsampAmount = 0.0f, downsampDepth = 0.0f, freqDepth = 0.0f, resDepth = 0.0f;
    bool filterActive = true;
    int filterType = 0;
    std::array<float, 2> latestFrequency {}, latestResonance {};
    bool syncMode = false;
    int waveform = 0, divisionNumerator = 1, divisionDenominator = 4;
    double bpm = 120.0;
    int timeSigDenominator = 4;
    float rate = 0.0f;

    // LFO
    int lfoShape = 0, tableShape = 0;
    float lfoRate = -1.0f, lfoFrequency = 0.0f, lfoStepPerHertz = 0.0f, lastLfoValue = 0.0f, lastLfoRate = 0.0f;
    double lfoPhase = 0.0, lfoPhaseIncrement = 0.0;
    bool gliding = false, wasZero = false, modulated = false;

    Smoother glide { 512, 0.01f, Smoother::Reading::valueByValue };

    std::array<float, 5> smoothing {};
    float smoothingV1 = 0.0f, smoothingV2 = 0.0f;

    // Drive
    bool drivePerSample = false;
    float cachedDrive = 0.0f, dryFactor = 1.0f, inputGain = 1.0f;
    Ramp inputRamp, driveDryRamp, driveWetRamp;

    // Crush and downsample
    float crushBits = 24.0f, crushLevels = 8388608.0f;
    float hold = 0.0f, downsampleRate = 1.0f, countdown = 1.0f;
    std::array<double, maxChannels> held {};

    // Filter
    std::array<Smoother, 2> frequencySmoother { Smoother (128, 1.0f, Smoother::Reading::blockwise),
                                                Smoother (128, 1.0f, Smoother::Reading::blockwise) };
    std::array<Smoother, 2> resonanceSmoother { Smoother (128, 0.01f, Smoother::Reading::blockwise),
                                                Smoother (128, 0.01f, Smoother::Reading::blockwise) };
    std::array<Channel, maxChannels> channelState;

    // Output
    Ramp outputWetRamp, outputDryRamp;
};


inline ReferenceChain::LfoTables::LfoTables()
{
    for (int s = 0; s < 5; ++s)
    {
        for (int i = 0; i < 1024; ++i)
        {
            double v;

            switch (s)
            {
                case 1:  v = i < 512 ? 1.0 : 0.0; break;
                case 2:  v = i < 256 ? 0.5 + i / 512.0 : i < 512 ? 1.0 - (i - 256) / 512.0
                           : i < 768 ? 0.5 - (i - 512) / 512.0 : (i - 768) / 512.0; break;
                case 3:  v = i / 1023.0; break;
                case 4:  v = 1.0 - i / 1023.0; break;
                default: v = 0.5 + 0.5 * std::sin (2.0 * 3.14159265358979323846 * i / 1024.0); break;
            }

            values[(size_t) s][(size_t) i] = 0.0f + (float) v * (1.0f - 0.0f);
        }

        values[(size_t) s][1024] = values[(size_t) s][0];

        for (int i = 0; i < 1024; ++i)
            differences[(size_t) s][(size_t) i] = values[(size_t) s][(size_t) i + 1] - values[(size_t) s][(size_t) i];

        differences[(size_t) s][1024] = differences[(size_t) s][0];
    }
}

//==============================================================================
/** Follows a chain's output with the reference, frame by frame. Where the crush stage's
    rounding is undecided it follows both choices, keeps the copies whose output stays within
    the tolerance and merges copies that have met again. */
class ReferenceFollower
{
public:
    ReferenceFollower (double sampleRate, int numChannels, const ReferencePatch& patch)
        : channels (numChannels)
    {
        copies.push_back ({ ReferenceChain (sampleRate, numChannels, patch) });
    }

    void setPatch (const ReferencePatch& patch)
    {
        for (auto& c : copies)
            c.chain.setPatch (patch);
    }

    void beginBlock (int n, const ReferencePosition* position)
    {
        for (auto& c : copies)
            c.chain.beginBlock (n, position);
    }

    /** Returns false when no copy of the reference comes within the tolerance of the output;
        worstError then says by how much the nearest missed. */
    bool followFrame (const double* in, const double* chainOutput, double tolerance)
    {
        next.clear();
        worstError = 1.0e300;

        for (auto& copy : copies)
        {
            before = copy.chain;
            double out[ReferenceChain::maxChannels] {};
            const auto ambiguous = copy.chain.processFrame (in, out);
            consider (copy.chain, copy.score, out, chainOutput, tolerance);

            for (int flip = 1; flip < (1 << channels); ++flip)
            {
                if ((flip & ambiguous) != flip)
                    continue;

                auto alternative = before;
                alternative.processFrame (in, out, flip);
                consider (alternative, copy.score, out, chainOutput, tolerance);
            }
        }

        if (next.empty())
            return false;

        // The copies that have followed the output most closely of late first; those that have
        // met again are one.
        std::sort (next.begin(), next.end(), [] (const Copy& a, const Copy& b) { return a.score < b.score; });
        copies.clear();

        for (auto& candidate : next)
        {
            const bool duplicate = std::any_of (copies.begin(), copies.end(),
                                                [&] (const Copy& c) { return c.chain.distanceTo (candidate.chain) < 1.0e-10; });

            if (! duplicate && copies.size() < maxCopies)
                copies.push_back (candidate);
        }

        maxCopiesSeen = std::max (maxCopiesSeen, copies.size());
        return true;
    }

    double worstError = 0.0;
    size_t maxCopiesSeen = 1;

private:
    struct Copy
    {
        ReferenceChain chain;
        double score = 0.0;
    };

    void consider (const ReferenceChain& chain, double score, const double* out, const double* chainOutput, double tolerance)
    {
        double error = 0.0;

        for (int c = 0; c < channels; ++c)
            error = std::max (error, std::abs (out[c] - chainOutput[c]));

        worstError = std::min (worstError, error);

        if (error <= tolerance)
            next.push_back ({ chain, 0.99 * score + error });
    }

    static constexpr size_t maxCopies = 8;
    int channels;
    std::vector<Copy> copies, next;
    ReferenceChain before { 48000.0, 1, {} };
};

} // namespace movra_test
