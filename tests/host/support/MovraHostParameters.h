#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace movra_test
{

/** How a host reaches one of the effect's parameters: its name and the mapping between the
    plain value and the normalised value a host sends (linear, or skewed round a centre value;
    whole numbers for the switches and choices). */
struct HostParameterSpec
{
    const char* id;
    const char* name;
    double minimum, maximum;
    double skewCentre;   // 0 for a linear mapping
    bool whole;

    double skew() const
    {
        return skewCentre > 0.0 ? std::log (0.5) / std::log ((skewCentre - minimum) / (maximum - minimum)) : 1.0;
    }

    /** The normalised value a host sends for a plain value. */
    float toHost (double plain) const
    {
        const auto t = (plain - minimum) / (maximum - minimum);
        return (float) (skew() != 1.0 ? std::pow (t, skew()) : t);
    }

    /** The plain value the plug-in holds after a host sent that normalised value. */
    double heldValue (float hostValue) const
    {
        auto n = (double) hostValue;

        if (whole)
        {
            const auto v = n * (maximum - minimum) + minimum;
            const auto r = std::floor (v + 0.5);
            return (r - v == 0.5 && std::fmod (r, 2.0) != 0.0) ? r - 1.0 : r;
        }

        if (skew() != 1.0 && n > 0.0)
            n = std::exp (std::log (n) / skew());

        return n * (maximum - minimum) + minimum;
    }
};

inline const HostParameterSpec* findHostParameterSpec (const juce::String& id)
{
    static const HostParameterSpec specs[] = {
        { "dry", "Dry", -48.0, 18.0, 0.0, false },
        { "wet", "Wet", -48.0, 18.0, 0.0, false },
        { "bypassDrySignal", "Bypass Dry Signal", 0.0, 1.0, 0.0, false },
        { "bypassWetSignal", "Bypass Wet Signal", 0.0, 1.0, 0.0, false },
        { "dryWetLink", "Dry Wet Link", 0.0, 1.0, 0.0, false },
        { "drive", "Drive", 0.0, 100.0, 0.0, false },
        { "driveModDepth", "Drive Mod Depth", 0.0, 100.0, 0.0, false },
        { "crush", "Crush", 0.0, 100.0, 0.0, false },
        { "crushModDepth", "Crush Mod Depth", 0.0, 100.0, 0.0, false },
        { "downsamp", "Downsamp", 0.0, 100.0, 0.0, false },
        { "downsampModDepth", "Downsamp Mod Depth", 0.0, 100.0, 0.0, false },
        { "bypassFilter", "Bypass Filter", 0.0, 1.0, 0.0, false },
        { "filterType", "Filter Type", 0.0, 1.0, 0.0, true },
        { "lowpassFreq", "Lowpass Freq", 20.0, 20000.0, 1000.0, false },
        { "lowpassRes", "Lowpass Res", 0.0, 1.0, 0.0, false },
        { "hipassFreq", "Hipass Freq", 20.0, 20000.0, 1000.0, false },
        { "hipassRes", "Hipass Res", 0.0, 1.0, 0.0, false },
        { "filterFreqModDepth", "Filter Freq Mod Depth", 0.0, 100.0, 0.0, false },
        { "filterResModDepth", "Filter Res Mod Depth", 0.0, 100.0, 0.0, false },
        { "lfoSyncOrFree", "LFO Sync Or Free", 0.0, 1.0, 0.0, true },
        { "lfoFreeRate", "LFO Free Rate", 0.0, 10.0, 2.0, false },
        { "lfoSyncedPeriod", "LFO Synced Period", 0.0, 32.0, 0.0, true },
        { "lfoWaveform", "LFO Waveform", 0.0, 3.0, 0.0, true },
    };

    for (const auto& s : specs)
        if (id == s.id)
            return &s;

    return nullptr;
}

/** Sets a parameter of the hosted effect to a plain value as a host's automation would, and
    returns the value the plug-in then holds (the host's normalised value is single precision).
    Returns NaN when the plug-in has no such parameter. */
inline double setHostedParameter (juce::AudioPluginInstance& plugin, const juce::String& id, double plain)
{
    const auto* spec = findHostParameterSpec (id);

    if (spec == nullptr)
        return std::nan ("");

    for (auto* p : plugin.getParameters())
    {
        if (p->getName (1024) == spec->name)
        {
            const auto hostValue = spec->toHost (plain);
            p->setValueNotifyingHost (hostValue);
            return spec->heldValue (hostValue);
        }
    }

    return std::nan ("");
}

} // namespace movra_test
