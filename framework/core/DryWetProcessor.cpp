/*
 * Turns five parameters into the output mix of an effect. The constructor creates them in the
 * owner's set and listens to them. paramChanged, on whatever thread sets a parameter, turns levels
 * into linear gains and the mute and link switches into atomics. On the audio thread, process or
 * processChannels reads those atomics, ramps the wet and dry buffers toward their gains, adds dry
 * into wet and passes each wet channel through its own limiter. A product that mixes itself asks
 * getSteadyGains for the gains instead, then calls limitChannels.
 */
#include "DryWetProcessor.h"

#include "ParamBool.h"
#include "ParamFloat.h"
#include "PluginProcessor.h"

namespace vantel
{

DryWetProcessor::DryWetProcessor (PluginProcessor& owner, double minimumLevelDb, double maximumLevelDb)
    : processor (&owner), minimumDb (minimumLevelDb)
{
    auto* set = &owner.getParamSet();
    // The minimum level, rounded to a whole number, is the value labelled -inf on both level
    // parameters.
    const auto silentLevel = juce::roundToInt (minimumLevelDb);

    auto* dryLevel = new ParamFloat ("dry", "Dry", set, -3.0, minimumLevelDb, maximumLevelDb, 0.1, "dB");
    dryLevel->meta = true;
    dryLevel->setValueText (silentLevel, "-inf");
    dry = dryLevel;

    auto* wetLevel = new ParamFloat ("wet", "Wet", set, -3.0, minimumLevelDb, maximumLevelDb, 0.1, "dB");
    wetLevel->meta = true;
    wetLevel->setValueText (silentLevel, "-inf");
    wet = wetLevel;

    bypassDrySignal = new ParamBool ("bypassDrySignal", "Bypass Dry Signal", set, 0.0, "");
    bypassWetSignal = new ParamBool ("bypassWetSignal", "Bypass Wet Signal", set, 0.0, "");

    dryWetLink = new ParamBool ("dryWetLink", "Dry Wet Link", set, 0.0, "");
    dryWetLink->setValueText (0, "unlinked");
    dryWetLink->setValueText (1, "linked");

    // Each of these five is removed again in the destructor, from the same list.
    for (auto* p : { dry, wet, dryWetLink, bypassDrySignal, bypassWetSignal })
        p->addListener (this);

    // Room for any channel count a host is likely to offer, so a later rise of the count does
    // not allocate on the audio thread.
    limiters.reserve ((size_t) juce::jmax (preallocatedChannels, owner.getTotalNumOutputChannels()));
    // One limiter per current output channel; process adds more if the count grows later.
    addLimitersFor (owner.getTotalNumOutputChannels());
}

DryWetProcessor::~DryWetProcessor()
{
    for (auto* p : { dry, wet, dryWetLink, bypassDrySignal, bypassWetSignal })
        p->removeListener (this);
}

float DryWetProcessor::levelToGain (double levelDb) const noexcept
{
    // The minimum itself and anything below it give silence rather than a tiny gain. For example
    // -6 dB gives 10^(-0.3), about 0.501, and 0 dB gives 1.
    return levelDb > minimumDb ? (float) std::pow (10.0, levelDb / 20.0) : 0.0f;
}

void DryWetProcessor::addLimitersFor (int numOutputChannels)
{
    while ((int) limiters.size() < numOutputChannels)
        limiters.emplace_back();
}

//==============================================================================
void DryWetProcessor::paramChanged (Param* param, double value, double normalisedValue, int source)
{
    if (param == dry || param == wet)
    {
        const bool isDry = param == dry;
        (isDry ? dryGain : wetGain).store (levelToGain (value));

        if (! linked.load())
            return;

        // A loaded state brings both levels itself: moving the partner would overwrite the
        // level that was saved with it. The difference it leaves is the one to keep.
        if (source == paramSourceLoad)
        {
            linkOffset.store (dry->getValue() - wet->getValue());
            return;
        }

        // Only user and host changes move the partner, so a partner set with paramSourceCode goes
        // no further. Example: linked at dry -3 and wet -9 gives offset 6, and moving dry to 0
        // then sets wet to -6.
        if (source != paramSourceCode)
        {
            if (isDry)
                wet->setValue (value - linkOffset.load(), paramSourceCode, nullptr);
            else
                dry->setValue (value + linkOffset.load(), paramSourceCode, nullptr);
        }

        return;
    }

    if (param == bypassDrySignal)
        dryMuted.store (normalisedValue > 0.5);
    else if (param == bypassWetSignal)
        wetMuted.store (normalisedValue > 0.5);
    else if (param == dryWetLink)
    {
        const bool on = normalisedValue > 0.5;

        // The offset is taken in dB as dry minus wet when the link turns on, and is taken again
        // only on a later switch-on or a loaded state.
        if (on)
            linkOffset.store (dry->getValue() - wet->getValue());

        linked.store (on);
    }
}

//==============================================================================
void DryWetProcessor::process (juce::AudioBuffer<float>& dryBuffer, juce::AudioBuffer<float>& wetBuffer, int numSamples)
{
    const auto ins = processor->getTotalNumInputChannels();
    const auto outs = processor->getTotalNumOutputChannels();
    addLimitersFor (outs);

    // Gains are applied before the sum, so the limiters see the final mix.
    wetRamp.applyToBuffer (wetBuffer, numSamples, wetMuted.load() ? 0.0f : wetGain.load());
    dryRamp.applyToBuffer (dryBuffer, numSamples, dryMuted.load() ? 0.0f : dryGain.load());

    // Only samples present in both buffers, and channels present both in wet and in the output,
    // are mixed.
    const auto n = juce::jmin (numSamples, wetBuffer.getNumSamples(), dryBuffer.getNumSamples());
    const auto channels = juce::jmin (outs, wetBuffer.getNumChannels());

    if (outs < 1 || n <= 0)
        return;

    for (int c = 0; c < channels; ++c)
    {
        // With equal input and output counts each channel takes its own dry channel. Otherwise,
        // for example with mono in and stereo out, every output channel takes dry channel 0.
        const auto source = ins == outs ? c : 0;

        // A dry channel that does not exist leaves that wet channel holding only the wet signal.
        if (source < dryBuffer.getNumChannels())
            wetBuffer.addFrom (c, 0, dryBuffer, source, 0, n);
    }

    for (int c = 0; c < channels; ++c)
        limiters[(size_t) c].process (wetBuffer.getWritePointer (c), n);
}

void DryWetProcessor::processChannels (juce::AudioBuffer<float>& dryBuffer, juce::AudioBuffer<float>& wetBuffer,
                                       int numSamples, int numChannels)
{
    const auto n = juce::jmin (numSamples, wetBuffer.getNumSamples(), dryBuffer.getNumSamples());
    // Bounded by the reserved capacity, so the limiters added next fit in the room reserved at
    // construction and the vector does not reallocate.
    const auto channels = juce::jmin (numChannels, wetBuffer.getNumChannels(), dryBuffer.getNumChannels(),
                                      (int) limiters.capacity());

    if (channels < 1 || n <= 0)
        return;

    addLimitersFor (channels);

    // Views over only the first channels of each buffer, so the ramps scale just those: with an
    // 8-channel wet buffer and numChannels 2, channels 2 to 7 stay untouched.
    juce::AudioBuffer<float> wet (wetBuffer.getArrayOfWritePointers(), channels, n);
    juce::AudioBuffer<float> dry (dryBuffer.getArrayOfWritePointers(), channels, n);
    wetRamp.applyToBuffer (wet, n, wetMuted.load() ? 0.0f : wetGain.load());
    dryRamp.applyToBuffer (dry, n, dryMuted.load() ? 0.0f : dryGain.load());

    for (int c = 0; c < channels; ++c)
    {
        wet.addFrom (c, 0, dry, c, 0, n);
        limiters[(size_t) c].process (wet.getWritePointer (c), n);
    }
}

bool DryWetProcessor::getSteadyGains (float& wetGainToUse, float& dryGainToUse) const noexcept
{
    const auto wetTarget = wetMuted.load() ? 0.0f : wetGain.load();
    const auto dryTarget = dryMuted.load() ? 0.0f : dryGain.load();

    // isAt compares exactly; that holds once a ramp has arrived, because arriving sets the gain to
    // the target itself.
    if (! wetRamp.isAt (wetTarget) || ! dryRamp.isAt (dryTarget))
        return false;

    wetGainToUse = wetTarget;
    dryGainToUse = dryTarget;
    return true;
}

void DryWetProcessor::limitChannels (juce::AudioBuffer<float>& mix, int numSamples, int numChannels, float peak)
{
    const auto n = juce::jmin (numSamples, mix.getNumSamples());
    const auto channels = juce::jmin (numChannels, mix.getNumChannels(), (int) limiters.capacity());

    if (channels < 1 || n <= 0)
        return;

    addLimitersFor (channels);

    for (int c = 0; c < channels; ++c)
    {
        auto& limiter = limiters[(size_t) c];

        // A limiter is skipped only when it is at rest and the peak is below its threshold; in
        // every other case it processes the block.
        if (! (limiter.isAtRest() && peak < limiter.threshold))
            limiter.process (mix.getWritePointer (c), n);
    }
}

} // namespace vantel
