// The processor's signal chain: preparing, and processing a block from the host's position to
// the dry/wet stage.
#include "MovraProcessor.h"

#include "BitCrusher.h"

#include <cmath>
#include <cstring>

namespace
{
    constexpr float minimumModulatedCutoff = 2.0f;
    constexpr float lfoSmoothingFrequency = 1000.0f;

    /** 2^x for x in [0, 4], within a few units in the last place, without a call or a branch,
        so that a loop of them runs four at a time: 2^n for the nearest whole n through the
        exponent bits, times 2^f for the rest f in [-0.5, 0.5] from its series to the 7th power. */
    inline float exp2InDriveRange (float x) noexcept
    {
        const auto n = (int) (x + 0.5f);
        const auto f = (x - (float) n) * 0.69314718f;
        const auto series = 1.0f + f * (1.0f + f * (1.0f / 2.0f + f * (1.0f / 6.0f + f * (1.0f / 24.0f
                          + f * (1.0f / 120.0f + f * (1.0f / 720.0f + f * (1.0f / 5040.0f)))))));
        const auto exponentBits = (n + 127) << 23;
        float scale;
        std::memcpy (&scale, &exponentBits, sizeof (scale));
        return series * scale;
    }
}

//==============================================================================
void MovraProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    numInputChannels = getTotalNumInputChannels();
    numOutputChannels = getTotalNumOutputChannels();
    ensureWorkBuffers (maximumBlockSize);

    const auto fs = (float) juce::jmax (newSampleRate, 1.0);

    if (fs != sampleRate)
    {
        sampleRate = fs;

        // Kept under the Nyquist frequency, so that absurdly low rates cannot make it unstable.
        const auto smoothingFrequency = juce::jmin ((double) lfoSmoothingFrequency, 0.49 * fs);
        lfoSmoothingCoefficients = juce::IIRCoefficients::makeLowPass (fs, smoothingFrequency, 1.0 / std::sqrt (2.0));
        lfoSmoothing.setCoefficients (lfoSmoothingCoefficients);

        for (auto& f : filters)
            f.prepare (fs, maximumBlockSize);
    }

    lfo.table.setSampleRate (fs);
    lfo.randomSource.setSampleRate (fs);

    downsampler.reserveChannels (maxChannels);

    resetDsp();
}

void MovraProcessor::ensureWorkBuffers (int numSamples)
{
    if (numSamples <= workCapacity)
        return;

    // The contents need not survive: every block writes these before reading them.
    workCapacity = 2 * numSamples;
    dryBuffer.setSize (maxChannels, workCapacity);
    driveBuffer.setSize (maxChannels, workCapacity);
    lfoBuffer.setSize (maxChannels, workCapacity);
    modulationBuffer.setSize (maxChannels, workCapacity);
}

void MovraProcessor::resetDsp()
{
    lfoSmoothing.reset();

    for (auto& f : filters)
        f.reset();

    downsampler.countdown = 1.0f;
}

//==============================================================================
void MovraProcessor::processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();

    // One channel count for every stage: the block's channels, at most two.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), maxChannels);

    // Read once, so that a change made meanwhile on another thread cannot make one stage use
    // an LFO signal that was not computed for this block.
    const auto settings = readBlockSettings();

    ensureWorkBuffers (numSamples);
    readHostPosition();
    startOutputOnlyChannels (buffer, numChannels, numSamples);

    if (processSteadyBlock (buffer, numSamples, numChannels, settings))
        return;

    copyDrySignal (buffer, numChannels, numSamples);

    if (settings.isAnyModulationActive())
        computeLfo (numSamples);

    processDrive (buffer, numSamples, numChannels, settings);
    processCrush (buffer, numSamples, numChannels, settings);
    processDownsample (buffer, numSamples, numChannels, settings);
    processFilter (buffer, numSamples, numChannels, settings);

    dryWet->processChannels (dryBuffer, buffer, numSamples, numChannels);
}

