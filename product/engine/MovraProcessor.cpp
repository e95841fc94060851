// The processor's construction, parameters and the LFO's tempo synchronisation; the signal
// chain is in MovraProcessor_SignalChain.cpp.
#include "MovraProcessor.h"

#include "product/editor/MovraEditor.h"

#include "framework/core/ParamBool.h"
#include "framework/core/ParamFloat.h"
#include "framework/core/ParamInt.h"

namespace
{
    bool isHostReason()
    {
        static const bool reason = juce::PluginHostType().isReason();
        return reason;
    }

    bool isMonoOrStereo (const juce::AudioChannelSet& set)
    {
        return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
    }
}

//==============================================================================
MovraProcessor::MovraProcessor()
    : localisedStrings (getPreferences()),
      lfo (0.0, 0.0f, 1.0f)
{
    // The base class's run came before the product's texts could be added.
    localisedStrings.initialiseLanguage();

    dryWet = std::make_unique<vantel::DryWetProcessor> (*this, -48.0, 18.0);
    downsampler.reserveChannels (maxChannels);
    createParameters();
    subscribeToParameters();
}

MovraProcessor::~MovraProcessor()
{
    auto& set = getParamSet();

    for (int i = 0; i < set.size(); ++i)
        set.getParam (i)->removeListener (this);

    dryWet.reset();
}

void MovraProcessor::createParameters()
{
    auto& set = getParamSet();

    auto addPercent = [&set] (const char* id, const char* name)
    {
        return new vantel::ParamFloat (id, name, &set, 0.0, 0.0, 100.0, 0.1, "%");
    };

    drive            = addPercent ("drive", "Drive");
    driveModDepth    = addPercent ("driveModDepth", "Drive Mod Depth");
    crush            = addPercent ("crush", "Crush");
    crushModDepth    = addPercent ("crushModDepth", "Crush Mod Depth");
    downsamp         = addPercent ("downsamp", "Downsamp");
    downsampModDepth = addPercent ("downsampModDepth", "Downsamp Mod Depth");

    bypassFilter = new vantel::ParamBool ("bypassFilter", "Bypass Filter", &set, 0.0, "");
    bypassFilter->setValueText (0, "active");
    bypassFilter->setValueText (1, "bypassed");

    filterType = new vantel::ParamInt ("filterType", "Filter Type", &set, 0.0, 0.0, 1.0, "");
    filterType->setValueText (0, "lowpass");
    filterType->setValueText (1, "hipass");

    lowpassFreq.param = new vantel::ParamFloat ("lowpassFreq", "Lowpass Freq", &set, 8000.0, 20.0, 20000.0, 1.0, "Hz");
    lowpassFreq.param->setSkewForCentre (1000.0);
    lowpassRes.param = new vantel::ParamFloat ("lowpassRes", "Lowpass Res", &set, 0.0, 0.0, 1.0, 0.01, "");

    hipassFreq.param = new vantel::ParamFloat ("hipassFreq", "Hipass Freq", &set, 20.0, 20.0, 20000.0, 1.0, "Hz");
    hipassFreq.param->setSkewForCentre (1000.0);
    hipassRes.param = new vantel::ParamFloat ("hipassRes", "Hipass Res", &set, 0.0, 0.0, 1.0, 0.01, "");

    filterFreqModDepth = addPercent ("filterFreqModDepth", "Filter Freq Mod Depth");
    filterResModDepth  = addPercent ("filterResModDepth", "Filter Res Mod Depth");

    addFilters();

    lfoSyncOrFree = new vantel::ParamInt ("lfoSyncOrFree", "LFO Sync Or Free", &set, 0.0, 0.0, 1.0, "");
    lfoSyncOrFree->setValueText (0, "free");
    lfoSyncOrFree->setValueText (1, "sync");
    lfoSyncOrFree->meta = true;

    lfoFreeRate = new vantel::ParamFloat ("lfoFreeRate", "LFO Free Rate", &set, 0.0, 0.0, 10.0, 0.01, "Hz");
    lfoFreeRate->setSkewForCentre (2.0);

    lfoSyncedPeriod = new vantel::ParamInt ("lfoSyncedPeriod", "LFO Synced Period", &set,
                                            TempoSyncDivision::quarterNoteIndex, 0.0, TempoSyncDivision::numDivisions - 1, "");

    for (int i = 0; i < TempoSyncDivision::numDivisions; ++i)
        lfoSyncedPeriod->setValueText (i, getTempoSyncDivisionName (i));

    lfoWaveform = new vantel::ParamInt ("lfoWaveform", "LFO Waveform", &set, 0.0, 0.0, 3.0, "");
    lfoWaveform->setValueText (0, "sine");
    lfoWaveform->setValueText (1, "square");
    lfoWaveform->setValueText (2, "tri");
    lfoWaveform->setValueText (3, "rand");
}

void MovraProcessor::addFilters()
{
    for (size_t c = 0; c < filters.size(); ++c)
    {
        lowPass[c] = new MovraLowPassFilter();
        highPass[c] = new MovraHiPassFilter();
        filters[c].addFilter (lowPass[c]);
        filters[c].addFilter (highPass[c]);
    }
}

void MovraProcessor::subscribeToParameters()
{
    auto& set = getParamSet();

    for (int i = 0; i < set.size(); ++i)
        set.getParam (i)->addListener (this);
}

//==============================================================================
bool MovraProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // The chain keeps filter and dry-signal state for two channels: never accept more.
    return isMonoOrStereo (layouts.getMainInputChannelSet())
        && isMonoOrStereo (layouts.getMainOutputChannelSet());
}