bool MovraProcessor::processSteadyBlock (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                                         const BlockSettings& settings)
{
    // A block where nothing moves and only the crush, the filter and the mix have work: no
    // modulation, no drive (its gains at rest), no downsampling, a filter with settled
    // coefficients and no fade, dry and wet gains at rest. The filter then does the crush and
    // the mix on the way, the same arithmetic as the stages one after the other.
    if (numSamples < 1 || numChannels < 1 || settings.isAnyModulationActive() || ! settings.filterActive
         || settings.drive != 0.0f || cachedDrive != 0.0f
         || ! (inputRamp.isAt (inputGain) && dryRamp.isAt (dryFactor) && wetRamp.isAt (0.0f))
         || settings.downsamp != 0.0f || downsampler.countdown > 1.0f
         || ! isFilterSteady (numChannels))
        return false;

    for (int c = 0; c < numChannels; ++c)
        if (filters[(size_t) c].getActiveIndex() != settings.filterType)
            return false;

    const bool highPassSelected = settings.filterType == 1;
    auto& frequency = highPassSelected ? hipassFreq : lowpassFreq;
    auto& resonance = highPassSelected ? hipassRes : lowpassRes;
    frequency.smoother.setTarget (frequency.latest.load());
    resonance.smoother.setTarget (resonance.latest.load());

    float wetGainToUse = 0.0f, dryGainToUse = 0.0f;

    if (! (frequency.smoother.finished && resonance.smoother.finished)
         || ! dryWet->getSteadyGains (wetGainToUse, dryGainToUse))
        return false;

    updateCrushLevels (settings.crush);

    // The downsampler takes every sample: it ends holding the last crushed one.
    downsampler.rate = 1.0f;
    downsampler.countdown = 1.0f;

    for (int c = 0; c < numChannels; ++c)
        downsampler.held[c] = BitCrusher::quantise (buffer.getSample (c, numSamples - 1), crushLevels);

    const auto cutoff = juce::jmax (frequency.smoother.target, minimumModulatedCutoff);
    const auto res = resonance.smoother.target;
    const auto type = highPassSelected ? StereoLadder::Type::highPass : StereoLadder::Type::lowPass;
    const auto limitedCutoff = juce::jmin (cutoff, sampleRate / 2.0f);

    updateSteadyWeights (type, limitedCutoff, res);

    float states[2][4] {};
    float* left = buffer.getWritePointer (0);
    float* right = prepareSecondLane (buffer, numSamples, numChannels, highPassSelected, states);

    StereoLadder::Surroundings surroundings;
    surroundings.inputLevels = crushLevels;
    surroundings.wetGain = wetGainToUse;
    surroundings.dryGain = dryGainToUse;
    StereoLadder::process (*steadyWeights, states, left, right, numSamples, surroundings);

    storeFilterStates (numChannels, highPassSelected, states, cutoff, res);
    dryWet->limitChannels (buffer, numSamples, numChannels, surroundings.peak);
    return true;
}

float* MovraProcessor::prepareSecondLane (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                                          bool highPassSelected, float (&states)[2][4])
{
    for (int c = 0; c < numChannels; ++c)
    {
        if (highPassSelected)
            highPass[(size_t) c]->getState (states[c]);
        else
            lowPass[(size_t) c]->getState (states[c]);
    }

    if (numChannels > 1)
        return buffer.getWritePointer (1);

    // One channel: the second lane runs on a copy, and its result is left unused.
    auto* left = buffer.getWritePointer (0);
    auto* right = driveBuffer.getWritePointer (1);
    std::copy (left, left + numSamples, right);
    std::copy (states[0], states[0] + 4, states[1]);
    return right;
}

void MovraProcessor::storeFilterStates (int numChannels, bool highPassSelected, const float (&states)[2][4],
                                        float cutoff, float res)
{
    // The filters keep the last coefficients and the states, for a later fade or change of
    // filter, which runs them one sample at a time.
    for (int c = 0; c < numChannels; ++c)
    {
        if (highPassSelected)
        {
            highPass[(size_t) c]->setCutoff (cutoff);
            highPass[(size_t) c]->setResonance (res);
            highPass[(size_t) c]->setState (states[c]);
        }
        else
        {
            lowPass[(size_t) c]->setCutoff (cutoff);
            lowPass[(size_t) c]->setResonance (res);
            lowPass[(size_t) c]->setState (states[c]);
        }
    }
}

void MovraProcessor::startOutputOnlyChannels (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    // A host hands output-only channels over with whatever they held before (the last block's
    // output, or memory never written): they start from the first input channel instead, or
    // from silence when there is no input at all.
    const auto numInputs = juce::jmin (numInputChannels, numChannels);

    for (int c = numInputs; c < numChannels; ++c)
    {
        if (numInputs > 0)
            buffer.copyFrom (c, 0, buffer, 0, 0, numSamples);
        else
            buffer.clear (c, 0, numSamples);
    }
}

void MovraProcessor::readHostPosition()
{
    auto* playHead = getPlayHead();

    if (playHead == nullptr)
        return;

    juce::AudioPlayHead::CurrentPositionInfo info;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    if (! playHead->getCurrentPosition (info))
        return;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    lfoTempoSync.position = info;
    lfoTempoSync.hostBpm.exchange (info.bpm);
    lfoTempoSync.hostTimeSigNumerator.exchange (info.timeSigNumerator);
    lfoTempoSync.hostTimeSigDenominator.exchange (info.timeSigDenominator);
    updateLfoTempoSync (false);

    position = info;

    if (! position.isPlaying)
        return;

    previousTime = lastTime;
    lastTime = position.timeInSamples;
    previousBpm = lastBpm;
    lastBpm = position.bpm;

    if (! isTransportJump (lastTime - previousTime))
        return;

    const bool liveTempoChange = hostType.isAbletonLive() && lastBpm != previousBpm;

    if (! liveTempoChange && ! hostType.isLogic())
        resetDsp();
}

bool MovraProcessor::isTransportJump (juce::int64 delta) const noexcept
{
    const auto threshold = 2 * (juce::int64) workCapacity;
    return delta > threshold || (delta < -threshold && ! position.isLooping);
}

MovraProcessor::BlockSettings MovraProcessor::readBlockSettings() const noexcept
{
    return { driveAmount.load(), driveModDepthAmount.load(), crushAmount.load(), crushModDepthAmount.load(),
             downsampAmount.load(), downsampModDepthAmount.load(),
             filterFreqModDepthAmount.load(), filterResModDepthAmount.load(),
             filterActive.load(), filterTypeIndex.load() };
}

bool MovraProcessor::BlockSettings::isAnyModulationActive() const noexcept
{
    return driveModDepth != 0.0f || crushModDepth != 0.0f || downsampModDepth != 0.0f
        || filterFreqModDepth != 0.0f || filterResModDepth != 0.0f;
}

void MovraProcessor::copyDrySignal (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    for (int c = 0; c < numChannels; ++c)
        dryBuffer.copyFrom (c, 0, buffer, c, 0, numSamples);
}

void MovraProcessor::computeLfo (int numSamples)
{
    auto* L = lfoBuffer.getWritePointer (0);

    lfo.setShape (waveformCode.load());

    const auto rate = lfoTempoSync.rate.load();

    if (rate != lastLfoRate)
    {
        lastLfoRate = rate;
        lfo.setRate (rate);
    }

    if (syncMode.load() && position.isPlaying)
    {
        const auto beats = (float) lfoTempoSync.timeSigDenominator.load() * (float) lfoTempoSync.numerator.load()
                         / (float) juce::jmax (lfoTempoSync.denominator.load(), 1);
        const auto x = position.ppqPosition / (double) beats;

        // Counted from the host's position 0, also before it (a count-in): the fraction is
        // brought into [0, 1) so the phase continues the same cycle backwards.
        auto fraction = x - std::floor (x);
        lfo.setPhase ((float) (fraction < 1.0 ? fraction : 0.0));
    }

    lfo.processBlock (L, numSamples);
    lfoSmoothing.processSamples (L, numSamples);

    for (int k = 0; k < numSamples; ++k)
        L[k] = juce::jlimit (0.0f, 1.0f, L[k]);
}