juce::int32 MovraProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                            const juce::AudioChannelSet& mainOutputLayout,
                                                            bool idForAudioSuite) const
{
    const juce::int32 base = idForAudioSuite ? 0x6A796161    // 'jyaa'
                                             : 0x6A636161;   // 'jcaa'

    const auto stereo = juce::AudioChannelSet::stereo();
    return base + (mainInputLayout == stereo && mainOutputLayout == stereo ? 1 : 0);
}

juce::String MovraProcessor::getVersionText()
{
    return "v" + getVersionString() + " - " + vantel::getWrapperTypeName (this);
}

//==============================================================================
void MovraProcessor::paramValueChanged (vantel::Param* param, double value, double normalisedValue, int source)
{
    const auto normalised = (float) normalisedValue;

    if (param == drive)                             driveAmount.exchange (normalised);
    else if (param == driveModDepth)                driveModDepthAmount.exchange (normalised);
    else if (param == crush)                        crushAmount.exchange (normalised);
    else if (param == crushModDepth)                crushModDepthAmount.exchange (normalised);
    else if (param == downsamp)                     downsampAmount.exchange (normalised);
    else if (param == downsampModDepth)             downsampModDepthAmount.exchange (normalised);
    else if (param == filterFreqModDepth)           filterFreqModDepthAmount.exchange (normalised);
    else if (param == filterResModDepth)            filterResModDepthAmount.exchange (normalised);
    else if (param == lowpassRes.param)             lowpassRes.latest.exchange (normalised);
    else if (param == hipassRes.param)              hipassRes.latest.exchange (normalised);
    else if (param == lowpassFreq.param)            lowpassFreq.latest.exchange ((float) value);
    else if (param == hipassFreq.param)             hipassFreq.latest.exchange ((float) value);
    else if (param == filterType)                   filterTypeIndex.exchange ((int) value);
    else if (param == bypassFilter)                 filterActive.exchange (normalisedValue <= 0.5);
    else if (param == lfoWaveform)
    {
        const auto code = (int) value;
        waveformCode.exchange (code < 0 ? 0 : (code >= 3 ? 5 : code));
    }
    else if (param == lfoFreeRate)
    {
        if (! lfoTempoSync.syncMode.load() && lfoTempoSync.rate.load() != (float) value)
            lfoTempoSync.rate.exchange ((float) value);
    }
    else if (param == lfoSyncedPeriod)
    {
        int n, d;
        getTempoSyncDivisionFraction ((int) value, n, d);

        if (lfoTempoSync.syncMode.load() && (n != lfoTempoSync.numerator.load() || d != lfoTempoSync.denominator.load()))
        {
            lfoTempoSync.numerator.exchange (n);
            lfoTempoSync.denominator.exchange (d);
            updateLfoTempoSync (true);
        }
    }
    else if (param == lfoSyncOrFree)
    {
        handleSyncOrFreeChange (normalisedValue, source);
    }
}

void MovraProcessor::handleSyncOrFreeChange (double normalisedValue, int source)
{
    const bool sync = normalisedValue >= 0.5;
    syncMode.exchange (sync);

    if (sync != lfoTempoSync.syncMode.load())
    {
        lfoTempoSync.syncMode.exchange (sync);

        if (sync)
        {
            int n, d;
            findNearestTempoSyncDivision (lfoTempoSync.bpm.load(), lfoTempoSync.timeSigDenominator.load(),
                                          1.0 / juce::jmax (lfoTempoSync.rate.load(), 0.00001f), n, d);
            lfoTempoSync.numerator.exchange (n);
            lfoTempoSync.denominator.exchange (d);
            updateLfoTempoSync (true);
        }
        else
        {
            // The free rate carries on at the synchronised speed.
            lfoTempoSync.rate.exchange (1.0f / getDivisionPeriod());
        }
    }

    // Reason keeps its own copy of every parameter and fights back when plug-ins write them here.
    if (isHostReason())
        return;

    auto* undo = &getUndoManager();

    if (sync)
    {
        const auto index = TempoSyncDivision::findIndex (lfoTempoSync.numerator.load(), lfoTempoSync.denominator.load());
        lfoSyncedPeriod->setValue (index >= 0 ? index : TempoSyncDivision::quarterNoteIndex, source, undo);
    }

    lfoFreeRate->setValue (lfoTempoSync.rate.load(), source, undo);
}

float MovraProcessor::getDivisionPeriod() const noexcept
{
    return TempoSyncDivision::getPeriodSeconds (lfoTempoSync.bpm.load(), lfoTempoSync.timeSigDenominator.load(),
                                                lfoTempoSync.numerator.load(), lfoTempoSync.denominator.load());
}

void MovraProcessor::updateLfoTempoSync (bool forced)
{
    auto& sync = lfoTempoSync;

    if (! sync.syncMode.load())
        return;

    bool changed = false;

    auto store = [&changed] (auto& target, auto newValue)
    {
        if (target.load() != newValue)
        {
            target.exchange (newValue);
            changed = true;
        }
    };

    store (sync.timeSigNumerator, juce::jmax (1, sync.hostTimeSigNumerator.load()));
    store (sync.timeSigDenominator, juce::jmax (1, sync.hostTimeSigDenominator.load()));

    const auto hostBpm = sync.hostBpm.load();

    if (hostBpm > 0.0)
        store (sync.bpm, juce::jmax (10.0, hostBpm));

    if (forced || changed)
        sync.rate.exchange (1.0f / getDivisionPeriod());
}

//==============================================================================
vantel::PluginEditor* MovraProcessor::createPluginEditor()
{
    return new MovraEditor (*this);
}