//==============================================================================
void MovraProcessor::processDrive (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                                   const BlockSettings& settings)
{
    if (settings.driveModDepth == 0.0f)
        processDriveBlock (buffer, numSamples, numChannels, settings.drive);
    else
        processDrivePerSample (buffer, numSamples, numChannels, settings.drive, settings.driveModDepth);
}

void MovraProcessor::processDriveBlock (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels, float amount)
{
    if (amount != cachedDrive)
    {
        cachedDrive = amount;
        inputGain = std::pow (16.0f, amount);
        dryFactor = 1.0f - amount;
    }

    // No drive, and every gain where it goes: the signal passes as it is (x 1 + shaped x 0).
    if (cachedDrive == 0.0f && inputRamp.isAt (inputGain) && dryRamp.isAt (dryFactor) && wetRamp.isAt (0.0f))
        return;

    juce::AudioBuffer<float> saturated (driveBuffer.getArrayOfWritePointers(), numChannels, numSamples);
    juce::AudioBuffer<float> channels (buffer.getArrayOfWritePointers(), numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        saturated.copyFrom (c, 0, channels, c, 0, numSamples);

    inputRamp.applyToBuffer (saturated, numSamples, inputGain);

    for (int c = 0; c < numChannels; ++c)
        shaper.processSamples (saturated.getWritePointer (c), numSamples, 2);

    dryRamp.applyToBuffer (channels, numSamples, dryFactor);
    wetRamp.applyToBuffer (saturated, numSamples, cachedDrive);

    for (int c = 0; c < numChannels; ++c)
        channels.addFrom (c, 0, saturated, c, 0, numSamples);
}

void MovraProcessor::processDrivePerSample (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                                            float amount, float depth)
{
    const auto* L = lfoBuffer.getReadPointer (0);
    auto* gainIn = modulationBuffer.getWritePointer (0);
    auto* gainDry = modulationBuffer.getWritePointer (1);
    auto* gainWet = lfoBuffer.getWritePointer (1);

    // The three gains first, one frame after the other: each moves by 1/256 of its distance to
    // a target that follows the LFO. The targets come first, all frames at once, so that the
    // ramps' loop calls no function and keeps its gains in registers. The LFO is in [0, 1], so
    // the drive stays in [0, amount].
    for (int k = 0; k < numSamples; ++k)
    {
        const auto dk = amount - L[k] * depth * amount;
        gainIn[k] = exp2InDriveRange (4.0f * dk);
        gainDry[k] = 1.0f - dk;
        gainWet[k] = dk;
    }

    if (numSamples > 0)
    {
        cachedDrive = gainWet[numSamples - 1];
        inputGain = gainIn[numSamples - 1];
        dryFactor = gainDry[numSamples - 1];
    }

    auto in = inputRamp, dry = dryRamp, wet = wetRamp;

    if (in.hasPowerOfTwoSteps() && in.steps == dry.steps && in.steps == wet.steps)
    {
        const auto inverseSteps = 1.0f / (float) in.steps;

        for (int k = 0; k < numSamples; ++k)
        {
            gainIn[k] = in.nextStepGain (gainIn[k], inverseSteps);
            gainDry[k] = dry.nextStepGain (gainDry[k], inverseSteps);
            gainWet[k] = wet.nextStepGain (gainWet[k], inverseSteps);
        }
    }
    else
    {
        for (int k = 0; k < numSamples; ++k)
        {
            gainIn[k] = in.nextStepGain (gainIn[k]);
            gainDry[k] = dry.nextStepGain (gainDry[k]);
            gainWet[k] = wet.nextStepGain (gainWet[k]);
        }
    }

    inputRamp = in;
    dryRamp = dry;
    wetRamp = wet;

    // ...then each channel: y = x gDry + S(S(S(x gIn))) gWet.
    for (int c = 0; c < numChannels; ++c)
    {
        auto* x = buffer.getWritePointer (c);
        auto* w = driveBuffer.getWritePointer (c);

        for (int k = 0; k < numSamples; ++k)
            w[k] = x[k] * gainIn[k];

        shaper.processSamples (w, numSamples, 3);

        for (int k = 0; k < numSamples; ++k)
            x[k] = x[k] * gainDry[k] + w[k] * gainWet[k];
    }
}

//==============================================================================
void MovraProcessor::processCrush (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                                   const BlockSettings& settings)
{
    const auto amount = settings.crush;
    const auto depth = settings.crushModDepth;

    if (depth == 0.0f)
    {
        updateCrushLevels (amount);

        for (int c = 0; c < numChannels; ++c)
            BitCrusher::quantise (buffer.getWritePointer (c), numSamples, crushLevels);

        return;
    }

    auto* levels = modulationBuffer.getWritePointer (0);
    BitCrusher::modulatedLevels (lfoBuffer.getReadPointer (0), numSamples, depth, amount, levels);

    for (int c = 0; c < numChannels; ++c)
        BitCrusher::quantise (buffer.getWritePointer (c), numSamples, levels);
}

void MovraProcessor::updateCrushLevels (float amount) noexcept
{
    // 24 bits at 0, 1 bit at 1; the power is taken only when the amount changed.
    const auto bits = 24.0f - 23.0f * std::sqrt (std::sqrt (amount));

    if (bits != crushBits)
    {
        crushBits = bits;
        crushLevels = std::exp2 (bits) / 2.0f;
    }
}

void MovraProcessor::processDownsample (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                                        const BlockSettings& settings)
{
    juce::AudioBuffer<float> channels (buffer.getArrayOfWritePointers(), numChannels, numSamples);
    const auto amount = settings.downsamp;
    const auto depth = settings.downsampModDepth;
    const auto hold = sampleRate / 100.0f - 1.0f;

    if (depth == 0.0f)
    {
        downsampler.rate = 1.0f / (1.0f + amount * amount * amount * hold);
        downsampler.process (channels, nullptr);
        return;
    }

    const auto* L = lfoBuffer.getReadPointer (0);
    auto* rates = modulationBuffer.getWritePointer (0);

    // The hold lengths, 1 / rate, ahead of the countdown's loop.
    for (int k = 0; k < numSamples; ++k)
    {
        const auto s = (1.0f - depth * L[k]) * amount;
        rates[k] = 1.0f / (1.0f / (1.0f + s * s * s * hold));
    }

    downsampler.processHolds (channels, rates);
}

//==============================================================================
void MovraProcessor::processFilter (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                                    const BlockSettings& settings)
{
    const bool active = settings.filterActive;
    const auto type = settings.filterType;
    auto* const* channels = buffer.getArrayOfWritePointers();   // drops the clear flag

    for (int c = 0; c < numChannels; ++c)
    {
        filters[(size_t) c].setEnabled (active);
        filters[(size_t) c].setActiveFilter (type);
    }

    if (active)
    {
        processActiveFilter (buffer, numSamples, numChannels, settings);
        return;
    }

    for (auto* p : { &lowpassFreq, &lowpassRes, &hipassFreq, &hipassRes })
        p->smoother.setTarget (p->latest.load());

    for (int c = 0; c < numChannels; ++c)
        filters[(size_t) c].processBlock (channels[c], numSamples);
}

void MovraProcessor::processActiveFilter (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                                          const BlockSettings& settings)
{
    const bool highPassSelected = settings.filterType == 1;
    auto& frequency = highPassSelected ? hipassFreq : lowpassFreq;
    auto& resonance = highPassSelected ? hipassRes : lowpassRes;
    const auto freqDepth = settings.filterFreqModDepth;
    const auto resDepth = settings.filterResModDepth;

    frequency.smoother.setTarget (frequency.latest.load() + (freqDepth != 0.0f ? -20.0f : 0.0f));
    resonance.smoother.setTarget (resonance.latest.load());

    auto* F = modulationBuffer.getWritePointer (0);
    auto* R = modulationBuffer.getWritePointer (1);
    // Both smoothers advance on every block, so neither call may be skipped.
    const bool frequencySettled = frequency.smoother.fillBlock (F, numSamples);
    const bool resonanceSettled = resonance.smoother.fillBlock (R, numSamples);
    const bool settled = frequencySettled && resonanceSettled;

    if (resDepth != 0.0f)
    {
        const auto* L = lfoBuffer.getReadPointer (0);

        for (int k = 0; k < numSamples; ++k)
            R[k] = (1.0f - resDepth * L[k]) * R[k];
    }

    if (freqDepth != 0.0f)
    {
        auto* L = lfoBuffer.getWritePointer (0);

        for (int k = 0; k < numSamples; ++k)
        {
            L[k] = -freqDepth * L[k];
            F[k] = F[k] + F[k] * L[k] + 20.0f;
        }
    }

    for (int k = 0; k < numSamples; ++k)
        F[k] = juce::jmax (F[k], minimumModulatedCutoff);

    if (numSamples > 0 && numChannels > 0 && isFilterSteady (numChannels))
    {
        const bool constant = settled && freqDepth == 0.0f && resDepth == 0.0f;
        processSteadyFilter (buffer, numSamples, numChannels, highPassSelected, constant);
        return;
    }

    auto* const* channels = buffer.getArrayOfWritePointers();

    for (int c = 0; c < numChannels; ++c)
    {
        auto& filter = filters[(size_t) c];
        auto* x = channels[c];

        if (highPassSelected)
        {
            auto* hp = highPass[(size_t) c];

            for (int k = 0; k < numSamples; ++k)
            {
                hp->setCutoff (F[k]);
                hp->setResonance (R[k]);
                x[k] = filter.processSample (x[k]);
            }
        }
        else
        {
            auto* lp = lowPass[(size_t) c];

            for (int k = 0; k < numSamples; ++k)
            {
                lp->setCutoff (F[k]);
                lp->setResonance (R[k]);
                x[k] = filter.processSample (x[k]);
            }
        }
    }
}

bool MovraProcessor::isFilterSteady (int numChannels) const noexcept
{
    if (! StereoLadder::isAvailable())
        return false;

    // No fade and no change of filter under way: every sample is the active filter's output.
    for (int c = 0; c < numChannels; ++c)
    {
        const auto& f = filters[(size_t) c];

        if (f.isSwitching() || f.isEnableFading() || f.isBypassed() || ! f.isEnabled())
            return false;
    }

    return true;
}

void MovraProcessor::processSteadyFilter (juce::AudioBuffer<float>& buffer, int numSamples, int numChannels,
                                          bool highPassSelected, bool constant)
{
    const auto* F = modulationBuffer.getReadPointer (0);
    const auto* R = modulationBuffer.getReadPointer (1);
    const auto type = highPassSelected ? StereoLadder::Type::highPass : StereoLadder::Type::lowPass;
    const auto nyquist = sampleRate / 2.0f;

    float states[2][4] {};
    auto* left = buffer.getWritePointer (0);
    auto* right = prepareSecondLane (buffer, numSamples, numChannels, highPassSelected, states);

    if (constant)
    {
        updateSteadyWeights (type, juce::jmin (F[0], nyquist), R[0]);
        StereoLadder::process (*steadyWeights, states, left, right, numSamples);
    }
    else
    {
        float cutoffs[StereoLadder::chunkSize];

        for (int start = 0; start < numSamples; start += StereoLadder::chunkSize)
        {
            const auto n = juce::jmin (StereoLadder::chunkSize, numSamples - start);

            for (int k = 0; k < n; ++k)
                cutoffs[k] = juce::jmin (F[start + k], nyquist);

            StereoLadder::makeChunkWeights (type, cutoffs, R + start, n, sampleRate, *chunkWeights);
            StereoLadder::process (*chunkWeights, states, left + start, right + start, n);
        }
    }

    storeFilterStates (numChannels, highPassSelected, states, F[numSamples - 1], R[numSamples - 1]);
}

void MovraProcessor::updateSteadyWeights (StereoLadder::Type type, float cutoff, float resonance)
{
    // Computed again only when the coefficients changed.
    if (steadyWeightsValid && cutoff == steadyCutoff && resonance == steadyResonance && type == steadyType)
        return;

    StereoLadder::makeWeights (type, cutoff, resonance, sampleRate, *steadyWeights);
    steadyWeightsValid = true;
    steadyCutoff = cutoff;
    steadyResonance = resonance;
    steadyType = type;
}
